// The three baked fonts in the built game's data/fonts, read back with the game's own TGA
// decoder and metrics parser. Each check stands for something a player would see: a glyph
// that bleeds into its neighbour, a sheet the upload would rescale, a table column that
// drifts, a typed name with blank letters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "genFonts.h"
#include "genImages.h"
#include "test_files.h"

namespace {

constexpr float kReach = 0.005f;  // DrawText samples this far past a glyph's right and bottom
constexpr float kGrow = 1.25f;    // and draws it this much larger than its metrics

struct BakedFile {
  std::string bytes;
  TImage sheet;
  FontObj font;
};

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

float Advance(const FontObj& f, const TGlyph& g) {
  return g.GlyphWidth + kGrow - static_cast<float>(f.Spacing);
}

const TGlyph& GlyphOf(const FontObj& f, int code) {
  return f.Glyphs[static_cast<size_t>(code - f.FirstChar)];
}

bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Pixel rectangle a glyph's quad reads: its stored rectangle plus the reach, widened by the
// half texel that linear filtering takes from beyond the edge. Rows counted from the top.
struct PixelRect {
  int x0, y0, x1, y1;  // inclusive
};

PixelRect SampledPixels(const TGlyph& g, int w, int h) {
  return {static_cast<int>(std::floor(g.TexLeft * w - 0.5f)),
          static_cast<int>(std::floor(g.TexTop * h - 0.5f)),
          static_cast<int>(std::ceil((g.TexRight + kReach) * w + 0.5f)) - 1,
          static_cast<int>(std::ceil((g.TexBottom + kReach) * h + 0.5f)) - 1};
}

// Alpha of the pixel in column x, row y counted from the top (the decoder's rows run from the
// bottom, as they are uploaded).
uint8_t AlphaAt(const TImage& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.Width || y >= img.Height) return 0;
  const size_t row = static_cast<size_t>(img.Height - 1 - y);
  return img.Pixels[(row * img.Width + static_cast<size_t>(x)) * img.Channels + 3];
}

bool HasInk(const TImage& img, const TGlyph& g) {
  const int x0 = static_cast<int>(g.TexLeft * img.Width), x1 = static_cast<int>(g.TexRight * img.Width);
  const int y0 = static_cast<int>(g.TexTop * img.Height), y1 = static_cast<int>(g.TexBottom * img.Height);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (AlphaAt(img, x, y) > 0) return true;
  return false;
}

class FontFile : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string path = std::string(VORTIQ_GAME_DIR) + "/data/fonts/" + GetParam() + ".fnt";
    ASSERT_TRUE(FileExists(path)) << path << " was not baked";
    f_.bytes = ReadFile(path);
    ASSERT_EQ(DecodeTGA(Bytes(f_.bytes), f_.sheet), TImageResult::Ok);
    ASSERT_TRUE(ParseFontMetrics(Bytes(f_.bytes), f_.font));
  }
  BakedFile f_;
};

TEST_P(FontFile, MetricsBlockFillsTheFileAfterTheSheet) {
  uint32_t m;
  std::memcpy(&m, f_.bytes.data() + f_.bytes.size() - 4, 4);
  // The sheet (18-byte header plus pixel data) comes first, so the block cannot start sooner.
  EXPECT_GT(m, 18u);
  const FontObj& font = f_.font;
  EXPECT_EQ(m + 12 + 24 * (static_cast<size_t>(font.LastIndex) + 1) + 4, f_.bytes.size());
  // No space glyph (screens rely on SpaceWidth for spaces); everything else up to Latin-1's end.
  EXPECT_EQ(font.FirstChar, 33);
  EXPECT_EQ(font.FirstChar + font.LastIndex, 255);
  EXPECT_GE(font.Spacing, 0);
}

TEST_P(FontFile, SheetUploadsWithoutRescaling) {
  // gluBuild2DMipmaps rescales any other size, which would blur every glyph.
  EXPECT_TRUE(IsPowerOfTwo(f_.sheet.Width)) << f_.sheet.Width;
  EXPECT_TRUE(IsPowerOfTwo(f_.sheet.Height)) << f_.sheet.Height;
  EXPECT_EQ(f_.sheet.Channels, 4);  // alpha carries the coverage
}

