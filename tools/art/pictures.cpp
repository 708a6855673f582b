// The pictures the player uncovers, one per round, and the default picture used when the
// picture directory is empty. Each is shown across the whole field (70 x 90 world units:
// 448 x 432 pixels at 640 x 480), so they are painted at that shape, 1024 x 988.
// All different: fractals, space, landscapes from noise, geometric art.
#include <complex>

#include "art.h"
#include "noise.h"
#include "sprites.h"

using namespace palette;

namespace {

constexpr int kW = 1024, kH = 988;

// Renders f(x, y) -> RGB (x, y in pixels) at every pixel centre, then refines the pixels
// that differ from a neighbour by more than `edge` in some channel with two more samples:
// smooth areas cost one sample, edges three.
template <class F>
Canvas Render(F&& f, float edge = 0.05f) {
  // The first pass is kept apart from the output, so the edge test compares unrefined values even
  // when the left and upper neighbours have already been refined.
  std::vector<RGB> first(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) first[size_t(y) * kW + x] = f(x + 0.5f, y + 0.5f);
  auto differs = [&](int x, int y, int nx, int ny) {
    // A neighbour outside the picture counts as equal, so border pixels are judged by the
    // neighbours they have.
    if (nx < 0 || ny < 0 || nx >= kW || ny >= kH) return false;
    const RGB a = first[size_t(y) * kW + x], b = first[size_t(ny) * kW + nx];
    return std::fabs(a.r - b.r) > edge || std::fabs(a.g - b.g) > edge ||
           std::fabs(a.b - b.b) > edge;
  };
  Canvas c(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      RGB sum = first[size_t(y) * kW + x];
      if (differs(x, y, x + 1, y) || differs(x, y, x - 1, y) || differs(x, y, x, y + 1) ||
          differs(x, y, x, y - 1)) {
        // The extra points lie opposite each other about the centre (0.5, 0.5), so the average of
        // the three is not shifted to one side.
        sum = (sum + f(x + 0.2f, y + 0.7f) + f(x + 0.8f, y + 0.3f)) * (1.f / 3);
      }
      c.At(x, y) = Opaque(sum);
    }
  }
  return c;
}

// Smooth subjects (gas, clouds) are painted at half size and scaled up.
template <class F>
Canvas RenderSoft(F&& f) {
  // The half canvas is 512 x 494. Doubling its coordinates lets f work in full picture pixels,
  // just like the functions given to Render.
  Canvas half(kW / 2, kH / 2);
  half.Each([&](float x, float y, RGBA& p) { p = Opaque(f(x * 2, y * 2)); });
  return Resized(half, kW, kH);
}

RGB Clamped(RGB c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)}; }

// Cosine palette: a + b cos(2 pi (c t + d)), per channel.
RGB Cosine(float t, RGB a, RGB b, RGB c, RGB d) {
  auto ch = [&](float A, float B, float C, float D) {
    // The channel swings between A - B and A + B, so A = 0.6 with B = 0.4 stays within 0.2 and 1.
    return A + B * std::cos(2 * kPi * (C * t + D));
  };
  return {ch(a.r, b.r, c.r, d.r), ch(a.g, b.g, c.g, d.g), ch(a.b, b.b, c.b, d.b)};
}

// Scattered stars: a faint dust of points plus a few bright ones with glow.
void Stars(Canvas& c, uint32_t seed, int count, float maxY = kH) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const float x = rng.Range(0, kW), y = rng.Range(0, maxY);
    // Cubing makes bright stars rare: half of the draws end up below 0.125. The same b then drives
    // width, glow and strength, so they grow together.
    const float b = std::pow(rng.Uniform(), 3.f);
    const RGB tint = Mix(Hex(0xaecbff), Hex(0xfff1d6), rng.Uniform());
    // A segment a hundredth of a pixel long draws a dot, yet still has a direction, which two
    // equal points would not.
    DrawPolyline(c, {x, y, x + 0.01f, y}, 0.35f + b * 1.2f, 0.6f + b * 2.5f,
                 Mix(tint, kWhite, 0.5f), tint, 0.12f + 0.5f * b, true);
  }
}

// Turns everything below row `shore` into a lake that mirrors the rows above it, broken by
// ripples and darkened.
void MirrorLake(Canvas& c, int shore, uint32_t seed) {
  for (int y = shore; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH;
      // One noise unit covers about 26 pixels across but little more than 3 down, which gives long
      // flat ripples.
      const float ripple = Noise(u * 40, v * 300, seed);
      // The first lake row, y = shore, maps to shore - 1, the row just above the water, and later
      // rows map further up. The ripple shifts this by up to about 4 rows.
      const float my = 2 * shore - y - 1 + ripple * 4,
                  mx = x + Noise(u * 25, v * 220, seed + 1) * 5;
      // The clamp to shore - 1 keeps the sampled position out of the lake rows, which this loop is
      // overwriting; without it, ripples near the shore could reflect the reflection.
      const RGBA m = c.Sample(mx + 0.5f, std::clamp(my, 0.f, float(shore - 1)) + 0.5f);
      const float fade = 0.55f + 0.2f * ripple;
      c.At(x, y) = Opaque(Clamped(RGB{m.r, m.g, m.b} * fade));
    }
  }
}

// --- fractals --------------------------------------------------------------------------

