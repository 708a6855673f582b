/*
 * Opens one window and GL context per test suite, resets the drawing state before each test, and
 * reads pixels back for comparison. The suite set-up must succeed first, since the per-test reset
 * and the readers all issue GL calls on that shared context. Frame checks build on the readers,
 * while the colour comparison needs no GL at all.
 */
#include "gl_fixture.h"

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "genDraw.h"
#include "genGLRender.h"
#include "genRenderPath.h"
#include "genSettings.h"
#include "genStaticLayer.h"
#include "genTextures.h"
#include "plat_window.h"
#include "test_env.h"

// Mesa's driver keeps allocations until exit; leak reports would only show those.
extern "C" __attribute__((used)) const char* __asan_default_options() { return "detect_leaks=0"; }

void GLTest::SetUpTestSuite() {
  UseOffscreenEnv(true);
  ASSERT_TRUE(PlatVideoInit());
  PlatWindowRequest req;
  req.title = "gl tests";
  req.width = kWidth;
  req.height = kHeight;
  ASSERT_EQ(PlatCreateWindow(req), PlatWindowResult::Created);
  ASSERT_TRUE(PlatCreateGLContext());
  // The path VORTIQ_RENDERER names, as the render device takes it.
  ASSERT_TRUE(SetRenderPath(RenderPathFromEnvironment()));
  PlatSetFramePacing(false);
}

void GLTest::TearDownTestSuite() {
  // Layer and render paths go first, while the context that GL clean-up needs still exists; then
  // context, window and video close in reverse order of opening.
  ReleaseStaticLayer();
  ReleaseRenderPaths();
  PlatDestroyGLContext();
  PlatDestroyWindow();
  PlatVideoQuit();
}

void GLTest::SetUp() {
  // A fatal failure here returns before any GL call is made without a window.
  ASSERT_TRUE(PlatHasWindow());
  GENSettings.cg2DRight = 100;
  GENSettings.cg2DTop = 100;
  GENSettings.cgCenterXY = true;
  TGEN2DRender().Resize(kWidth, kHeight);
  SetRenderState();
  BindTexture(0);
  SetColour(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

TRgba GLTest::PixelAt(int x, int y) {
  uint8_t p[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2], p[3]};
}

TRgba GLTest::WorldPixel(float x, float y) {
  // World (10, -25) gives 60 * 6.4 = 384 and 25 * 4.8 = 120.
  return PixelAt(static_cast<int>((x + 50) * kWidth / 100), static_cast<int>((y + 50) * kHeight / 100));
}

std::vector<uint8_t> GLTest::ReadFrame() {
  std::vector<uint8_t> frame(size_t{kWidth} * kHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  return frame;
}

bool GLTest::FrameIsBlack() {
  const std::vector<uint8_t> frame = ReadFrame();
  // Steps over whole pixels and skips alpha, which reads back as 255 without an alpha channel.
  for (size_t i = 0; i < frame.size(); i += 4)
    if (frame[i] || frame[i + 1] || frame[i + 2]) return false;
  return true;
}

::testing::AssertionResult NearColour(TRgba got, TRgba want, int tolerance) {
  // The limit is inclusive: with tolerance 3, 252 matches 255 but 251 does not.
  auto apart = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (apart(got.r, want.r) || apart(got.g, want.g) || apart(got.b, want.b))
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
  return ::testing::AssertionSuccess();
}
