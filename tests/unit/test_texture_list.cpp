/*
 * Checks how a texture list file turns into a table from keys to texture names. The parsing
 * helpers are tested on strings alone. The loading tests write a real list into a temporary
 * folder, load it through a fake image loader, then look keys up and read the log. The fake's
 * record of paths and the texture table are shared by the whole process, so the fixture empties
 * the record before each test and the table after it.
 */
#include <gtest/gtest.h>

#include "genTextures.h"
#include "genUtils.h"
#include "test_files.h"

namespace {
// Stand-in for LoadTexture: records the paths and hands out names 100, 101, ... for every
// path except those naming a missing file, which keep their name.
TDynStrings LoadedPaths;
bool FakeLoad(const std::string& path, TGLName& name) {
  LoadedPaths.push_back(path);
  if (path.find("missing") != std::string::npos) return false;
  // The path is already recorded, so size() - 1 is the index of this call. A failed call is
  // recorded too and therefore uses up a number.
  name = static_cast<TGLName>(100 + LoadedPaths.size() - 1);
  return true;
}

class TextureList : public ::testing::Test {
 protected:
  void SetUp() override {
    // Started before any load, so that the loader's log lines land in this test's own folder.
    UtilsStartup(dir.path());
    // The names are counted from the size of this record; leftovers from an earlier test would
    // shift them away from 100.
    LoadedPaths.clear();
  }
  void TearDown() override {
    ClearTextureTables();
    UtilsShutdown();
  }
  uint16_t Load(const std::string& text) {
    WriteFile(dir.path() + "data/texs.cfg", text);
    return LoadTextureList(dir.path() + "data/texs.cfg", FakeLoad);
  }
  std::string LogText() const { return ReadFile(dir.path() + "log.txt"); }
  TempDir dir;
};
}  // namespace

TEST(ResourceListFormat, UsedLinesAreTrimmedAndNormalised) {
  const std::string text =
      "// textures\r\n"
      "ball1 data\\texs\\ball1.tga\r\n"
      "   \t  \r\n"
      "\tgamebg\t\tdata/texs/gamebg.jpg   extra words\n"
      "  // indented comment\n"
      "/ not a comment\n"
      "\n"
      "last data/texs/last.bmp";  // no line end at the end of the file
  // Backslashes survive this stage; SplitListLine converts them. Only a double slash opens a
  // comment, so the line with a single slash stays an entry.
  EXPECT_EQ(ParseResourceList(text),
            (TDynStrings{"ball1 data\\texs\\ball1.tga", "gamebg data/texs/gamebg.jpg extra words",
                         "/ not a comment", "last data/texs/last.bmp"}));
  EXPECT_TRUE(ParseResourceList("").empty());

  // The input here is already normalised. Only the second word is the path: later words are
  // dropped, and a key standing alone gives an empty path.
  struct Case {
    const char* line;
    const char* key;
    const char* path;
  } cases[] = {{"ball1 data\\texs\\ball1.tga", "ball1", "data/texs/ball1.tga"},
               {"gamebg data/texs/gamebg.jpg extra words", "gamebg", "data/texs/gamebg.jpg"},
               {"lonekey", "lonekey", ""}};
  for (const Case& c : cases) {
    std::string key, path;
    SplitListLine(c.line, key, path);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(TextureList, EveryUsedLineTakesASlotInFileOrder) {
  const uint16_t count = Load(
      "// menu\r\n"
      "BgImage\tdata\\texs\\bg.tga\r\n"
      "  \r\n"
      "ball1 data/texs/missing.tga\r\n"
      "bgimage data/texs/second.tga\r\n"
      "vqa data/texs/vqa.bmp trailing\r\n"
      "lonekey\r\n");
  EXPECT_EQ(count, 5);  // used lines, not textures that loaded
  const std::string p = dir.path();
  // Four calls for five slots: lonekey has no path, so the loader is not called for it.
  EXPECT_EQ(LoadedPaths, (TDynStrings{p + "data/texs/bg.tga", p + "data/texs/missing.tga",
                                      p + "data/texs/second.tga", p + "data/texs/vqa.bmp"}));

  EXPECT_EQ(GetTexture("BGIMAGE"), 100u);  // case ignored; the first line wins over "bgimage"
  EXPECT_EQ(GetTexture("bgimage"), 100u);
  EXPECT_EQ(GetTexture("ball1"), 0u);  // its image is missing; the slot stays 0
  // The fourth call: 100 + 4 - 1 = 103, with 101 used up by the missing image.
  EXPECT_EQ(GetTexture("vqa"), 103u);
  EXPECT_EQ(GetTexture("lonekey"), 0u);
  EXPECT_EQ(GetTexture("bgimag"), 0u);  // a prefix is not the key
  EXPECT_EQ(GetTexture("bgimagex"), 0u);
  EXPECT_EQ(GetTexture(""), 0u);

  const std::string log = LogText();
  const std::string expected = "loading textures config file " + p + "data/texs.cfg\r\n" +
                               "compile texture information :BgImage data\\texs\\bg.tga\r\n" +
                               "compile texture information :ball1 data/texs/missing.tga\r\n";
  // Lines are logged normalised but with the path unconverted: the tab after BgImage became one
  // space, the backslashes remain.
  EXPECT_EQ(log.substr(0, expected.size()), expected);
  EXPECT_NE(log.find("compile texture information :vqa data/texs/vqa.bmp trailing\r\n"),
            std::string::npos);
  EXPECT_EQ(log.find("ERROR"), std::string::npos);
}

TEST_F(TextureList, UnreadableListLeavesTheRegistryEmpty) {
  Load("ball1 data/texs/ball1.tga\r\n");
  ASSERT_EQ(GetTexture("ball1"), 100u);
  const std::string path = dir.path() + "data/nothere.cfg";
  // The good load above matters: a failed read must also drop ball1, not just return 0.
  EXPECT_EQ(LoadTextureList(path, FakeLoad), 0);
  EXPECT_EQ(GetTexture("ball1"), 0u);
  EXPECT_NE(LogText().find("loading textures config file " + path + "\r\n" +
                           "###################### ERROR: code = 13 comment: read " + path +
                           " file error"),
            std::string::npos);
}

TEST_F(TextureList, CommentsOnlyGiveNoEntries) {
  EXPECT_EQ(Load("// a\r\n\t\r\n//b c\r\n"), 0);
  EXPECT_TRUE(LoadedPaths.empty());
  EXPECT_EQ(GetTexture("a"), 0u);
}

TEST(TextureKeys, CaseFoldingIsAsciiOnly) {
  EXPECT_TRUE(SameKey("ball1", "BALL1"));
  EXPECT_TRUE(SameKey("a_B-9", "A_b-9"));
  EXPECT_FALSE(SameKey("\xe9t\xe9", "\xc9T\xc9"));  // Latin-1 letters are not folded
  EXPECT_FALSE(SameKey("ball", "ball1"));
  EXPECT_TRUE(SameKey("", ""));
}
