#include <GL/gl.h>

#include "../unit/image_fixtures.h"
#include "genGeneralObjects.h"
#include "genTextures.h"
#include "genUtils.h"
#include "gl_fixture.h"
#include "test_files.h"

namespace {
const TRgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
const TBytes kR = {255, 0, 0}, kG = {0, 255, 0}, kB = {0, 0, 255}, kW = {255, 255, 255};

TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const TBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A picture whose bottom half is red | green and top half blue | white, in the format that
// `name` ends with.
TBytes Quadrants(const std::string& name) {
  if (name.ends_with(".bmp")) return Bmp(4, 2, Cat({kR, kR, kG, kG, kB, kB, kW, kW}));
  if (name.ends_with(".jpg")) {  // 16 x 16 so the colours survive compression; top row first
    TBytes rows;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const TBytes& c = y < 8 ? (x < 8 ? kB : kW) : (x < 8 ? kR : kG);
        rows.insert(rows.end(), c.begin(), c.end());
      }
    return Jpeg(16, 16, 3, rows, 100);
  }
  if (name.ends_with(".rle.tga")) {  // 32 bit, run-length encoded
    TBytes b = TgaHeader(10, 2, 2, 32);
    PutRaw(b, Cat({{255, 0, 0, 255}, {0, 255, 0, 255}}), 4);
    PutRaw(b, Cat({{0, 0, 255, 255}, {255, 255, 255, 255}}), 4);
    return b;
  }
  return RawTga(2, 2, 3, Cat({kR, kG, kB, kW}));
}

class Textures : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    UtilsStartup(dir.path());
  }
  void TearDown() override {
    FreeTextureList();
    UtilsShutdown();
  }
  TGLName Load(const std::string& name, const TBytes& content) {
    WriteFile(dir.path() + name, AsString(content));
    TGLName t = 0;
    EXPECT_TRUE(LoadTexture(dir.path() + name, t)) << name;
    return t;
  }
  TempDir dir;
};
}  // namespace

// Every format comes out the right way up: the image's top row at t = 1, the quad's top edge.
TEST_F(Textures, StaticImageShowsEachFormatUpright) {
  for (const std::string name : {"q.tga", "q.rle.tga", "q.bmp", "q.jpg"}) {
    glClear(GL_COLOR_BUFFER_BIT);
    TGLName tex = Load(name, Quadrants(name));
    ASSERT_NE(tex, 0u) << name;
    TStaticImage img(tex, 10, -10, 40, 40);  // spans x -10..30, y -30..10
    img.Draw();
    // Sampled where each quadrant's texels are pure: a quarter and three quarters across.
    const int tol = name.ends_with(".jpg") ? 40 : 3;
    EXPECT_TRUE(NearColour(WorldPixel(0, 0), kBlue, tol)) << name;
    EXPECT_TRUE(NearColour(WorldPixel(20, 0), kWhite, tol)) << name;
    EXPECT_TRUE(NearColour(WorldPixel(0, -20), kRed, tol)) << name;
    EXPECT_TRUE(NearColour(WorldPixel(20, -20), kGreen, tol)) << name;
    EXPECT_TRUE(NearColour(WorldPixel(-11, 0), kBlack)) << name;  // outside the quad
    EXPECT_TRUE(NearColour(WorldPixel(10, 11), kBlack)) << name;
    DeleteTexture(tex);
    EXPECT_EQ(tex, 0u);
  }
}

TEST_F(Textures, StaticImageSizeColourAndMissingTexture) {
  TGLName tex = Load("w.tga", RawTga(1, 1, 3, kW));
  TStaticImage none(0, 0, 0, 50, 50);  // key not found: draws nothing, even opaque
  none.Draw();
  EXPECT_TRUE(NearColour(WorldPixel(0, 0), kBlack));

  TStaticImage faded(tex, 0, 0, 50, 50);
  faded.Colour = {1, 1, 1, 0};  // alpha 0: cut by the alpha test
  faded.Draw();
  EXPECT_TRUE(NearColour(WorldPixel(0, 0), kBlack));

  TStaticImage img(tex, -20, 0, 10, 10);
  img.Colour = {1, 0.5f, 0, 1};  // the colour tints the texture
  img.Draw();
  EXPECT_TRUE(NearColour(WorldPixel(-20, 0), {255, 128, 0, 255}));
  EXPECT_TRUE(NearColour(WorldPixel(-13, 0), kBlack));
  img.SetWidth(20);  // the next draw shows the new size
  img.Draw();
  EXPECT_TRUE(NearColour(WorldPixel(-13, 0), {255, 128, 0, 255}));
}

