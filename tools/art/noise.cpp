/*
 * Hashes integer lattice coordinates together with a seed, and builds gradient noise, octave sums
 * and cellular distances from the results. The hash picks the corner gradients for Noise and
 * places the feature points for Worley, while Fbm and Ridged stack calls to Noise with a new seed
 * per octave. Coordinates are wrapped before hashing, so a positive period repeats the pattern.
 * Rng alone keeps state between calls.
 */
#include "noise.h"

#include <cmath>

uint32_t HashInt(uint32_t v) {
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  v ^= v >> 16;
  return v;
}

namespace {

uint32_t Hash3(int x, int y, uint32_t seed) {
  return HashInt(uint32_t(x) * 0x8DA6B343u ^ HashInt(uint32_t(y) * 0xD8163841u ^ seed));
}

// The remainder of a negative v is negative or zero, hence the second addition: Wrap(-1, 4) is (-1
// + 4) % 4 = 3.
int Wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Grad(int x, int y, uint32_t seed, float dx, float dy) {
  // 16 evenly spread directions.
  static const float dirs[16][2] = {
      {1.f, 0.f},  {0.924f, 0.383f},   {0.707f, 0.707f},   {0.383f, 0.924f},
      {0.f, 1.f},  {-0.383f, 0.924f},  {-0.707f, 0.707f},  {-0.924f, 0.383f},
      {-1.f, 0.f}, {-0.924f, -0.383f}, {-0.707f, -0.707f}, {-0.383f, -0.924f},
      {0.f, -1.f}, {0.383f, -0.924f},  {0.707f, -0.707f},  {0.924f, -0.383f}};
  const float* g = dirs[Hash3(x, y, seed) & 15];
  return g[0] * dx + g[1] * dy;
}

}  // namespace

// A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and cannot round up
// to 1.
float Hash2(int x, int y, uint32_t seed) { return float(Hash3(x, y, seed) >> 8) / 16777216.f; }

float Noise(float x, float y, uint32_t seed, int period) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const float dx = x - fx, dy = y - fy;
  const int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
  const int y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
  const float u = Fade(dx), v = Fade(dy);
  const float a = Grad(x0, y0, seed, dx, dy), b = Grad(x1, y0, seed, dx - 1, dy);
  const float c = Grad(x0, y1, seed, dx, dy - 1), d = Grad(x1, y1, seed, dx - 1, dy - 1);
  const float top = a + (b - a) * u, bottom = c + (d - c) * u;
  return (top + (bottom - top) * v) * 1.41f;
}

float Fbm(float x, float y, int octaves, uint32_t seed, float gain, int period) {
  float sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(x, y, seed + uint32_t(i) * 7919u, period);
    norm += amp;
    amp *= gain;
    x *= 2;
    y *= 2;
    // The period doubles with the coordinates, so the octaves still repeat together over the
    // caller's period.
    period *= 2;
  }
  return sum / norm;
}

float Ridged(float x, float y, int octaves, uint32_t seed, float gain) {
  float sum = 0, amp = 1, norm = 0, weight = 1;
  for (int i = 0; i < octaves; ++i) {
    float n = 1 - std::fabs(Noise(x, y, seed + uint32_t(i) * 104729u));
    // The weight comes from the octave before: fine detail gathers on crests and fades in valleys.
    n *= n * weight;
    weight = std::fmin(1.f, n * 2);
    sum += amp * n;
    norm += amp;
    amp *= gain;
    // Turn each octave a little so the crests do not line up with the lattice.
    const float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
    // The matrix rows have length 2 (1.6² + 1.2² = 4), so the turn also doubles the frequency.
    x = nx;
    y = ny;
  }
  return sum / norm;
}

Cells Worley(float x, float y, uint32_t seed, int period) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  Cells best{1e9f, 1e9f, 0, 0, 0};
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) {
      const int cx = ix + ox, cy = iy + oy;
      const int wx = Wrap(cx, period), wy = Wrap(cy, period);
      // The hash uses the wrapped cell but the position the unwrapped one, which keeps distances
      // right across the seam.
      const float px = float(cx) + Hash2(wx, wy, seed);
      const float py = float(cy) + Hash2(wx, wy, seed ^ 0xA511E9B3u);
      const float d = std::hypot(px - x, py - y);
      if (d < best.f1) {
        best.f2 = best.f1;
        best.f1 = d;
        best.id = Hash3(wx, wy, seed ^ 0x63D83595u);
        best.cx = px;
        best.cy = py;
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  }
  return best;
}

uint32_t Rng::Next() {
  // The low bits of such a generator repeat quickly, so the output is taken from the high half.
  state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
  return HashInt(uint32_t(state_ >> 32));
}