Canvas MandelbrotValley() {
  // A pixel is about 0.00001 wide here, some 170 float steps near 0.74, and the iteration
  // magnifies rounding errors. Double precision keeps neighbouring orbits apart.
  const double cx = -0.743643887, cy = 0.131825904, span = 0.0105;
  constexpr int kMaxIter = 300;
  return Render(
      [&](float x, float y) {
        // Rows count downwards while the imaginary axis points up, hence 0.5 - y / kH. The factor
        // kH / kW keeps the scale equal on both axes.
        const double re = cx + (x / kW - 0.5) * span, im = cy + (0.5 - y / kH) * span * kH / kW;
        double zr = 0, zi = 0;
        int n = 0;
        // Any limit above 4 detects escape; the larger 256 (radius 16) makes the fractional count
        // below more accurate.
        for (; n < kMaxIter && zr * zr + zi * zi < 256; ++n) {
          const double t = zr * zr - zi * zi + re;
          zi = 2 * zr * zi + im;
          zr = t;
        }
        if (n == kMaxIter) return RGB{0.01f, 0.01f, 0.03f};
        // Turns the whole step count into a continuous one, so no colour bands show. An orbit
        // leaving at |z| = 16 gives n + 1 - log2(4) = n - 1; one that just misses the limit goes
        // on to about 256 a step later and gives (n + 1) + 1 - log2(8), the same value.
        const float nu = float(n) + 1 - float(std::log2(std::log2(zr * zr + zi * zi) * 0.5));
        const RGB col = Cosine(std::sqrt(nu) * 0.22f, {0.5f, 0.5f, 0.6f}, {0.5f, 0.45f, 0.4f},
                               {1, 1, 1}, {0.05f, 0.18f, 0.32f});
        // Quick escapes fade to black, and full colour is reached at a count of 30.
        return Clamped(col * SmoothStep(2.f, 30.f, nu));
      },
      0.3f);
}

Canvas JuliaGlow() {
  const std::complex<float> k(-0.8f, 0.156f);
  return Render(
      [&](float x, float y) {
        std::complex<float> z((x / kW - 0.5f) * 2.3f, (0.5f - y / kH) * 2.3f * kH / kW);
        // Turns the starting points by 0.5 radians, which tilts the whole figure in the picture.
        z *= std::complex<float>(std::cos(0.5f), std::sin(0.5f));
        float trap = 1e9f;  // nearest approach to a circle: glowing filaments
        int n = 0;
        constexpr int kMax = 160;
        for (; n < kMax && std::norm(z) < 64; ++n) {
          z = z * z + k;
          // Works on squared lengths, so the circle has radius sqrt(0.8), about 0.89, and the loop
          // needs no square root.
          trap = std::fmin(trap, std::fabs(std::norm(z) - 0.8f));
        }
        const float glow = std::exp(-trap * 7);
        const float outer = n == kMax ? 1.f : float(n) / kMax;
        // The power below 1 lifts low counts: a point that escapes after 16 of 160 steps mixes in
        // 0.35 of the violet instead of 0.1.
        RGB col = Mix(Hex(0x05020f), kViolet * 0.8f, std::pow(outer, 0.45f));
        col = col + Mix(kCyan, kWhite, glow * glow) * (glow * 0.9f);
        if (n == kMax) col = col * 0.5f + Hex(0x2a0b4d) * 0.5f;
        return Clamped(col);
      },
      0.12f);
}

Canvas NewtonCrystal() {
  using C = std::complex<float>;
  const C roots[3] = {C(1, 0), C(-0.5f, 0.8660254f), C(-0.5f, -0.8660254f)};
  const RGB colours[3] = {kCyan, kMagenta, Hex(0xffc040)};
  return Render(
      [&](float x, float y) {
        C z((x / kW - 0.5f) * 1.6f - 0.35f, (0.5f - y / kH) * 1.6f * kH / kW + 0.2f);
        z *= C(std::cos(0.3f), std::sin(0.3f));
        constexpr float kEps = 1e-3f;  // distance at which a root counts as reached
        int n = 0, root = -1;
        float dist2 = 1;
        for (; n < 60 && root < 0; ++n) {
          const C z2 = z * z;
          const float n2 = std::norm(z2);
          // Close to zero the Newton step divides by almost nothing. n2 is |z| to the fourth
          // power, so this stops at |z| below 0.001 and leaves root at -1.
          if (n2 < 1e-12f) break;
          z -= (z2 * z - 1.f) * std::conj(z2) /
               (3.f * n2);  // (z^3 - 1) / 3z^2 without a complex divide
          // The roots are about 1.73 apart, far more than kEps, so at most one of them can match.
          for (int r = 0; r < 3; ++r) {
            const float d2 = std::norm(z - roots[r]);
            if (d2 < kEps * kEps) {
              root = r;
              // The floor keeps the logarithm below finite when z lands exactly on a root.
              dist2 = std::fmax(d2, 1e-30f);
            }
          }
        }
        // Reached by points that came too close to zero or found no root within 60 steps.
        if (root < 0) return kWhite;
        // The error squares every step, so this fraction makes the step count continuous.
        const float smooth = float(n) - std::log2(0.5f * std::log(dist2) / std::log(kEps));
        // Slow convergence happens at the basin borders: dark basins, glowing borders.
        const float glow = std::pow(Clamp01((smooth - 2.5f) / 12), 1.3f);
        return Clamped(
            Mix(colours[root] * 0.07f, Mix(colours[root], kWhite, glow * 0.7f), glow * 1.4f));
      },
      0.15f);
}

// --- space -----------------------------------------------------------------------------

