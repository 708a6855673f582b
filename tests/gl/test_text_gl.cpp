#include <GL/gl.h>

#include <cstring>

#include "../unit/image_fixtures.h"
#include "genFonts.h"
#include "genUtils.h"
#include "gl_fixture.h"
#include "test_files.h"

namespace {
// A font of two glyphs, 'A' (20 x 20 font units) and 'B' (10 x 20), both the whole white
// sheet; no space glyph.
TBytes TestFont(int32_t spacing) {
  TBytes b = RawTga(2, 1, 4, {255, 255, 255, 255, 255, 255, 255, 255});
  const uint32_t m = static_cast<uint32_t>(b.size());
  PutLE(b, 1, 4);   // LastIndex
  PutLE(b, 65, 4);  // FirstChar 'A'
  PutLE(b, static_cast<uint32_t>(spacing), 4);
  for (float width : {20.0f, 10.0f})
    for (float f : {0.0f, 0.0f, 1.0f, 1.0f, width, 20.0f}) {
      uint32_t v;
      std::memcpy(&v, &f, 4);
      PutLE(b, v, 4);
    }
  PutLE(b, m, 4);
  return b;
}

class Text : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    UtilsStartup(dir.path());
  }
  void TearDown() override {
    if (font.FontTexture) DeleteTexture(font.FontTexture);
    UtilsShutdown();
  }
  void LoadFont(int32_t spacing) {
    WriteFile(dir.path() + "t.fnt", AsString(TestFont(spacing)));
    font.Load(dir.path() + "t.fnt");
    ASSERT_NE(font.FontTexture, 0u);
    ASSERT_EQ(font.Glyphs.size(), 2u);
  }
  // Whether the row through world y = -2 is lit at world x.
  static bool Lit(float x) { return WorldPixel(x, -2).g > 128; }
  FontObj font;
  TempDir dir;
};
}  // namespace

TEST_F(Text, GlyphsAndGapsFallWhereTheMetricsPutThem) {
  LoadFont(0);
  font.Color = {0, 1, 0, 1};
  // Pen at 0: 'A' covers 21.25 font units = 4.25 world units; the space (no glyph) adds 5
  // font units = 1 world unit; the second 'A' starts at 5.25.
  font.DrawText("A A", 0, 0, 0);
  EXPECT_TRUE(Lit(0.5f));
  EXPECT_TRUE(Lit(4.0f));
  EXPECT_FALSE(Lit(4.75f));
  EXPECT_TRUE(Lit(5.6f));
  EXPECT_TRUE(Lit(9.2f));
  EXPECT_FALSE(Lit(9.9f));
  EXPECT_TRUE(NearColour(WorldPixel(2, -2), {0, 255, 0, 255}));
  EXPECT_FALSE(WorldPixel(2, 0.5f).g > 128);   // nothing above the top edge at y
  EXPECT_FALSE(WorldPixel(2, -4.6f).g > 128);  // 21.25 font units down is the bottom
}

TEST_F(Text, SpacingAndUnknownBytes) {
  LoadFont(6);  // glyphs overlap by 6 font units
  font.Color = {1, 1, 1, 1};
  // 'B' advances 11.25 - 6 = 5.25; 'Z' and '\n' have no glyph and advance 5 each.
  font.DrawText("BZ\nB", -100, 0, 0);  // font units: world x -20
  // First 'B' spans -20 .. -17.75 world units; the second starts at -20 + (5.25 + 10) * 0.2.
  // Without the overlap it would start at -15.75.
  EXPECT_TRUE(Lit(-19.5f));
  EXPECT_FALSE(Lit(-17.3f));
  EXPECT_TRUE(Lit(-16.7f));
  EXPECT_FALSE(Lit(-14.2f));
}

TEST_F(Text, RestoresTheColourAndDrawsNothingWithoutGlyphs) {
  LoadFont(0);
  font.Color = {1, 0, 0, 1};
  glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
  font.DrawText("AB", 0, 0, 0);
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], 0.25f);
  EXPECT_FLOAT_EQ(c[1], 0.5f);
  EXPECT_FLOAT_EQ(c[2], 0.75f);
  EXPECT_FLOAT_EQ(c[3], 0.5f);
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);

  glClear(GL_COLOR_BUFFER_BIT);
  FontObj missing;  // a font whose file was not there: no glyphs, no texture
  missing.Load(dir.path() + "none.fnt");
  EXPECT_TRUE(missing.Glyphs.empty());
  EXPECT_EQ(missing.FontTexture, 0u);
  missing.Color = {1, 1, 1, 1};
  missing.DrawText(std::string("AB\0C", 4), 0, 0, 0);
  EXPECT_TRUE(FrameIsBlack());
}