TEST_F(Textures, AlphaSurvivesOnlyIn32BitImages) {
  TBytes holes = TgaHeader(2, 2, 1, 32);  // left texel transparent, right opaque
  PutTgaPixels(holes, Cat({{255, 255, 255, 0}, {255, 255, 255, 255}}), 4);
  TGLName tex = Load("holes.tga", holes);
  GLint alphaBits = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
  EXPECT_GT(alphaBits, 0);
  Load("q.jpg", Quadrants("q.jpg"));
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
  EXPECT_GT(alphaBits, 0);  // JPEG textures are RGBA, fully opaque
  std::vector<uint8_t> texels(16 * 16 * 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  for (size_t i = 3; i < texels.size(); i += 4) ASSERT_EQ(texels[i], 255);
  for (const std::string name : {"q.tga", "q.bmp"}) {
    Load(name, Quadrants(name));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    EXPECT_EQ(alphaBits, 0) << name;
  }

  BindTexture(tex);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);  // a crisp edge to probe
  TStaticImage img(tex, 0, 0, 40, 20);
  img.Draw();
  EXPECT_TRUE(NearColour(WorldPixel(-10, 0), kBlack));  // alpha 0 never reaches the frame
  EXPECT_TRUE(NearColour(WorldPixel(10, 0), kWhite));
}

TEST_F(Textures, BackgroundTilesOverTheWholeSquareWhereverItsPlaceSays) {
  TGLName tex = Load("tile.tga", Quadrants("tile.tga"));
  TBackGround bg(tex, 4, 3);
  bg.X = 30;  // ignored: always centred on the origin
  bg.Y = -20;
  bg.Draw();
  // Tiles are 25 units wide and 100/3 high; probe each tile's four quadrant centres.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      const float x0 = -50 + 25.0f * i, y0 = -50 + 100.0f / 3 * j;
      const float left = x0 + 25 * 0.25f, right = x0 + 25 * 0.75f;
      const float low = y0 + 100.0f / 3 * 0.25f, high = y0 + 100.0f / 3 * 0.75f;
      EXPECT_TRUE(NearColour(WorldPixel(left, low), kRed, 8)) << i << "," << j;
      EXPECT_TRUE(NearColour(WorldPixel(right, low), kGreen, 8)) << i << "," << j;
      EXPECT_TRUE(NearColour(WorldPixel(left, high), kBlue, 8)) << i << "," << j;
      EXPECT_TRUE(NearColour(WorldPixel(right, high), kWhite, 8)) << i << "," << j;
    }
  TBackGround none(0, 4, 3);
  glClear(GL_COLOR_BUFFER_BIT);
  none.Draw();
  EXPECT_TRUE(NearColour(WorldPixel(0, 0), kBlack));
}

TEST_F(Textures, ListLoadsRealTexturesAndFreesThemTogether) {
  const std::string p = dir.path();
  WriteFile(p + "data/texs/a.tga", AsString(Quadrants("a.tga")));
  WriteFile(p + "data/texs/b.bmp", AsString(Quadrants("b.bmp")));
  WriteFile(p + "data/texs.cfg",
            "a data\\texs\\a.tga\r\nb data/texs/b.bmp\r\nbroken data/texs/none.jpg\r\n");
  EXPECT_EQ(LoadTextureList(p + "data/texs.cfg"), 3);
  const TGLName a = GetTexture("A"), b = GetTexture("b");
  EXPECT_TRUE(glIsTexture(a));
  EXPECT_TRUE(glIsTexture(b));
  EXPECT_NE(a, b);
  EXPECT_EQ(GetTexture("broken"), 0u);
  const std::string log = ReadFile(p + "log.txt");
  EXPECT_NE(log.find("loading texture: " + p + "data/texs/a.tga\r\n"), std::string::npos);
  EXPECT_NE(log.find("Couldn't load JPG - \"" + p + "data/texs/none.jpg\""), std::string::npos);
  FreeTextureList();
  EXPECT_FALSE(glIsTexture(a));
  EXPECT_FALSE(glIsTexture(b));
  EXPECT_EQ(GetTexture("a"), 0u);
}

// A side that is not a power of two becomes GLU's choice (the nearest, 3 x 2^k going up); a
// side beyond the driver's limit is halved, with the other, until the texture fits; and the
// scaled image keeps its colours.
TEST_F(Textures, UploadSizeFollowsThePowerOfTwoRuleAndTheDriversLimit) {
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  const struct {
    uint32_t w, h;
    GLint wantW, wantH;
  } cases[] = {
      {64, 32, 64, 32}, {1024, 768, 1024, 1024}, {1024, 526, 1024, 512}, {5, 3, 4, 4},
      {static_cast<uint32_t>(maxSide) * 2, 2, maxSide, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    std::vector<uint8_t> pixels(static_cast<size_t>(c.w) * c.h * 3, 0);
    for (size_t i = 1; i < pixels.size(); i += 3) pixels[i] = 255;
    TGLName t = CreateTexture(static_cast<uint16_t>(std::min<uint32_t>(c.w, 65535)),
                              static_cast<uint16_t>(c.h), GL_RGB, pixels.data());
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, c.wantW);
    EXPECT_EQ(h, c.wantH);
    TStaticImage img(t, 0, 0, 50, 50);
    img.Draw();
    EXPECT_TRUE(NearColour(WorldPixel(0, 0), kGreen));
    DeleteTexture(t);
  }
}
