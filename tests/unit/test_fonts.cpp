/*
 * Builds font files byte by byte and feeds them first to the metrics parser directly, then to the
 * font list loader through a temporary directory. A file is a sheet, a metrics block and a
 * four-byte offset that leads back to the block, so most damage is done by changing that offset or
 * the announced glyph count. The loader tests share process-wide state, the font list and the log,
 * which the fixture starts before and clears after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "genFonts.h"
#include "genUtils.h"
#include "image_fixtures.h"
#include "test_files.h"

namespace {
// Copies the bit pattern instead of converting the value, so 0.5f becomes 0x3F000000 and is stored
// as 00 00 00 3F.
void PutFloat(TBytes& b, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutLE(b, v, 4);
}

// `sheet`, then a metrics block announcing lastIndex with `glyphs` records, then its offset.
TBytes FontFile(const TBytes& sheet, int32_t lastIndex, int32_t firstChar, int32_t spacing,
                const std::vector<TGlyph>& glyphs) {
  TBytes b = sheet;
  // Taken before anything is appended: the size of the sheet is the position of the block, and it
  // is written again as the trailer.
  const uint32_t m = static_cast<uint32_t>(b.size());
  // The count is not checked against `glyphs`, which lets a test announce more records than it
  // stores. Negative values keep their bit pattern, so -1 is written as FF FF FF FF.
  PutLE(b, static_cast<uint32_t>(lastIndex), 4);
  PutLE(b, static_cast<uint32_t>(firstChar), 4);
  PutLE(b, static_cast<uint32_t>(spacing), 4);
  for (const TGlyph& g : glyphs)
    for (float f : {g.TexLeft, g.TexTop, g.TexRight, g.TexBottom, g.GlyphWidth, g.GlyphHeight})
      PutFloat(b, f);
  PutLE(b, m, 4);
  return b;
}

// Replaces the four-byte trailer and nothing else; `b` must already end in one.
TBytes WithOffset(TBytes b, uint32_t m) {
  b.resize(b.size() - 4);
  PutLE(b, m, 4);
  return b;
}

const TGlyph kA{0.0f, 0.0f, 0.5f, 1.0f, 10.0f, 20.0f};
const TGlyph kB{0.5f, 0.0f, 1.0f, 1.0f, 8.0f, 20.0f};
// A sheet the decoder refuses (greyscale), so loading needs no GL.
const TBytes kGreySheet = [] {
  TBytes b = TgaHeader(3, 2, 1, 8);
  b.insert(b.end(), {1, 2});
  return b;
}();
}  // namespace

TEST(FontMetrics, ReadsTheBlockAtTheStoredOffset) {
  FontObj font;
  ASSERT_TRUE(ParseFontMetrics(FontFile(kGreySheet, 1, 33, 2, {kA, kB}), font));
  EXPECT_EQ(font.LastIndex, 1);
  EXPECT_EQ(font.FirstChar, 33);
  EXPECT_EQ(font.Spacing, 2);
  ASSERT_EQ(font.Glyphs.size(), 2u);
  EXPECT_EQ(font.Glyphs[1].TexLeft, 0.5f);
  EXPECT_EQ(font.Glyphs[1].GlyphWidth, 8.0f);
  EXPECT_EQ(font.Glyphs[0].GlyphHeight, 20.0f);

  FontObj empty;  // LastIndex -1: a font of no glyphs
  ASSERT_TRUE(ParseFontMetrics(FontFile(kGreySheet, -1, 32, 0, {}), empty));
  EXPECT_TRUE(empty.Glyphs.empty());
}

TEST(FontMetrics, OffsetsAndCountsOutsideTheFileAreRefused) {
  const TBytes good = FontFile(kGreySheet, 1, 33, 2, {kA, kB});
  const uint32_t m = static_cast<uint32_t>(kGreySheet.size());
  // LastIndex is the highest index, not the count: 2 announces three records where two are stored.
  TBytes oneGlyphShort = FontFile(kGreySheet, 2, 33, 2, {kA, kB});
  TBytes lastByteShort = good;
  // Position end - 5 is the byte just before the four-byte trailer. Erasing it leaves the trailer
  // whole, and the offset is still right because the block starts where it did.
  lastByteShort.erase(lastByteShort.end() - 5);  // the last glyph loses a byte
  lastByteShort = WithOffset(lastByteShort, m);
  // Several values are picked to catch 32-bit arithmetic. Offset 0xFFFFFFFF plus the 12-byte head
  // wraps to 11, and INT_MAX + 1 records of 24 bytes wrap to 0, so a size check done in 32 bits
  // would let both through. -2 is the first value below the legal -1.
  struct Case {
    const char* what;
    TBytes file;
  } cases[] = {
      {"empty", {}},
      {"3 bytes", {1, 2, 3}},
      {"only the offset", {0, 0, 0, 0}},
      {"offset past the end", WithOffset(good, static_cast<uint32_t>(good.size()) + 10)},
      {"offset 0xFFFFFFFF", WithOffset(good, 0xFFFFFFFFu)},
      {"offset into the trailer", WithOffset(good, static_cast<uint32_t>(good.size()) - 4)},
      {"head cut by the trailer", WithOffset(good, static_cast<uint32_t>(good.size()) - 12)},
      {"one glyph more than stored", oneGlyphShort},
      {"last glyph a byte short", lastByteShort},
      {"LastIndex -2", FontFile(kGreySheet, -2, 33, 2, {})},
      {"LastIndex INT_MIN", FontFile(kGreySheet, INT_MIN, 33, 2, {kA})},
      {"LastIndex INT_MAX", FontFile(kGreySheet, INT_MAX, 33, 2, {kA, kB})},
  };
  for (const Case& c : cases) {
    FontObj font;
    // A marker that none of the files contains, to show that a refused file leaves the caller's
    // font as it was.
    font.LastIndex = 7;
    EXPECT_FALSE(ParseFontMetrics(c.file, font)) << c.what;
    EXPECT_EQ(font.LastIndex, 7) << c.what;  // untouched
    EXPECT_TRUE(font.Glyphs.empty()) << c.what;
  }
}

namespace {
class FontList : public ::testing::Test {
 protected:
  void SetUp() override { UtilsStartup(dir.path()); }
  void TearDown() override {
    // Empties the list GetFont searches, which outlives the fixture. Both calls run before `dir`
    // is destroyed, as members go only after TearDown.
    FreeFontList();
    UtilsShutdown();
  }
  std::string LogText() const { return ReadFile(dir.path() + "log.txt"); }
  TempDir dir;
};
}  // namespace

TEST_F(FontList, EachUsedLineGetsAFontFoundByKey) {
  const std::string p = dir.path();
  WriteFile(p + "data/fonts/xeno.fnt", AsString(FontFile(kGreySheet, 1, 33, 2, {kA, kB})));
  // With 0xFFFFFFF0 the block end, offset + 12 + 48, wraps to 44 in 32 bits, which would seem to
  // lie inside the file.
  WriteFile(p + "data/fonts/hostile.fnt", AsString(WithOffset(FontFile(kGreySheet, 1, 33, 2, {kA, kB}), 0xFFFFFFF0u)));
  WriteFile(p + "data/fonts.cfg",
            "// fonts\r\nXenotron data\\fonts\\xeno.fnt\r\n\r\nmachines\tdata/fonts/none.fnt\r\n"
            "lucida data/fonts/hostile.fnt\r\nxenotron data/fonts/none.fnt\r\n");
  // The comment and the blank line are skipped; the other four lines count, even the repeated key
  // and the two whose file cannot be used.
  EXPECT_EQ(LoadFontList(p + "data/fonts.cfg"), 4);

  FontObj* xeno = GetFont("XENOTRON");
  ASSERT_NE(xeno, nullptr);
  EXPECT_EQ(GetFont("xenotron"), xeno);  // the first of the two lines wins
  EXPECT_EQ(xeno->FirstChar, 33);
  EXPECT_EQ(xeno->Glyphs.size(), 2u);
  EXPECT_EQ(xeno->SpaceWidth, 5.0f);
  EXPECT_EQ(xeno->FontTexture, 0u);  // its sheet was refused; the metrics still count

  for (const char* key : {"machines", "lucida"}) {  // missing file, hostile offset
    FontObj* f = GetFont(key);
    ASSERT_NE(f, nullptr) << key;
    EXPECT_TRUE(f->Glyphs.empty()) << key;
    EXPECT_EQ(f->SpaceWidth, 5.0f) << key;
  }
  // Keys match whole, in either case: the start of a key finds nothing.
  EXPECT_EQ(GetFont("xeno"), nullptr);
  EXPECT_EQ(GetFont("missing"), nullptr);

  const std::string log = LogText();
  // Each fragment is searched for on its own, so order is checked only inside a fragment. The list
  // line is logged as written, backslashes included, while the path opened has forward slashes and
  // the base directory in front.
  for (const std::string& line :
       {"loading fonts config file " + p + "data/fonts.cfg\r\n" +
            "compile font information :Xenotron data\\fonts\\xeno.fnt\r\n" +
            ">>>loading font " + p + "data/fonts/xeno.fnt\r\n" + "loading texture: " + p +
            "data/fonts/xeno.fnt\r\n",
        "compile font information :machines data/fonts/none.fnt\r\n>>>loading font " + p +
            "data/fonts/none.fnt\r\nloading texture: " + p + "data/fonts/none.fnt\r\n" +
            "###################### ERROR: code = 13 comment: File not found  - " + p +
            "data/fonts/none.fnt ###########################\r\n" +
            "###################### ERROR: code = 14 comment: can''t load font" + p +
            "data/fonts/none.fnt ###########################\r\n",
        "code = 14 comment: can''t load font" + p + "data/fonts/hostile.fnt "}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n---\n" << log;
  }
}

TEST_F(FontList, MissingListGivesNoFonts) {
  const std::string path = dir.path() + "data/fonts.cfg";
  EXPECT_EQ(LoadFontList(path), 0);
  EXPECT_EQ(GetFont("xenotron"), nullptr);
  EXPECT_NE(LogText().find("ERROR: code = 13 comment: read " + path + " file error"),
            std::string::npos);
}
