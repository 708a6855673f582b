// The strips by the field's side walls that the whole-program tests cut off and look at, in
// the 640 x 480 frame of game_screens.h. A vertical line six units in from a side wall of the
// field (world x -25..45) cuts off a strip that seldom holds a ball; the tests take the side
// with no ball near it at the time.
#pragma once

#include <algorithm>

#include "game_screens.h"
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