Canvas Nebula() {
  Canvas c = RenderSoft([&](float x, float y) {
    const float u = x / kW * 2.2f, v = y / kH * 2.2f;
    // Big cloud shapes first, then warped filaments inside them.
    const float shape = SmoothStep(-0.15f, 0.45f, Fbm(u * 0.8f + 3, v * 0.8f, 4, 20));
    // Domain warping: these two fields displace the coordinates at which rx is read, and rx and qy
    // in turn displace f. That draws round noise blobs out into filaments. The constant offsets
    // and separate seeds keep the fields from resembling one another.
    const float qx = Fbm(u, v, 4, 21), qy = Fbm(u + 5.2f, v + 1.3f, 4, 22);
    const float rx = Fbm(u + 1.4f * qx + 1.7f, v + 1.4f * qy + 9.2f, 4, 23);
    const float f = Fbm(u * 1.6f + 1.8f * rx, v * 1.6f + 1.8f * qy, 6, 25);
    // Multiplying by shape confines the filaments to the big clouds and leaves empty sky between
    // them.
    const float d = Clamp01((0.45f + 0.8f * f) * shape);
    RGB col = Mix(Hex(0x04030c), Hex(0x5a1670), d);
    col = Mix(col, Hex(0xff6a3a), Clamp01(rx * 1.8f) * d);
    col = Mix(col, Hex(0x35c8ff), Clamp01(-qy * 2.2f) * d * 0.9f);
    col = col + Hex(0xfff0d8) * (std::pow(d, 4.f) * 0.9f);
    // The edges are given in descending order, so the ramp runs backwards: full dust at -0.3 and
    // below, none from 0.05 up.
    const float dark =
        SmoothStep(0.05f, -0.3f, Fbm(u * 2 + 3, v * 2, 5, 26)) * shape;  // dust lanes
    return Clamped(col * (1 - 0.8f * dark));
  });
  // Stars go on after the scaling up; painted inside RenderSoft they would be blurred with the
  // gas.
  Stars(c, 91, 1400);
  Rng rng(92);
  for (int i = 0; i < 6; ++i) {  // a few bright stars with spikes
    // The margin of 60 exceeds the longest spike, 46, so the spikes end inside the picture.
    const float x = rng.Range(60, kW - 60), y = rng.Range(60, kH - 60), s = rng.Range(18, 46);
    const RGB tint = Mix(Hex(0x9ec9ff), kWhite, rng.Uniform());
    DrawPolyline(c, {x - s, y, x + s, y}, 0.6f, 2.5f, kWhite, tint, 0.5f, true);
    DrawPolyline(c, {x, y - s, x, y + s}, 0.6f, 2.5f, kWhite, tint, 0.5f, true);
    DrawPolyline(c, {x, y, x + 0.01f, y}, 2.2f, 7, kWhite, tint, 0.8f, true);
  }
  return c;
}

Canvas RingedPlanet() {
  const float px = kW * 0.42f, py = kH * 0.56f, pr = kH * 0.3f;
  const float tilt = -0.35f, ringIn = 1.35f, ringOut = 2.25f, squash = 0.28f;
  Canvas stars(kW, kH);  // behind the planet and its rings
  Stars(stars, 47, 900);
  // Builds a pixel from back to front: sky and stars, the far half of the ring, the planet or its
  // halo, then the near half of the ring. Changing this order would break the way planet and ring
  // hide each other.
  return Render([&](float x, float y) {
    const float u = x / kW, v = y / kH;
    const RGBA star = stars.Sample(x, y);
    RGB col = Mix(Hex(0x02030a), Hex(0x0b0f2a), v) + RGB{star.r, star.g, star.b};
    col = col +
          Hex(0x5a2a8a) * (0.25f * std::pow(Clamp01(0.5f + 0.8f * Fbm(u * 3, v * 3, 5, 41)), 3.f));
    // Ring plane coordinates: turn by the tilt, stretch the minor axis back to a circle.
    const float dx = (x - px) / pr, dy = (y - py) / pr;
    const float rx = dx * std::cos(tilt) + dy * std::sin(tilt);
    const float ry = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / squash;
    // Distances are in planet radii. A point 0.5 from the centre along the ring's minor axis gives
    // 0.5 / 0.28 = 1.79, so it belongs to the ring although it lies over the planet.
    const float rr = std::hypot(rx, ry);
    auto ringColour = [&](float r) {
      const float band = 0.6f + 0.4f * std::sin(r * 40) * std::sin(r * 13 + 1);
      // A dark division at radius 1.8: empty within 0.02 of it, back to full strength at 0.05.
      const float gap = SmoothStep(0.02f, 0.05f, std::fabs(r - 1.8f));
      const float edge =
          SmoothStep(ringIn, ringIn + 0.05f, r) * SmoothStep(ringOut, ringOut - 0.08f, r);
      return Paint(Mix(Hex(0xc8a27a), Hex(0xf1e4cf), band) * band, edge * gap * 0.85f);
    };
    const bool farHalf = ry < 0;  // the ring's far side passes behind the planet
    const float pd = std::hypot(dx, dy);
    RGBA out = Opaque(col);
    if (farHalf && rr > ringIn && rr < ringOut) Over(out, ringColour(rr));
    if (pd < 1.0f) {
      // Height of the unit sphere above the picture plane, so (dx, dy, nz) is the surface normal.
      // The test pd < 1 keeps the root's argument positive.
      const float nz = std::sqrt(1 - pd * pd);
      // Dot product of the normal with a light direction to the upper left and towards the viewer;
      // y grows downwards, so the negative factor on dy points up.
      const float light = Clamp01(-0.55f * dx - 0.35f * dy + 0.75f * nz);
      const float lat = dy * 0.9f + dx * 0.25f;
      const float bands = Fbm(lat * 6, Fbm(dx * 2, dy * 2, 3, 44) * 0.8f, 4, 45);
      RGB surf = Mix(Hex(0x3a6fd8), Hex(0x9ee6ff), 0.5f + 0.6f * bands);
      surf =
          Mix(surf, Hex(0x1b2c7a), SmoothStep(0.2f, 0.6f, std::sin(lat * 14) * 0.5f + 0.5f) * 0.4f);
      // Shadow of the ring across the planet.
      const float sy = dy + 0.18f, srx = dx * std::cos(tilt) + sy * std::sin(tilt);
      // The same ring test as above, but with dy raised by 0.18, which puts the shadow 0.18 radii
      // higher in the picture than the ring.
      const float sry = (-dx * std::sin(tilt) + sy * std::cos(tilt)) / squash;
      const float shadowR = std::hypot(srx, sry);
      const float shadow = (shadowR > ringIn && shadowR < ringOut) ? 0.45f : 0.f;
      // The shadow takes 45% of the direct light and leaves the 0.04 of ambient light alone. The
      // blue rim follows 1 - nz, which is 0 at the disc's centre and 1 at its edge; cubing it
      // keeps the rim thin.
      RGB lit = surf * (0.04f + 1.1f * light * (1 - shadow)) +
                Hex(0x7fd4ff) * (std::pow(1 - nz, 3.f) * 0.6f);
      // (pd - 1) * pr is the distance to the planet's outline in pixels, negative inside.
      Over(out, Paint(Clamped(lit), Cover((pd - 1) * pr, 1.2f)));
    } else {
      const float halo = std::exp(-(pd - 1) * 9) * 0.5f;
      Add(out, Paint(Hex(0x4fa8ff), halo));
    }
    if (!farHalf && rr > ringIn && rr < ringOut) Over(out, ringColour(rr));
    return Clamped({out.r, out.g, out.b});
  });
}

