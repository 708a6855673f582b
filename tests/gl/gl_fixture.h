// GL test fixture: a hidden 640 x 480 window with a GL context on SDL's offscreen driver
// (Mesa llvmpipe), opened for each test suite and closed after it, so suites that run the
// whole game with its own window find none left over. Each test starts from the game's 2D
// world (100 x 100 units centred on the origin, y up), its render state and a black frame,
// and reads back what it drew. It draws on the render path VORTIQ_RENDERER names.
//
// Under sanitizers the GL test program turns leak detection off itself (Mesa leaks at exit).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct TRgba {
  uint8_t r, g, b, a;
};

class GLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();     // opens the window and its context
  static void TearDownTestSuite();  // closes them and the video subsystem
  void SetUp() override;         // world projection, render state, black frame, texture 0

  // Pixel at window coordinates (origin bottom-left).
  static TRgba PixelAt(int x, int y);
  // Pixel under a world point: x and y from -50 to 50, 6.4 x 4.8 pixels per unit.
  static TRgba WorldPixel(float x, float y);
  static std::vector<uint8_t> ReadFrame();  // 640 x 480 RGBA, bottom row first
  static bool FrameIsBlack();                // nothing drawn since the last clear

  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
};

// Colours within `tolerance` per channel (alpha ignored: the frame has no alpha channel).
::testing::AssertionResult NearColour(TRgba got, TRgba want, int tolerance = 3);
