// Painters shared by the game's textures and the tutorial's illustrations, so the pictures of
// the game in the tutorial look like the game itself. Sizes are in pixels.
#pragma once

#include <string>

#include "canvas.h"

// The look: near-black blue, electric cyan and blue, violet, hot white.
namespace palette {
inline const RGB kNight = Hex(0x03050c);
inline const RGB kDeep = Hex(0x0a1430);
inline const RGB kCyan = Hex(0x2ee6ff);
inline const RGB kBlue = Hex(0x2f6bff);
inline const RGB kViolet = Hex(0x8f4dff);
inline const RGB kMagenta = Hex(0xff3ccf);
inline const RGB kWhite = {1, 1, 1};
}  // namespace palette

// The five ball colours, ball0 to ball4.
RGB BallColour(int index);
// A glossy sphere with a swirl inside (so its spin shows), transparent outside.
Canvas PaintBall(int size, RGB colour, uint32_t seed);
// The halo drawn additively around every ball: a soft ring of light on black.
Canvas PaintBallHalo(int size);
// Round additive glow: white-hot core of relative radius `core`, then falling off to black
// at the edge. `rays` > 0 adds that many soft star rays; `gain` scales the light (sprites
// that pile up by the hundred stay coloured instead of adding up to white). Opaque black
// background.
Canvas PaintGlow(int size, RGB colour, float core, int rays = 0, float gain = 1);
// The on-field cursor: an electric dot with a ring and crackling sparks.
Canvas PaintElectricDot(int size);
// A wall: bright core line with a glow across, faint current along; vertical when tall.
Canvas PaintWall(int width, int height);
// A dark glass plate with a glowing rim; `radius` and `rim` in pixels, `opacity` of the glass.
Canvas PaintPlate(int width, int height, float radius, float rim, RGB rimColour, float opacity);
// A field tile: dark, with grid lines on its edges; repeats seamlessly.
Canvas PaintFieldTile(int width, int height);
// A heart that fills the image (the panel's life icon).
Canvas PaintHeart(int width, int height);
// Words in the stroke alphabet, chrome and neon, centred on `centreX` with the baseline at
// `baseline` (pixels); `textHeight` is the cap height in pixels, `gap` the letter spacing in
// glyph units (a glyph is 6 units high). The glow of `glowColour` is drawn under the letters.
struct TitleStyle {
  RGB top, bottom, glow;
  float glowStrength = 0.75f;
  float weight = 0.55f;  // stroke half-width in glyph units
};
void DrawTitle(Canvas& c, const std::string& text, float centreX, float baseline, float textHeight,
               float gap, const TitleStyle& style);
// Width in pixels that DrawTitle's letters take (stroke centres, end to end).
float TitleWidth(const std::string& text, float textHeight, float gap);

// A lightning path from (x0, y0) to (x1, y1): midpoint displacement, `jitter` as a share of
// the length. Points as DrawPolyline takes them.
std::vector<float> BoltPath(float x0, float y0, float x1, float y1, float jitter, uint32_t seed);
