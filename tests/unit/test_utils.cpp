/*
 * Pins the exact results of the shared helpers: text handling, number parsing, rounding, random
 * numbers, the linked list and the log file. Most checks are plain pairs of input and expected
 * output. The random generator and the log keep state between calls, so those tests set RandSeed
 * before drawing, or bracket their logging with UtilsStartup and UtilsShutdown on a folder of
 * their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "genUtils.h"
#include "plat_system.h"
#include "test_files.h"

TEST(Strings, TrimAndNormalize) {
  struct Case {
    std::string in, trimmed, normalized;
  } cases[] = {
      {"\t \t ", "", " "},
      {"a\t\tb  c", "a\t\tb  c", "a b c"},
      {"  x\r\n", "x", " x "},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Both helpers edit the string in place, so each gets its own copy. Trimming touches only the
    // ends; normalising turns each run of blanks or line ends into one space, even at the ends,
    // which is why "  x\r\n" becomes " x ".
    std::string t = c.in, n = c.in;
    TrimWhite(t);
    NormalizeSpaces(n);
    EXPECT_EQ(t, c.trimmed) << c.in;
    EXPECT_EQ(n, c.normalized) << c.in;
  }
}

TEST(Strings, SplitKeepsEmptyPieces) {
  TDynStrings parts;
  // There is one piece more than there are separators: three commas give four pieces, and empty
  // text gives one empty piece. The output vector is replaced, not appended to, as the second call
  // shows.
  EXPECT_EQ(SplitString("a,,b,", ',', parts), 4);
  EXPECT_EQ(parts, (TDynStrings{"a", "", "b", ""}));
  EXPECT_EQ(SplitString("", ',', parts), 1);
  EXPECT_EQ(parts, (TDynStrings{""}));
}

TEST(Strings, UpperCaseDirAndScramble) {
  EXPECT_EQ(UpperCaseAscii("ab\xe9Z1"), "AB\xe9Z1");  // bytes above 127 unchanged
  // The closing slash is kept, so a file name can be appended directly; a bare name gives an empty
  // string.
  EXPECT_EQ(ExtractDir("/opt/game/vortiq"), "/opt/game/");
  EXPECT_EQ(ExtractDir("vortiq"), "");
  EXPECT_EQ(NativePath("data\\texs\\a.tga"), "data/texs/a.tga");
  const std::string s = "Alice|1234\r\n";
  EXPECT_NE(ScrambleText(s), s);
  // Scrambling is its own inverse, so the same call serves both directions.
  EXPECT_EQ(ScrambleText(ScrambleText(s)), s);
  std::string r = "aXbXc";
  ReplaceAll("X", "--", r);
  EXPECT_EQ(r, "a--b--c");
}

TEST(Numbers, TextClassesAndParsers) {
  // Passing the class check does not promise a parsed value: a sign without digits counts as
  // integer text.
  EXPECT_TRUE(IsIntegerText("+"));
  EXPECT_TRUE(IsIntegerText("-12"));
  EXPECT_FALSE(IsIntegerText(""));
  EXPECT_FALSE(IsIntegerText("1.0"));
  EXPECT_FALSE(IsFloatText("1.5.2"));
  EXPECT_TRUE(IsFloatText(".5"));
  EXPECT_FALSE(IsFloatText("1e5"));
  EXPECT_FALSE(IsFloatText(""));

  struct IntCase {
    const char* text;
    // ParseInt reads digits up to the first other character and knows only the minus sign, so
    // "12ab" gives 12 but "+5" gives 0. ParseFloat below does accept a plus.
    int32_t value;
  } ints[] = {{"+5", 0}, {"12ab", 12}, {"-7", -7}, {"", 0}, {"abc", 0}, {"0042", 42}};
  for (const IntCase& c : ints) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;

  struct FloatCase {
    const char* text;
    float value;
  } floats[] = {{"3.25", 3.25f}, {"-2.5", -2.5f}, {"+.5", 0.5f}, {"-0.5", -0.5f},
                {".25", 0.25f},  {"7", 7.0f},     {"2.5", 2.5f}};
  for (const FloatCase& c : floats) EXPECT_FLOAT_EQ(ParseFloat(c.text), c.value) << c.text;
}

TEST(Numbers, RoundHalvesToEven) {
  // Halves go to the even neighbour: 4.5 down to 4, but 13.5 up to 14. Adding 0.5 and taking the
  // floor would give 5 for the first.
  EXPECT_EQ(RoundEven(4.5), 4);
  EXPECT_EQ(RoundEven(13.5), 14);
  EXPECT_EQ(RoundEven(-2.5), -2);
  EXPECT_EQ(RoundEven(2.4999), 2);
  EXPECT_EQ(RoundEven(370.0), 370);
}

TEST(Random, LcgSequence) {
  RandSeed = 0;
  // A draw first steps the seed to seed * 134775813 + 1 modulo 2^32, then scales it to the range.
  // From 0 the seed becomes 1, and the next draw makes it 134775814.
  EXPECT_EQ(RandomInt(100), 0u);  // seed 1: (1 * 100) >> 32
  EXPECT_EQ(RandSeed, 1u);
  RandomInt(10);
  EXPECT_EQ(RandSeed, 134775814u);
  RandSeed = 0xFFFFFFFFu;
  const float f = RandomFloat();  // seed wraps to 1 - 134775813 mod 2^32
  EXPECT_EQ(RandSeed, 0xFFFFFFFFu * 134775813u + 1u);
  EXPECT_GE(f, 0.0f);
  EXPECT_LT(f, 1.0f);
  for (int i = 0; i < 1000; ++i) EXPECT_LT(RandomInt(7), 7u);
  // The seed 2^32 - 1 as a float is 1.0: the draw must still stay below 1.
  RandSeed = 0x4d60ae66u;  // one step before 0xFFFFFFFF
  // A float holds 24 significant bits, so 4294967295 rounds up to 2^32, and dividing that by 2^32
  // gives exactly 1.
  EXPECT_LT(RandomFloat(), 1.0f);
  EXPECT_EQ(RandSeed, 0xFFFFFFFFu);
}

namespace {
// The lists hold the addresses of these ints, so tests can compare items by identity as well as by
// value.
int a = 1, b = 2, c = 3;
std::vector<int> Items(const TGENList& l) {
  std::vector<int> v;
  for (TGENListNode* n = l.head; n; n = n->next) v.push_back(*static_cast<int*>(n->item));
  return v;
}
// The sign of the difference gives the order. The difference has to fit in int8_t, -128 to 127,
// which the values 1 to 3 do.
int8_t ByValue(void* x, void* y) {
  return static_cast<int8_t>(*static_cast<int*>(x) - *static_cast<int*>(y));
}
}  // namespace

TEST(List, AppendRemoveAndIndex) {
  TGENList l;
  ListAppend(l, &a);
  ListAppend(l, &b);
  ListAppend(l, &c);
  EXPECT_EQ(ListCount(l), 3);
  EXPECT_EQ(ListItemAt(l, 2), &c);
  EXPECT_EQ(ListItemAt(l, 3), nullptr);
  // The results match the item's position at the time of removal: b sits at 1, then a at 0. An
  // item no longer in the list gives -1.
  EXPECT_EQ(ListRemove(l, &b), 1);
  EXPECT_EQ(ListRemove(l, &a), 0);
  EXPECT_EQ(ListRemove(l, &b), -1);
  EXPECT_EQ(Items(l), (std::vector<int>{3}));
  ListPrepend(l, &a);
  EXPECT_EQ(Items(l), (std::vector<int>{1, 3}));
  ListInit(l);
  EXPECT_EQ(ListRemove(l, &a), -1);
  EXPECT_EQ(ListCount(l), 0);
}

TEST(List, SortAndShuffle) {
  TGENList l;
  ListAppend(l, &c);
  ListAppend(l, &a);
  ListAppend(l, &b);
  ListSort(l, ByValue);
  EXPECT_EQ(Items(l), (std::vector<int>{1, 2, 3}));
  ListShuffle(l, 0);
  EXPECT_EQ(Items(l), (std::vector<int>{1, 2, 3}));
  // A fixed seed makes the shuffle repeatable. The check sorts a copy because only the set of
  // items is promised, not their order.
  RandSeed = 12345;
  ListShuffle(l, 3);
  std::vector<int> v = Items(l);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));  // a permutation, count kept
  ListInit(l);
  ListAppend(l, &a);
  ListShuffle(l, 5);
  EXPECT_EQ(Items(l), (std::vector<int>{1}));
  ListInit(l);
}

TEST(LogFile, LinesAndBannerAreCrLf) {
  TempDir dir;
  UtilsStartup(dir.path());
  ASSERT_TRUE(LogEnabled);
  Log("first");
  LogError(TErrorCode::Input, "error create mouse");
  UtilsShutdown();
  // The whole file is compared, so startup and shutdown must add no lines of their own.
  EXPECT_EQ(ReadFile(dir.path() + "log.txt"),
            "first\r\n###################### ERROR: code = 11 comment: error create mouse "
            "###########################\r\n");
}

// The banner prints the code's number: a renumbered name would change every log it lands in.
TEST(LogFile, EachCodeKeepsItsNumberInTheBanner) {
  // The numbers are written out as text rather than cast from the enum; a cast would follow any
  // renumbering and the test would still pass.
  const std::pair<TErrorCode, const char*> cases[] = {
      {TErrorCode::Settings, "1"},    {TErrorCode::WindowMode, "6"}, {TErrorCode::Window, "7"},
      {TErrorCode::WindowClass, "8"}, {TErrorCode::OpenGL, "9"},     {TErrorCode::Startup, "10"},
      {TErrorCode::Input, "11"},      {TErrorCode::Textures, "13"},  {TErrorCode::FontFile, "14"},
      {TErrorCode::HighScores, "15"}, {TErrorCode::Sound, "16"},
  };
  TempDir dir;
  UtilsStartup(dir.path());
  ASSERT_TRUE(LogEnabled);
  std::string expected;
  for (const auto& [code, number] : cases) {
    LogError(code, "c");
    expected += std::string("###################### ERROR: code = ") + number +
                " comment: c ###########################\r\n";
  }
  // The path goes into the message as given, with its backslash unconverted.
  LogError(TErrorCode::Textures, ListReadErrorText("data\\texs.cfg"));
  expected += "###################### ERROR: code = 13 comment: read data\\texs.cfg file error "
              "###########################\r\n";
  UtilsShutdown();
  EXPECT_EQ(ReadFile(dir.path() + "log.txt"), expected);
}

// Windows' player folders come from the system, not from variables a test could point at a
// place that takes no file.
#ifndef _WIN32
TEST(LogFile, NowhereToWriteTurnsLoggingOff) {
  // Neither the program directory nor the player's folders can take the file.
  const char* const kinds[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
  // Linux's /proc takes no new folders even from root, so this also holds when the tests run as
  // root.
  for (const char* v : kinds) PlatSetEnv(v, "/proc/vortiq-nowhere");
  UtilsStartup("/nonexistent-dir-for-vortiq/");
  EXPECT_FALSE(LogEnabled);
  Log("ignored");  // must not crash
  UtilsShutdown();
  // The environment belongs to the whole process; left set, these paths would reach later tests.
  for (const char* v : kinds) PlatUnsetEnv(v);
}
#endif