Canvas SpiralGalaxy() {
  Canvas c = RenderSoft([&](float x, float y) {
    // Both axes are divided by the width, so the disc is not distorted by the shape of the
    // picture.
    const float dx = (x - kW * 0.5f) / (kW * 0.7f), dy = (y - kH * 0.5f) / (kW * 0.7f);
    // Tilted disc: stretch y, then polar coordinates.
    const float ex = dx * 0.94f + dy * 0.34f, ey = (-dx * 0.34f + dy * 0.94f) / 0.62f;
    const float r = std::hypot(ex, ey), a = std::atan2(ey, ex);
    // The angle minus a multiple of log(r) is constant along a logarithmic spiral, and the factor
    // 2 makes two arms. It also hides the jump of 2 pi in atan2, which becomes 4 pi inside the
    // cosine. The 0.05 keeps the logarithm finite at the centre, and cubing narrows the arms.
    const float arms = std::pow(0.5f + 0.5f * std::cos(2 * (a - 2.6f * std::log(r + 0.05f))), 3.f);
    const float n = Fbm(ex * 6, ey * 6, 6, 61);
    const float disc = std::exp(-r * 2.6f);
    const float dust = SmoothStep(0.05f, 0.5f, Fbm(ex * 9 + 2, ey * 9, 5, 62) + arms * 0.3f);
    RGB col = Hex(0x020309);
    col = col + Mix(Hex(0x4c7dff), Hex(0xd6b8ff), arms) * (disc * arms * (0.9f + 0.9f * n) * 1.3f);
    col = col + Hex(0xffd9a0) * (std::exp(-r * 11) * 1.6f + disc * 0.25f);
    // The two ramps multiply to a ring that peaks at r = 0.15 and vanishes by 0.03 inwards and 0.9
    // outwards, so dust leaves the core and the rim bright.
    col = col * (1 - 0.55f * (1 - dust) * SmoothStep(0.9f, 0.15f, r) * SmoothStep(0.03f, 0.15f, r));
    col = col + Hex(0xff7ad0) * (std::pow(Clamp01(n * 1.8f), 4.f) * arms * disc * 2.0f);
    return Clamped(col);
  });
  Stars(c, 63, 1600);
  return c;
}

// --- landscapes ------------------------------------------------------------------------

Canvas MountainSunset() {
  const float sunX = kW * 0.6f, sunY = kH * 0.36f, sunR = kH * 0.14f;
  const int shore = int(kH * 0.74f);
  constexpr int kLayers = 5, kColumns = kW * 4;
  // Ridge line of each range, far (0) to near, sampled at a quarter pixel across the picture.
  std::vector<float> ridges(size_t(kLayers) * kColumns);
  // A ridge depends on x alone, so it is worked out once here rather than at every sample. With
  // four entries per pixel, Render's samples at 0.2, 0.5 and 0.8 read entries 0, 2 and 3, which
  // lets steep slopes be smoothed.
  for (int i = 0; i < kLayers; ++i) {
    const float depth = float(i) / (kLayers - 1);
    for (int k = 0; k < kColumns; ++k) {
      const float u = (k + 0.5f) / kColumns;
      const float shape = 0.7f * Ridged(u * (1.4f + i * 0.45f) + i * 13.f, float(i), 6, 300 + i) +
                          0.3f * (0.5f + 0.5f * Noise(u * 1.1f + i, 7.f, 400 + i));
      // Heights are fractions of the picture counted downwards. Nearer ranges have a lower base
      // and taller peaks: the farthest starts at 0.47 and rises by about 0.08, the nearest starts
      // at 0.71, just above the shore at 0.74, and rises by about 0.24.
      ridges[size_t(i) * kColumns + k] =
          0.47f + depth * 0.24f - (0.08f + depth * 0.16f) * std::pow(shape, 1.4f);
    }
  }
  Canvas c = Render(
      [&](float x, float y) {
        const float u = x / kW, v = y / kH;
        RGB sky = Mix(Hex(0x160a36), Hex(0xc43d6a), SmoothStep(0.0f, 0.36f, v));
        sky = Mix(sky, Hex(0xffa050), SmoothStep(0.3f, 0.5f, v));
        const float sd = std::hypot(x - sunX, y - sunY);
        sky = sky + Hex(0xffc070) * (std::exp(-sd / (sunR * 1.6f)) * 0.55f);
        // Striped sun: bands widen towards its lower edge.
        const float below = (y - sunY) / sunR;
        const float stripe = below > 0 ? std::sin(below * (14 - below * 4) * 2.2f) : 1.f;
        // The threshold climbs from -0.2 at the sun's centre to 0.4 at its lower edge, so more of
        // the disc is cut away further down. Above the centre stripe is 1 and nothing is cut. The
        // extra pixel on sunR leaves room for the soft rim.
        if (sd < sunR + 1 && stripe > -0.2f + below * 0.6f)
          sky = Mix(sky, Mix(Hex(0xfff6c0), Hex(0xff4f6a), Clamp01((y - sunY + sunR) / (2 * sunR))),
                    Cover(sd - sunR, 1.5f));
        const int column = std::clamp(int(u * kColumns), 0, kColumns - 1);
        for (int i = kLayers - 1; i >= 0; --i) {  // the nearest range in front wins
          const float ridge = ridges[size_t(i) * kColumns + column];
          // v grows downwards, so this sample lies above the crest and a farther range or the sky
          // shows.
          if (v <= ridge) continue;
          const float depth = float(i) / (kLayers - 1);
          RGB rock = Mix(Hex(0xd86a78), Hex(0x1a0a26), std::pow(depth, 0.7f));
          rock = rock * (0.85f + 0.3f * Fbm(u * 50, v * 50, 3, 500 + i) * (0.3f + depth));
          // Haze thickens towards the foot of each range; the sun catches the crest.
          rock = Mix(rock, Mix(sky, Hex(0xff9a70), 0.5f),
                     (1 - depth * 0.8f) * 0.45f * SmoothStep(ridge, ridge + 0.15f, v));
          // The exponent is the depth below the crest in pixels over 2.5, so the light is a thin
          // line that weakens on nearer ranges.
          rock =
              rock + Hex(0xffb080) * (std::exp(-(v - ridge) * kH / 2.5f) * (0.8f - depth * 0.4f));
          return Clamped(rock);
        }
        return Clamped(sky);
      },
      0.08f);
  // Must follow the painting, since it reads finished rows. Whatever Render put below the shore is
  // overwritten.
  MirrorLake(c, shore, 600);
  return c;
}