TEST_P(FontFile, GlyphRectanglesLieInsideTheSheetAndShareOneHeight) {
  const FontObj& font = f_.font;
  for (int code = font.FirstChar; code <= 255; ++code) {
    const TGlyph& g = GlyphOf(font, code);
    SCOPED_TRACE(code);
    EXPECT_GE(g.TexLeft, 0.0f);
    EXPECT_GE(g.TexTop, 0.0f);
    EXPECT_LT(g.TexLeft, g.TexRight);
    EXPECT_LT(g.TexTop, g.TexBottom);
    EXPECT_LE(g.TexRight + kReach, 1.0f);
    EXPECT_LE(g.TexBottom + kReach, 1.0f);
    EXPECT_GT(g.GlyphWidth + kGrow, 0.0f);
    // One height for all: DrawText hangs every glyph from the pen, so baselines line up
    // only when every quad is equally tall.
    EXPECT_FLOAT_EQ(g.GlyphHeight, GlyphOf(font, 'A').GlyphHeight);
  }
}

TEST_P(FontFile, NoGlyphReadsItsNeighboursInk) {
  const FontObj& font = f_.font;
  const int w = f_.sheet.Width, h = f_.sheet.Height;
  std::vector<PixelRect> rects;
  for (const TGlyph& g : font.Glyphs) rects.push_back(SampledPixels(g, w, h));
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const PixelRect &a = rects[i], &b = rects[j];
      const bool apart = a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
      EXPECT_TRUE(apart) << "codes " << font.FirstChar + int(i) << " and "
                         << font.FirstChar + int(j) << " read the same pixels";
    }
  // And no ink lies outside every glyph's rectangle (it would never be drawn).
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (AlphaAt(f_.sheet, x, y) == 0) continue;
      bool owned = false;
      for (const PixelRect& r : rects) owned |= x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
      ASSERT_TRUE(owned) << "stray ink at " << x << "," << y;
    }
}

TEST_P(FontFile, PrintableAsciiAndLatinLettersHaveInk) {
  const FontObj& font = f_.font;
  for (int code = 33; code <= 126; ++code)
    EXPECT_TRUE(HasInk(f_.sheet, GlyphOf(font, code))) << code;
  // Players type names in Latin-1: accented capitals and small letters, 192..255.
  for (int code = 192; code <= 255; ++code)
    EXPECT_TRUE(HasInk(f_.sheet, GlyphOf(font, code))) << code;
}

TEST_P(FontFile, DigitsShareOneAdvance) {
  // Counting scores and times must not jitter sideways as their digits change.
  const FontObj& font = f_.font;
  for (int code = '1'; code <= '9'; ++code)
    EXPECT_NEAR(Advance(font, GlyphOf(font, code)), Advance(font, GlyphOf(font, '0')), 1e-4)
        << static_cast<char>(code);
}

INSTANTIATE_TEST_SUITE_P(Baked, FontFile, testing::Values("xenotron", "machines", "lucida"),
                         [](const auto& info) { return std::string(info.param); });

TEST(FontFileLucida, EveryGlyphAdvancesTheTableCellWidth) {
  // The high-score rows shift the tenth row and place the name caret by 14.2 per character,
  // and fill their dots by counting characters: the face must be monospaced at that width.
  const std::string bytes = ReadFile(std::string(VORTIQ_GAME_DIR) + "/data/fonts/lucida.fnt");
  FontObj font;
  ASSERT_TRUE(ParseFontMetrics(Bytes(bytes), font));
  const float cell = Advance(font, font.Glyphs[0]);
  EXPECT_GE(cell, 13.3f);
  EXPECT_LE(cell, 14.2f + 1e-4f);
  for (const TGlyph& g : font.Glyphs) EXPECT_NEAR(Advance(font, g), cell, 1e-4);
}

}  // namespace
