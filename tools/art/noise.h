// Deterministic noise and random numbers for the painters. Every function is pure: the same
// arguments give the same value on every machine and in every thread, so the baked files are
// the same from build to build. A `period` > 0 makes a noise repeat every `period` units, for
// textures that the game tiles.
#pragma once

#include <cstdint>

uint32_t HashInt(uint32_t v);
float Hash2(int x, int y, uint32_t seed);  // [0, 1)

// Gradient noise in about [-1, 1], zero at lattice points.
float Noise(float x, float y, uint32_t seed, int period = 0);
// Sum of `octaves` noises, each at twice the frequency and `gain` times the amplitude of the
// one before; normalised to about [-1, 1].
float Fbm(float x, float y, int octaves, uint32_t seed, float gain = 0.5f, int period = 0);
// Ridged multifractal in [0, 1]: sharp crests where the noise crosses zero (mountains, veins).
float Ridged(float x, float y, int octaves, uint32_t seed, float gain = 0.5f);

// Cellular noise: distances to the nearest and second nearest feature point (one per unit
// cell) and the nearest point's cell hash.
struct Cells {
  float f1, f2;
  uint32_t id;
  float cx, cy;  // the nearest feature point
};
Cells Worley(float x, float y, uint32_t seed, int period = 0);

// Small deterministic generator for placing things (stars, sparks, layouts).
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next();
  float Uniform() { return float(Next() >> 8) / 16777216.f; }  // [0, 1)
  float Range(float a, float b) { return a + (b - a) * Uniform(); }

 private:
  uint64_t state_;
};