Canvas AuroraLake() {
  constexpr float kShore = 0.64f;
  // Per column: the curtains' lower edges and ray brightness, and the mountain ridge.
  constexpr int kCurtains = 3;
  std::vector<float> edge(size_t(kCurtains) * kW), rays(size_t(kCurtains) * kW), ridge(kW);
  for (int x = 0; x < kW; ++x) {
    const float u = (x + 0.5f) / kW;
    for (int k = 0; k < kCurtains; ++k) {
      // Edges are fractions of the picture height, like v below. Curtains with a higher k hang
      // 0.07 lower on average, and the sine and the noise make them sway.
      edge[size_t(k) * kW + x] = 0.30f + 0.07f * k +
                                 0.08f * std::sin(u * (4 + k * 1.5f) + k * 2.1f) +
                                 0.05f * Fbm(u * 3, float(k), 4, 700 + k);
      rays[size_t(k) * kW + x] = 0.55f + 0.45f * Fbm(u * 70 + k * 7.f, float(k) * 3, 3, 710 + k);
    }
    // Subtracting raises the ridge, as v grows downwards. A shape of 0 leaves it at 0.63, a
    // hundredth above the shore.
    ridge[x] = kShore - 0.01f -
               0.24f * std::pow(0.65f * Ridged(u * 2.3f, 3.f, 6, 720) +
                                    0.35f * (0.5f + 0.5f * Noise(u * 1.7f, 1.f, 721)),
                                1.6f);
  }
  const RGB tints[kCurtains] = {Hex(0x2cff8a), Hex(0x64ffd0), Hex(0x9a6bff)};
  Canvas stars(kW, kH);  // behind the mountains
  Stars(stars, 731, 550, kH * 0.45f);
  Canvas c(kW, kH);
  const int shoreY = int(kShore * kH);
  // Stops at the shore: MirrorLake fills the remaining rows, so it must be given the same shoreY.
  for (int y = 0; y < shoreY; ++y) {
    for (int x = 0; x < kW; ++x) {
      const float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH;
      const RGBA star = stars.At(x, y);
      RGB col = Mix(Hex(0x01030b), Hex(0x071a2c), SmoothStep(0.f, kShore, v)) +
                RGB{star.r, star.g, star.b};
      for (int k = 0; k < kCurtains; ++k) {
        const float rise = edge[size_t(k) * kW + x] - v;  // height above the lower edge
        // From here down the body is 0 and the hem adds under 0.003 to a channel, less than one
        // step of 1/255.
        if (rise < -0.06f) continue;
        // The curtain ends sharply below its edge and fades slowly upwards: at a rise of 0.2 it
        // still has exp(-2.2), about 0.11 of its strength.
        const float body = std::exp(-std::fmax(rise, 0.f) * 11) * SmoothStep(-0.03f, 0.004f, rise);
        const float hem =
            std::exp(-std::pow(rise / 0.006f, 2.f)) + std::exp(std::fmin(rise, 0.f) * 60) * 0.25f;
        const float light = body * rays[size_t(k) * kW + x] + hem * 0.5f;
        col = col +
              Mix(tints[k], Hex(0xff4fd8), SmoothStep(0.04f, 0.22f, rise) * 0.7f) * (light * 0.8f);
      }
      if (v > ridge[x]) {  // mountains: snow above the snow line, streaked down the gullies
        const float line = kShore - 0.1f + 0.04f * Fbm(u * 30, v * 4, 4, 722) +
                           0.02f * Noise(u * 150, v * 12, 725);
        const float snow = SmoothStep(line + 0.01f, line - 0.01f, v) *
                           (0.75f + 0.25f * Noise(u * 90, v * 90, 726));
        const float crest = std::exp(-(v - ridge[x]) * kH / 3);  // the crest catches the light
        // Replaces the colour instead of adding to it, so mountains hide the stars and curtains
        // behind them.
        col = Mix(Hex(0x03070e), Hex(0x86c4bc), Clamp01(snow * 0.55f + crest * 0.35f));
      }
      c.At(x, y) = Opaque(Clamped(col));
    }
  }
  MirrorLake(c, shoreY, 723);
  return c;
}

