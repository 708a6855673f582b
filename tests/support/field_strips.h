// The strips by the field's side walls that the whole-program tests cut off and look at, in
// the 640 x 480 frame of game_screens.h. A vertical line six units in from a side wall of the
// field (world x -25..45) cuts off a strip that seldom holds a ball; the tests take the side
// with no ball near it at the time.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game_screens.h"
#include "picture_files.h"
#include "screen_shot.h"

struct TSide {
  const char* name;
  float lineX, wallX;
  float Inner() const { return lineX < wallX ? lineX + 1 : lineX - 1; }
  float Outer() const { return lineX < wallX ? wallX - 1 : wallX + 1; }
};
constexpr TSide kSides[] = {{"left", -19, -25}, {"right", 39, 45}};

inline TRect Rect(float left, float top, float right, float bottom) {
  return {PixelX(left), PixelY(top), PixelX(right) - PixelX(left), PixelY(bottom) - PixelY(top)};
}
// The strip a unit in from its borders, which fade after the piece is cut off.
inline TRect Strip(const TSide& s) {
  return Rect(std::min(s.Inner(), s.Outer()), 40, std::max(s.Inner(), s.Outer()), -40);
}
// Where a ball could reach the line while it grows: the strip and twelve units beyond it.
inline TRect Reach(const TSide& s) {
  const float beyond = s.lineX < s.wallX ? s.lineX - 12 : s.lineX + 12;
  return Rect(std::min(beyond, s.Outer()), 43, std::max(beyond, s.Outer()), -43);
}
inline bool BallNear(const TShot& shot, const TSide& s) { return shot.Lit(Reach(s), 110) > 0.001; }

inline int Distance(const TRgb& a, const TRgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
// The strip's colour at a height, the mean of the pixels across it.
inline TRgb StripColour(const TShot& shot, const TSide& s, float worldY) {
  const TRect r = Strip(s);
  int sum[3] = {};
  for (int x = r.x; x < r.x + r.w; ++x) {
    const std::array<uint8_t, 3> c = shot.Colour(x, PixelY(worldY));
    for (int i = 0; i < 3; ++i) sum[i] += c[i];
  }
  return {static_cast<uint8_t>(sum[0] / r.w), static_cast<uint8_t>(sum[1] / r.w),
          static_cast<uint8_t>(sum[2] / r.w)};
}
inline std::string Text(const TRgb& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
         ")";
}
