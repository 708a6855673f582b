#include <gtest/gtest.h>

#include "genInput.h"
#include "genSettings.h"
#include "genTimer.h"
#include "plat_system.h"

TEST(Timer, TickArithmetic) {
  const int64_t f = 1000000000;  // a nanosecond counter
  EXPECT_EQ(CountsToTicks(f / 2, f), 5000);
  EXPECT_EQ(CountsToTicks(f, f), 10000);
  EXPECT_EQ(CountsToTicks(49999, f), 0);   // under 0.05 ms gives dt 0
  EXPECT_EQ(CountsToTicks(50000, f), 0);   // exactly half a tick: to even
  EXPECT_EQ(CountsToTicks(150000, f), 2);  // 1.5 ticks: to even
  EXPECT_EQ(CountsToTicks(3579545, 3579545), 10000);
  EXPECT_EQ(CountsToTicks(1, 0), 0);
}

TEST(Timer, TickMeasuresFromTheLastMark) {
  InitTimeOperations();
  TGENTimer t;
  EXPECT_EQ(t.Elapsed(), 0);
  t.Mark();
  PlatSleepSeconds(0.02);
  const int64_t first = t.Tick();
  EXPECT_GE(first, 200);  // at least the 20 ms slept, in 0.1 ms ticks
  EXPECT_EQ(t.Elapsed(), first);
  PlatSleepSeconds(0.01);
  EXPECT_GE(t.Tick(), first + 100);  // a tick does not move the mark
}

namespace {
void Configure(int w, int h, int r, int t, bool centred) {
  GENSettings.genWindowWidth = static_cast<uint16_t>(w);
  GENSettings.genWindowHeight = static_cast<uint16_t>(h);
  GENSettings.cg2DRight = r;
  GENSettings.cg2DTop = t;
  GENSettings.cgCenterXY = centred;
}
}  // namespace

TEST(Input, ViewportKeepsTheConfiguredAspect) {
  struct Case {
    int clientW, clientH, aspectW, aspectH;
    TGENViewport want;
  } cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},
      {1280, 960, 640, 480, {0, 0, 1280, 960}},
      {1600, 900, 640, 480, {200, 0, 1200, 900}},   // bars left and right
      {800, 800, 640, 480, {0, 100, 800, 600}},     // bars above and below
      {1920, 1080, 640, 480, {240, 0, 1440, 1080}},
      {641, 480, 640, 480, {0, 0, 640, 480}},       // an odd pixel goes to the right bar
      {1001, 750, 4, 3, {0, 0, 1000, 750}},
      {333, 240, 333, 222, {0, 9, 333, 222}},       // another aspect
      {500, 300, 0, 480, {0, 0, 500, 300}},         // no aspect configured: all of it
  };
  for (const Case& c : cases) {
    const TGENViewport v = FitViewport(c.clientW, c.clientH, c.aspectW, c.aspectH);
    EXPECT_EQ(v.x, c.want.x) << c.clientW << "x" << c.clientH;
    EXPECT_EQ(v.y, c.want.y) << c.clientW << "x" << c.clientH;
    EXPECT_EQ(v.width, c.want.width) << c.clientW << "x" << c.clientH;
    EXPECT_EQ(v.height, c.want.height) << c.clientW << "x" << c.clientH;
  }
}

TEST(Input, CursorMapping) {
  struct Case {
    int px, py, clientW, clientH;
    bool centred;
    float x, y;
  } cases[] = {
      {0, 0, 640, 480, true, -50, 50},
      {320, 240, 640, 480, true, 0, 0},
      {639, 479, 640, 480, true, 49.84375f, -49.791667f},
      {320, 240, 640, 480, false, 50, 50},
      {320, 0, 640, 480, false, 50, 0},  // y grows downwards without centring
      // Any window keeps the cursor where the player sees it.
      {640, 480, 1280, 960, true, 0, 0},
      {1280, 0, 1280, 960, true, 50, 50},
      {200, 0, 1600, 900, true, -50, 50},
      {800, 450, 1600, 900, true, 0, 0},
      {100, 450, 1600, 900, true, -58.333333f, 0},  // in the left bar: outside the world
      {400, 50, 800, 800, true, 0, 58.333333f},     // in the top bar
      {400, 700, 800, 800, true, 0, -50},
  };
  for (const Case& c : cases) {
    Configure(640, 480, 100, 100, c.centred);
    MouseMoved(c.px, c.py, FitViewport(c.clientW, c.clientH, 640, 480));
    EXPECT_NEAR(CursorX, c.x, 1e-3) << c.px << "," << c.py << " in " << c.clientW;
    EXPECT_NEAR(CursorY, c.y, 1e-3) << c.px << "," << c.py << " in " << c.clientW;
    EXPECT_EQ(CursorPixelX, c.px);
  }
  Configure(640, 480, 101, 101, true);  // odd world: integer halves
  MouseMoved(0, 0, FitViewport(640, 480, 640, 480));
  EXPECT_FLOAT_EQ(CursorX, -50);
  EXPECT_FLOAT_EQ(CursorY, 50);
  Configure(640, 480, 100, 100, true);
  MouseMoved(320, 240, TGENViewport{});  // before the first resize: the configured size
  EXPECT_FLOAT_EQ(CursorX, 0);
  EXPECT_FLOAT_EQ(CursorY, 0);
}

TEST(Input, ButtonsAndLastChar) {
  ResetInput();
  MouseButton(0, true);
  InputFrameDone();
  MouseButton(2, true);
  InputFrameDone();
  MouseButton(2, false);
  EXPECT_EQ(MouseButtons[0], 1);
  EXPECT_EQ(MouseButtons[2], 0);
  CharTyped('a');
  CharTyped('b');  // only the second survives between two frames
  EXPECT_EQ(LastChar, 'b');
  ResetInput();
  EXPECT_EQ(MouseButtons[0], 0);
}

TEST(Input, TapBetweenTwoFramesIsSeenByOneFrame) {
  ResetInput();
  MouseButton(0, true);
  MouseButton(0, false);
  EXPECT_EQ(MouseButtons[0], 1);  // this frame's mouse pass sees the press
  InputFrameDone();
  EXPECT_EQ(MouseButtons[0], 0);  // and the next one the release
  MouseButton(0, true);
  MouseButton(0, false);
  MouseButton(0, true);  // pressed again before the frame: stays down
  InputFrameDone();
  EXPECT_EQ(MouseButtons[0], 1);
  ResetInput();
}
