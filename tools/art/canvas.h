// Float canvas the baker paints on, plus the small geometry kit its painters share.
//
// Pixels are premultiplied RGBA floats, top row first, so layers compose with plain sums
// (Over, Add) and blurring does not darken edges. ToImage turns a canvas into 8-bit straight
// alpha for the writers: it clamps, dithers away banding in dark gradients, and gives fully
// transparent pixels the colour of their surroundings, so bilinear filtering in the game never
// pulls a dark fringe into the edge of a sprite.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "image_write.h"

constexpr float kPi = 3.14159265358979f;

struct RGBA {
  float r = 0, g = 0, b = 0, a = 0;
};

struct RGB {
  float r = 0, g = 0, b = 0;
};

inline RGB operator*(RGB c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline RGB operator+(RGB a, RGB b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline RGB operator*(RGB a, RGB b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline RGBA operator*(RGBA c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
inline RGBA operator+(RGBA a, RGBA b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Hex colour 0xRRGGBB.
inline RGB Hex(unsigned v) {
  return {float((v >> 16) & 255) / 255.f, float((v >> 8) & 255) / 255.f, float(v & 255) / 255.f};
}
// Straight colour at an opacity, premultiplied.
inline RGBA Paint(RGB c, float alpha) { return {c.r * alpha, c.g * alpha, c.b * alpha, alpha}; }
inline RGBA Opaque(RGB c) { return {c.r, c.g, c.b, 1}; }

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline RGB Mix(RGB a, RGB b, float t) { return a * (1 - t) + b * t; }
inline float SmoothStep(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Coverage of a shape from its signed distance (negative inside), antialiased over `aa`.
inline float Cover(float sd, float aa) { return Clamp01(0.5f - sd / aa); }

// Signed distances, in whatever units the caller measures in.
float SdSegment(float px, float py, float ax, float ay, float bx, float by);
float SdRoundBox(float px, float py, float halfW, float halfH, float radius);  // centred at 0
inline float SdCircle(float px, float py, float radius) { return std::hypot(px, py) - radius; }

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<RGBA> px;

  Canvas() = default;
  Canvas(int w, int h, RGBA fill = {}) : width(w), height(h), px(size_t(w) * h, fill) {}
  RGBA& At(int x, int y) { return px[size_t(y) * width + x]; }
  const RGBA& At(int x, int y) const { return px[size_t(y) * width + x]; }
  // Bilinear sample at pixel coordinates (centres at +0.5); wraps when `wrap`, else clamps.
  RGBA Sample(float x, float y, bool wrap = false) const;

  // Calls f(x, y, pixel) for every pixel, x and y being the pixel centre in pixels.
  template <class F>
  void Each(F&& f) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) f(x + 0.5f, y + 0.5f, At(x, y));
  }
};

inline void Over(RGBA& dst, RGBA src) {
  const float k = 1 - src.a;
  dst = {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
}
inline void Add(RGBA& dst, RGBA src) { dst = dst + src; }

void OverCanvas(Canvas& dst, const Canvas& src);
// Fades the picture out towards its border over `margin` pixels, so a glow never ends in a
// hard edge where the quad ends.
void FadeBorder(Canvas& c, float margin);
// Gaussian-like blur (three box passes) of the given radius in pixels; `wrap` keeps tiles seamless.
void Blur(Canvas& c, float radius, bool wrap = false);
// Draws `src` scaled into the rectangle centred at (cx, cy) of size w x h (dst pixels), turned
// by `angleDeg`, tinted, composed over (or added to) dst.
void Stamp(Canvas& dst, const Canvas& src, float cx, float cy, float w, float h, float angleDeg = 0,
           RGB tint = {1, 1, 1}, bool additive = false);
// Same picture at another size (area-averaged when shrinking).
Canvas Resized(const Canvas& src, int w, int h);

// A line through the points (x0, y0, x1, y1, ...), in pixels: a solid core of half-width `half`
// in `core`, inside a glow of `glow` that falls off over `reach` pixels with peak `strength`.
// Joints are seamless (one distance field for the whole line). Additive or composed over.
void DrawPolyline(Canvas& c, const std::vector<float>& pts, float half, float reach, RGB core,
                  RGB glow, float strength, bool additive = false);

Image ToImage(const Canvas& c, int channels);