Canvas Archipelago() {
  // Height map (below 0 is sea) and cloud cover, at half size (both are smooth), read back
  // with bilinear filtering.
  constexpr int kGw = kW / 2 + 1, kGh = kH / 2 + 1;
  std::vector<float> heightGrid(size_t(kGw) * kGh), cloudGrid(size_t(kGw) * kGh);
  for (int y = 0; y < kGh; ++y) {
    for (int x = 0; x < kGw; ++x) {
      const float u = x * 2.f / kW, v = y * 2.f / kH;
      // Shifts the coordinates of the height noise by up to about 0.35, which bends the
      // coastlines.
      const float wx = Fbm(u * 2, v * 2, 3, 801) * 0.35f,
                  wy = Fbm(u * 2 + 4, v * 2, 3, 802) * 0.35f;
      heightGrid[size_t(y) * kGw + x] = Fbm(u * 2.6f + wx, v * 2.6f + wy, 7, 803) * 1.1f - 0.02f;
      cloudGrid[size_t(y) * kGw + x] = SmoothStep(0.15f, 0.55f, Fbm(u * 3 + 10, v * 3, 6, 805));
    }
  }
  // Takes full picture pixels and halves them for the grid. The clamp lets callers ask for places
  // beyond the border, as the slope and shadow lookups do; they get the border value.
  auto at = [&](const std::vector<float>& g, int x, int y) {
    const float gx = std::clamp(x, 0, kW - 1) * 0.5f, gy = std::clamp(y, 0, kH - 1) * 0.5f;
    const int ix = std::min(int(gx), kGw - 2), iy = std::min(int(gy), kGh - 2);
    const float fx = gx - ix, fy = gy - iy;
    const float* r0 = &g[size_t(iy) * kGw + ix];
    const float* r1 = r0 + kGw;
    return Mix(Mix(r0[0], r0[1], fx), Mix(r1[0], r1[1], fx), fy);
  };
  const std::vector<float>& height = heightGrid;
  const std::vector<float>& cloud = cloudGrid;
  Canvas c(kW, kH);
  c.Each([&](float fx, float fy, RGBA& p) {
    const int x = int(fx), y = int(fy);
    const float u = fx / kW, v = fy / kH;
    const float h = at(height, x, y);
    // Hill shading from the north-west.
    const float hx = at(height, x + 1, y) - at(height, x - 1, y),
                hy = at(height, x, y + 1) - at(height, x, y - 1);
    const float shade = Clamp01(0.7f - (hx * 0.9f + hy * 0.6f) * 130);
    RGB col;
    if (h < 0) {
      const float depth = Clamp01(-h * 2.5f);
      col = Mix(Hex(0x3ff0e0), Hex(0x0a2a6b), std::pow(depth, 0.5f));
      col = Mix(col, Hex(0x041238), SmoothStep(0.5f, 1.f, depth));
      // h is negative here, so foam is strongest at the shoreline and falls to about a third at h
      // = -0.006.
      const float foam = std::exp(h * 160) * (0.6f + 0.4f * Noise(u * 300, v * 300, 804));
      col = col + kWhite * (foam * 0.6f);
    } else if (h < 0.025f) {
      col = Hex(0xf0dca0) * (0.8f + 0.4f * shade);
    } else {
      // Rescales land above the beach: h = 0.025 gives 0 and 0.475 gives 1. Snow begins at t =
      // 0.8, a height of 0.385.
      const float t = Clamp01((h - 0.025f) / 0.45f);
      col = Mix(Hex(0x2f9a3a), Hex(0x14512a), SmoothStep(0.f, 0.35f, t));
      col = Mix(col, Hex(0x7a6a58), SmoothStep(0.35f, 0.6f, t));
      col = Mix(col, Hex(0xf4f6ff), SmoothStep(0.8f, 0.88f, t));
      col = col * (0.45f + 0.9f * shade);
    }
    // Drifting clouds and, offset to the south-east, their shadows.
    const float cl = at(cloud, x, y), shadow = at(cloud, x - 20, y - 28);
    // The shadow darkens the ground first, then the cloud covers it: at cl = 1 nothing of the
    // ground is left.
    col = col * (1 - 0.35f * shadow) * (1 - cl) + kWhite * (cl * 0.9f);
    p = Opaque(Clamped(col));
  });
  return c;
}

// --- geometric art ---------------------------------------------------------------------

