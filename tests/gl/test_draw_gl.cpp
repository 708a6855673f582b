// genDraw against the real driver: which way the transforms turn and move, which texel lands on
// which corner, what a batch's colour changes and the blend modes do, and what the sprite
// arrays leave behind for the immediate draws after them.
#include <GL/gl.h>

#include <cstdint>

#include "genDraw.h"
#include "genTextures.h"
#include "gl_fixture.h"

namespace {
const TRgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

bool ModelviewIsIdentity() {
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  for (int i = 0; i < 16; ++i)
    if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
  return true;
}

using Draw = GLTest;
}  // namespace

// A bar from the origin along +x, 20 long, drawn after each transform: where it ends up.
TEST_F(Draw, TransformsTurnAndMoveAsTheirNamesSay) {
  struct Case {
    const char* name;
    void (*transform)();
    float litX, litY;  // a point on the bar after the transform
    float darkX, darkY;  // where the bar lay before it
  };
  const Case cases[] = {
      {"none", [] {}, 15, 0, 0, 15},
      {"Rotate(90): anticlockwise, up", [] { Rotate(90); }, 0, 15, 15, 0},
      {"RotateClockwise(90): down", [] { RotateClockwise(90); }, 0, -15, 15, 0},
      {"Translate then Scale: scaled about the new origin",
       [] {
         Translate(-30, 20);
         Scale(2, 1);
       },
       5, 20, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    {
      TTransformScope scope;
      c.transform();
      DrawTexturedRect(0, 1, 20, -1);
    }
    EXPECT_TRUE(ModelviewIsIdentity());  // the scope popped what it pushed
    EXPECT_TRUE(NearColour(WorldPixel(c.litX, c.litY), kWhite));
    EXPECT_TRUE(NearColour(WorldPixel(c.darkX, c.darkY), kBlack));
  }
}

// A 2 x 2 texture, bottom row red | green, top row blue | white, on a 40 x 40 square: the
// texel each quarter of the square shows, for the coordinates given to its edges.
TEST_F(Draw, TextureCoordinatesPlaceTheTexelsOnTheCornersAndRepeat) {
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  TGLName texture = CreateTexture(2, 2, GL_RGBA, pixels);
  struct Case {
    const char* name;
    TTexCoords tex;
    float x, y;  // a texel centre of the first copy
    TRgba want;
  };
  const Case cases[] = {
      {"whole: top left is the top row's first", kWholeTexture, -10, 10, kBlue},
      {"whole: bottom right", kWholeTexture, 10, -10, kGreen},
      {"s reversed mirrors", {1, 0, 0, 1}, -10, 10, kWhite},
      {"t reversed flips", {0, 1, 1, 0}, -10, 10, kRed},
      {"twice across and up: a quarter holds a whole copy", {0, 0, 2, 2}, -15, 15, kBlue},
      {"twice across and up: the next copy starts again", {0, 0, 2, 2}, 5, 15, kBlue},
      {"twice across and up: bottom right", {0, 0, 2, 2}, 15, -15, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    BindTexture(texture);
    DrawTexturedRect(-20, 20, 20, -20, c.tex);
    // A pixel's centre lies a little off the texel's, so linear filtering takes in a trace of
    // the neighbour.
    EXPECT_TRUE(NearColour(WorldPixel(c.x, c.y), c.want, 8));
  }
  DeleteTexture(texture);
}

TEST_F(Draw, BatchColourAppliesToTheCornersThatFollowIt) {
  {
    TQuadBatch quads;
    quads.Colour(1, 0, 0, 1);
    quads.Rect(-30, 10, -10, -10);
    quads.Colour(0, 0, 1, 1);
    quads.Rect(10, 10, 30, -10);
  }
  EXPECT_TRUE(NearColour(WorldPixel(-20, 0), kRed));
  EXPECT_TRUE(NearColour(WorldPixel(20, 0), kBlue));
  EXPECT_TRUE(NearColour(WorldPixel(0, 0), kBlack));
}

// Half grey over half grey, and half-transparent red over blue.
TEST_F(Draw, BlendModesAddOrMixAndAlphaIsTheRenderStatesOwn) {
  SetColour(0.5f, 0.5f, 0.5f, 1);
  SetBlend(TBlend::Additive);
  DrawTexturedRect(-30, 10, -10, -10);
  DrawTexturedRect(-30, 10, -10, -10);
  SetBlend(TBlend::Alpha);
  SetColour(Vector4(0, 0, 1, 1));
  DrawTexturedRect(10, 10, 30, -10);
  SetColour(1, 0, 0, 0.5f);
  DrawTexturedRect(10, 10, 30, -10);
  EXPECT_TRUE(NearColour(WorldPixel(-20, 0), kWhite, 2));
  EXPECT_TRUE(NearColour(WorldPixel(20, 0), {128, 0, 128, 255}, 2));
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}

// Two quads in one run, each corner coloured from the array; afterwards an immediate quad
// draws in white as the colour it was never given.
TEST_F(Draw, SpriteArraysColourEachCornerAndLeaveWhiteAndNoArraysBehind) {
  const TSpriteVertex vertices[] = {
      {-30, 10, 0, 1, 1, 0, 0, 1}, {-10, 10, 1, 1, 1, 0, 0, 1},
      {-10, -10, 1, 0, 1, 0, 0, 1}, {-30, -10, 0, 0, 1, 0, 0, 1},
      {10, 10, 0, 1, 0, 1, 0, 1},  {30, 10, 1, 1, 0, 1, 0, 1},
      {30, -10, 1, 0, 0, 1, 0, 1}, {10, -10, 0, 0, 0, 1, 0, 1},
  };
  SetColour(0, 0, 1, 1);
  {
    const TSpriteArrays arrays;
    arrays.Draw(0, vertices, 8);
  }
  EXPECT_TRUE(NearColour(WorldPixel(-20, 0), kRed));
  EXPECT_TRUE(NearColour(WorldPixel(20, 0), kGreen));
  for (GLenum array : {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY})
    EXPECT_FALSE(glIsEnabled(array)) << array;
  DrawTexturedRect(-5, 30, 5, 20);
  EXPECT_TRUE(NearColour(WorldPixel(0, 25), kWhite));
}