Canvas NeonHorizon() {
  const float horizon = kH * 0.58f;
  Canvas stars(kW, kH);  // behind the sun and the peaks
  Stars(stars, 911, 350, horizon * 0.6f);
  return Render([&](float x, float y) {
    const float u = x / kW, v = y / kH;
    if (y < horizon) {
      const RGBA star = stars.Sample(x, y);
      RGB col = Mix(Hex(0x0a0320), Hex(0x7a1a6e), SmoothStep(0.f, horizon / kH, v)) +
                RGB{star.r, star.g, star.b};
      const float sx = x - kW * 0.5f, sy = y - horizon * 0.68f, sr = kH * 0.22f;
      const float sd = std::hypot(sx, sy) - sr;
      col = col + Hex(0xff5fa0) * (std::exp(-std::fmax(sd, 0.f) / 40) * 0.45f);
      // The squared term speeds up the sine further down, so the stripes crowd together: the phase
      // advances 0.11 per pixel at the centre and 0.29 at 100 pixels below it. Above -0.2 sr the
      // value 1 leaves the disc whole.
      const float band = sy > -sr * 0.2f ? std::sin(sy * 0.11f - 1.f + sy * sy * 0.0009f) : 1.f;
      if (sd < 0 && band > -0.1f)
        col = Mix(Hex(0xffe45a), Hex(0xff2f8e), Clamp01((sy + sr) / (2 * sr)));
      // Wireframe peaks on the horizon.
      const float peak = horizon - kH * 0.12f * std::fabs(Fbm(u * 3, 0.5f, 3, 901)) * 1.8f *
                                       (0.4f + 0.6f * std::fabs(u - 0.5f) * 2);
      if (y > peak) {
        col = Hex(0x12052a);
        const float fx = std::fabs(std::fmod(u * 40, 1.f) - 0.5f);
        // Upright wires stand where u * 40 is whole, as fx is then 0.5. They brighten towards the
        // horizon, and the + 1 avoids a division by zero where a peak has no height.
        col =
            col + kCyan * (SmoothStep(0.44f, 0.5f, fx) * 0.6f * (y - peak) / (horizon - peak + 1));
        col = col + kCyan * (std::exp(-std::fabs(y - peak) / 1.5f) * 0.9f);
      }
      return Clamped(col);
    }
    // The floor grid runs to the horizon.
    const float depth = (y - horizon) / (kH - horizon);
    // Perspective: distance is the inverse of the depth down the floor. The 0.02 limits it to 50
    // at the horizon; at the bottom edge it is about 1.
    const float gz = 1 / (depth + 0.02f);
    const float gx = (u - 0.5f) * gz * 3;
    // gx stays within 75 either side of 0, so adding 100 keeps the argument of fmod positive and
    // the columns evenly spaced through the middle.
    const float lz = std::fabs(std::fmod(gz * 0.9f, 1.f) - 0.5f),
                lx = std::fabs(std::fmod(gx + 100, 1.f) - 0.5f);
    // Lines widen with distance in grid units. Near the horizon w drops below 0, so the lines melt
    // into an even glow instead of breaking up into dots.
    const float w = 0.5f - 0.035f * gz * 0.4f;
    const float grid = std::fmax(SmoothStep(w, 0.5f, lz), SmoothStep(w, 0.5f, lx));
    RGB col = Mix(Hex(0x1a0530), Hex(0x06010f), depth);
    col = col + Mix(kMagenta, kCyan, depth) * (grid * (0.3f + 0.7f * depth));
    col = col + Hex(0xff4fa0) * (std::exp(-depth * 14) * 0.6f);
    return Clamped(col);
  });
}

Canvas TumblingBlocks() {
  // Hexagons split into three rhombi of three shades: cubes seen from a corner.
  const float s = 46;  // hexagon radius in pixels
  return Render([&](float x, float y) {
    // Axial hex coordinates (pointy top).
    const float qf = (std::sqrt(3.f) / 3 * x - y / 3) / s, rf = (2.f / 3 * y) / s;
    float cx = qf, cz = rf, cy = -qf - rf;
    // Cube coordinates must add up to 0, but rounding them separately can break that. The one with
    // the largest error is rebuilt from the other two: (0.45, -0.8, 0.35) rounds to (0, -1, 0),
    // and x becomes 1.
    float rx = std::round(cx), ry = std::round(cy), rz = std::round(cz);
    const float dx = std::fabs(rx - cx), dy = std::fabs(ry - cy), dz = std::fabs(rz - cz);
    if (dx > dy && dx > dz)
      rx = -ry - rz;
    else if (dy > dz)
      ry = -rx - rz;
    else
      rz = -rx - ry;
    // The inverse of the axial conversion above: the pixel centre of the hexagon found.
    const float hx = s * std::sqrt(3.f) * (rx + rz / 2), hy = s * 1.5f * rz;
    const float lx = x - hx, ly = y - hy;
    // Which third: top (lid), left or right face.
    const float ang = std::atan2(ly, lx);
    // Angles between -150 and -30 degrees point up, since y grows downwards; that third is the
    // lid.
    int face = ang < -kPi / 6 && ang > -5 * kPi / 6 ? 0 : (lx < 0 ? 1 : 2);
    // The products are taken as int, which holds rx up to 29 either way. At this hexagon size rx
    // stays below 15; much smaller hexagons would need the casts moved inside.
    const uint32_t cell = HashInt(uint32_t(int(rx) * 73856093) ^ uint32_t(int(rz) * 19349663));
    const float u = hx / kW, v = hy / kH;
    // The colour comes from the hexagon's centre and hash, not from the pixel, so the three faces
    // of a cube share one hue.
    const RGB base = Cosine(u * 0.7f + v * 0.5f + float(cell % 5) * 0.04f, {0.45f, 0.4f, 0.6f},
                            {0.4f, 0.35f, 0.4f}, {1, 1, 1}, {0.6f, 0.75f, 0.9f});
    const float shades[3] = {1.0f, 0.62f, 0.34f};
    RGB col = base * shades[face];
    if (cell % 11 == 0) col = Mix(col, Mix(kCyan, kWhite, 0.4f) * shades[face], 0.8f);  // lit cubes
    // Thin dark edges between the faces.
    const float edgeR = std::fabs(std::hypot(lx, ly));
    // Distance in pixels to the nearest seam. The first term is the angle to the closest of the
    // three inner edges, at -150, -30 and 90 degrees, times the radius; the second is the distance
    // to the hexagon's outline, whose sides lie 0.866 s from the centre.
    const float seam = std::fmin(
        std::fabs(std::fmod(ang + kPi * 2.5f, 2 * kPi / 3) - kPi / 3) * edgeR,
        s * 0.866f - std::fmax(std::fabs(lx), std::fabs(lx) * 0.5f + std::fabs(ly) * 0.866f));
    return Clamped(col * SmoothStep(0.f, 2.5f, seam));
  });
}

Canvas StainedGlass() {
  return Render([&](float x, float y) {
    const float u = x / kW * 9, v = y / kH * 9;
    // The noise bends the horizontal coordinate before the lookup, so the borders between panes
    // are curved rather than straight.
    const Cells cells = Worley(u + Noise(u * 0.7f, v * 0.7f, 951) * 0.3f, v, 952);
    // The two nearest points are equally far on a border between cells, so the difference is 0
    // there. The result is 0 in the lead and 1 in the glass.
    const float lead = SmoothStep(0.035f, 0.075f, cells.f2 - cells.f1);
    const RGB jewel[6] = {Hex(0xd01848), Hex(0x1fa7ff), Hex(0xffb020),
                          Hex(0x2fd06a), Hex(0x8a3cff), Hex(0x10d8d0)};
    // The id belongs to the cell, so a pane has one colour throughout; neighbouring panes may
    // share one.
    RGB col = jewel[cells.id % 6];
    // Light pours from the top centre; glass has a wavy thickness.
    const float light = 0.35f + 0.85f * std::exp(-std::pow((x / kW - 0.5f) * 1.6f, 2.f) -
                                                 std::pow(y / kH * 1.1f, 2.f));
    const float glass = 0.8f + 0.35f * Fbm(u * 4, v * 4, 4, 953);
    col = Mix(col, kWhite, 0.25f * std::exp(-cells.f1 * 4)) * (light * glass);
    return Clamped(col * lead + Hex(0x08060a) * (1 - lead));
  });
}

// Default picture: an electric storm over dark clouds.
Canvas ElectricStorm() {
  // The clouds are soft enough for half size; the bolts are drawn on the scaled canvas afterwards
  // to stay sharp.
  Canvas c = RenderSoft([&](float x, float y) {
    const float u = x / kW, v = y / kH;
    const float cloud = Fbm(u * 3, v * 4, 7, 981);
    const float lit = std::exp(-std::hypot(u - 0.5f, v - 0.35f) * 2.4f);
    RGB col = Mix(Hex(0x03040a), Hex(0x1c2350), Clamp01(0.5f + cloud) * 0.7f);
    col = col + Hex(0x6a7dff) * (lit * Clamp01(0.5f + cloud * 1.4f) * 0.6f);
    return Clamped(col);
  });
  // Bolts: a trunk with branches, additive glow.
  Rng rng(982);
  std::vector<float> trunk = BoltPath(kW * 0.5f, kH * 0.22f, kW * 0.44f, kH * 0.98f, 0.12f, 983);
  DrawPolyline(c, trunk, 2.2f, 14, kWhite, Hex(0x7fa0ff), 0.9f, true);
  for (int i = 0; i < 9; ++i) {
    // The path holds x, y pairs, so k is twice a point number. Branches avoid four points at
    // either end: with 65 points the number runs from 4 to 60. The trunk must have more than 8
    // points for the remainder to work.
    const size_t k = 2 * (4 + rng.Next() % (trunk.size() / 2 - 8));
    const float x0 = trunk[k], y0 = trunk[k + 1];
    const float len = rng.Range(120, 330),
                ang = rng.Range(0.3f, 1.3f) * (rng.Uniform() < 0.5f ? 1 : -1) + kPi / 2;
    // The branch starts exactly on a trunk point, and a seed that differs with i gives it its own
    // shape.
    DrawPolyline(
        c, BoltPath(x0, y0, x0 + std::cos(ang) * len, y0 + std::sin(ang) * len, 0.15f, 990 + i),
        1.1f, 8, Mix(kCyan, kWhite, 0.6f), Hex(0x6f8cff), 0.55f, true);
  }
  for (int i = 0; i < 3; ++i) {  // far flashes inside the clouds
    const float x = rng.Range(100, kW - 100), y = rng.Range(80, kH * 0.4f);
    DrawPolyline(c, BoltPath(x, y, x + rng.Range(-200, 200), y + rng.Range(60, 160), 0.2f, 970 + i),
                 0.7f, 10, Hex(0xaac0ff), Hex(0x4050c0), 0.35f, true);
  }
  return c;
}

}  // namespace

// Lists the painters without calling them, so no picture is painted here. File name and FileKind
// are set separately; changing a picture's format means changing both.
std::vector<Asset> PictureAssets() {
  const std::string dir = "images/default/";
  return {
      {dir + "archipelago.jpg", FileKind::Jpeg, Archipelago},
      {dir + "aurora_lake.jpg", FileKind::Jpeg, AuroraLake},
      {dir + "julia_glow.jpg", FileKind::Jpeg, JuliaGlow},
      {dir + "mandelbrot_valley.jpg", FileKind::Jpeg, MandelbrotValley},
      {dir + "mountain_sunset.jpg", FileKind::Jpeg, MountainSunset},
      {dir + "nebula.jpg", FileKind::Jpeg, Nebula},
      {dir + "neon_horizon.jpg", FileKind::Jpeg, NeonHorizon},
      {dir + "newton_crystal.jpg", FileKind::Jpeg, NewtonCrystal},
      {dir + "ringed_planet.jpg", FileKind::Jpeg, RingedPlanet},
      {dir + "spiral_galaxy.jpeg", FileKind::Jpeg, SpiralGalaxy},
      {dir + "stained_glass.bmp", FileKind::Bmp, StainedGlass},
      {dir + "tumbling_blocks.tga", FileKind::Tga24Rle, TumblingBlocks},
      {"texs/default.jpg", FileKind::Jpeg, ElectricStorm},
  };
}
