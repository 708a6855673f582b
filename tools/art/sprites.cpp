/*
 * Paints sprites and lettering from formulas: a painter creates a canvas and hands Each a lambda
 * that works out pixels from their coordinates. Shapes come from a distance or radius that Cover
 * turns into soft-edged alpha, and glows are exponential falloffs of such distances. Layered
 * painters assign the backmost layer with Paint and add the others with Over, so call order
 * decides what lies in front. DrawTitle instead blends into a canvas its caller owns, and BoltPath
 * only returns points. Random details come from fixed or passed seeds, so they repeat from run to
 * run.
 */
#include "sprites.h"

#include "letters.h"
#include "noise.h"

using namespace palette;

namespace {

struct V3 {
  float x, y, z;
};
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Needs a vector of non-zero length, since a zero one would turn into NaNs.
V3 Normalised(V3 v) {
  const float l = std::sqrt(Dot(v, v));
  return {v.x / l, v.y / l, v.z / l};
}

RGB Clamped(RGB c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)}; }

}  // namespace

// The index wraps, so 5 gives the first colour again; it must not be negative, because the
// remainder would be negative too.
RGB BallColour(int index) {
  static const RGB colours[5] = {Hex(0xff2d55), Hex(0x22d3ff), Hex(0x3dff6e), Hex(0xffc21a),
                                 Hex(0xb45cff)};
  return colours[index % 5];
}

// Treats the disc as the front half of a sphere: the offset from the centre gives a surface
// normal, and the light terms computed from it are summed and clamped once at the end. The size
// must exceed 5 for the radius to be positive.
Canvas PaintBall(int size, RGB colour, uint32_t seed) {
  Canvas c(size, size);
  // Two pixels clear of the edge: the game samples with wrap-around, so a border pixel
  // would bleed into the opposite side.
  const float R = size * 0.5f - 2.5f, cx = size * 0.5f, cy = size * 0.5f;
  const V3 light = Normalised({-0.45f, 0.6f, 0.66f});
  const RGB pale = Mix(colour, kWhite, 0.45f);
  const RGB deep = colour * 0.22f;
  // 628 hundredths is about one full turn in radians, so the seed picks where in their cycle the
  // swirl arms start.
  const float phase = float(HashInt(seed) % 628) / 100.f;
  c.Each([&](float x, float y, RGBA& p) {
    // Rows count downwards, so v is flipped to make up positive, as the light vector expects.
    const float u = (x - cx) / R, v = (cy - y) / R;
    const float r = std::hypot(u, v);
    const float cover = Cover((r - 1) * R, 1.2f);
    if (cover <= 0) return;
    // The soft edge reaches slightly past r = 1, where the square root below would get a negative
    // argument.
    const float rr = std::fmin(r, 0.999f);
    const float nz = std::sqrt(1 - rr * rr);
    // Scaling by rr / r gives the flat part length rr, which together with nz makes a unit normal.
    // The lower bound avoids 0 / 0 at the exact centre.
    const V3 n = {u * rr / std::fmax(r, 1e-6f), v * rr / std::fmax(r, 1e-6f), nz};
    const float diffuse = std::fmax(0.f, Dot(n, light));
    // Reflection of the light about the normal, seen straight on.
    const float reflZ = 2 * Dot(n, light) * n.z - light.z;
    // A tight highlight plus a broad sheen: at reflZ = 0.9 the 60th power is about 0.002, while
    // the 7th is still 0.48.
    const float glint = std::pow(std::fmax(0.f, reflZ), 60.f) * 0.95f +
                       std::pow(std::fmax(0.f, reflZ), 7.f) * 0.18f;
    // Two luminous arms curling round the centre: they turn with the ball.
    const float phi = std::atan2(v, u);
    // The factor 3 gives three peaks per turn and, being whole, hides the jump of atan2 at half a
    // turn. The rr term shifts the peaks with radius, bending them into spirals, and the 12th
    // power thins them.
    const float arm = std::pow(0.5f + 0.5f * std::sin(3 * phi - 7.5f * rr * rr + phase), 12.f);
    const float swirl = arm * SmoothStep(0.95f, 0.25f, rr) * 0.55f;
    const float rim = std::pow(1 - nz, 3.f);
    RGB col = Mix(deep, colour, 0.25f + 0.85f * diffuse);
    col = col + pale * swirl + Mix(colour, kWhite, 0.25f) * (rim * 0.75f);
    col = col + colour * (0.25f * std::fmax(0.f, -n.y) * (1 - nz));  // bounce light from below
    col = col + kWhite * glint;
    p = Paint(Clamped(col), cover);
  });
  return c;
}

Canvas PaintBallHalo(int size) {
  // Black adds nothing in additive drawing, so the pixels skipped beyond the circle leave no
  // trace.
  Canvas c(size, size, {0, 0, 0, 1});
  const RGB tint = Hex(0x8fb8ff);
  c.Each([&](float x, float y, RGBA& p) {
    const float r = std::hypot(x - size * 0.5f, y - size * 0.5f) / (size * 0.5f);
    if (r >= 1) return;
    // Full strength up to r = 0.4, then a bell-shaped fall, about 0.37 at r = 0.7; the SmoothStep
    // brings it to zero at the rim so no edge shows.
    const float g =
        std::exp(-std::pow(std::fmax(r - 0.4f, 0.f) / 0.3f, 2.f)) * SmoothStep(1.f, 0.75f, r);
    p = Opaque(tint * (g * 0.8f));
  });
  return c;
}

// `core` must not be zero, as the radius is divided by it.
Canvas PaintGlow(int size, RGB colour, float core, int rays, float gain) {
  Canvas c(size, size, {0, 0, 0, 1});
  const float R = size * 0.5f;
  c.Each([&](float x, float y, RGBA& p) {
    const float dx = (x - R) / R, dy = (y - R) / R;
    const float r = std::hypot(dx, dy);
    if (r >= 1) return;
    const float edge = (1 - r) * (1 - r);
    float glow = edge * std::exp(-2.2f * r);
    const float hot = std::exp(-(r / core) * (r / core));
    if (rays > 0) {
      const float a = std::atan2(dy, dx);
      // The absolute cosine peaks `rays` times per turn: 4 rays point at 0, 90, 180 and 270
      // degrees.
      glow += std::pow(std::fabs(std::cos(a * rays * 0.5f)), 60.f) * edge * edge * 0.8f;
    }
    const RGB col = Clamped(colour * glow + Mix(colour, kWhite, 0.7f) * hot);
    // Gain comes after the clamp so that it dims the white core too: 0.45 limits every channel to
    // 0.45.
    p = Opaque(col * gain);
  });
  return c;
}

Canvas PaintElectricDot(int size) {
  Canvas c(size, size);
  const float R = size * 0.5f;
  // Jagged sparks: random walks outwards from the ring.
  struct Bolt {
    // Alternating x and y in canvas pixels, from the ring outwards.
    std::vector<float> pts;
  };
  std::vector<Bolt> bolts;
  Rng rng(77);
  for (int i = 0; i < 6; ++i) {
    Bolt b;
    // Each bolt starts within 18 degrees of its own 60-degree step, so neighbours start at least
    // 24 degrees apart.
    const float a = (i + rng.Range(-0.3f, 0.3f)) * 2 * kPi / 6;
    const float len = rng.Range(0.62f, 0.9f);
    for (int k = 0; k <= 4; ++k) {
      const float r = Mix(0.32f, len, k / 4.f);
      const float wob = k == 0 ? 0 : rng.Range(-0.22f, 0.22f);
      b.pts.push_back(R + R * r * std::cos(a + wob));
      b.pts.push_back(R + R * r * std::sin(a + wob));
    }
    bolts.push_back(b);
  }
  c.Each([&](float x, float y, RGBA& p) {
    const float r = std::hypot(x - R, y - R) / R;
    float boltD = 1e9f;
    // Consecutive points share a segment, so the five points of a bolt give four segments; the
    // nearest one over all bolts counts.
    for (const Bolt& b : bolts)
      for (size_t i = 0; i + 3 < b.pts.size(); i += 2)
        boltD =
            std::fmin(boltD, SdSegment(x, y, b.pts[i], b.pts[i + 1], b.pts[i + 2], b.pts[i + 3]));
    const float px = size / 64.f;  // strokes scale with the sprite
    const float halo = std::exp(-r * 4.5f) * 0.9f * SmoothStep(1.f, 0.7f, r);
    const float ring = std::exp(-std::pow((r - 0.42f) / 0.035f, 2.f)) * 0.9f;
    const float bolt = std::exp(-std::pow(boltD / (1.1f * px), 2.f)) * SmoothStep(0.95f, 0.6f, r);
    const float boltGlow = std::exp(-boltD / (3.5f * px)) * 0.35f * SmoothStep(0.95f, 0.5f, r);
    const float core = Cover((r - 0.17f) * R, 1.2f);
    p = {};
    Over(p, Paint(kBlue, Clamp01(halo * 0.8f)));
    Over(p, Paint(kCyan, Clamp01(ring + boltGlow)));
    Over(p, Paint(Mix(kCyan, kWhite, 0.6f), Clamp01(bolt)));
    Over(p, Paint(kWhite, core));
  });
  return c;
}

Canvas PaintWall(int width, int height) {
  Canvas c(width, height);
  const bool vertical = height >= width;
  const float across = vertical ? float(width) : float(height);
  const float along = vertical ? float(height) : float(width);
  c.Each([&](float x, float y, RGBA& p) {
    const float a = ((vertical ? x : y) / across) * 2 - 1;  // -1 .. 1 across the wall
    const float s = (vertical ? y : x) / along;
    // A slow flicker of current along the wall (low frequency: the quad stretches it).
    const float current = 0.85f + 0.25f * Noise(s * 6, 0.5f, 901) + 0.1f * Noise(s * 23, 4.5f, 902);
    const float edge = SmoothStep(1.f, 0.55f, std::fabs(a));
    const float glow = std::exp(-std::pow(a / 0.55f, 2.f)) * edge * current;
    const float core = std::exp(-std::pow(a / 0.16f, 2.f));
    p = Paint(kDeep, edge * 0.85f);
    Over(p, Paint(kBlue, Clamp01(glow * 0.9f)));
    // Needs no edge factor: at a = 1 this falloff is already below 0.0001, unlike the wider blue
    // glow.
    Over(p, Paint(kCyan, Clamp01(std::exp(-std::pow(a / 0.32f, 2.f)) * current)));
    Over(p, Paint(kWhite, Clamp01(core)));
  });
  return c;
}

// The plate is inset by 2.5 times `rim` on each side: rim 3 in a 512 x 258 image leaves a plate of
// 497 x 243. `rim` must be positive, and `opacity` affects the glass but not the rim.
Canvas PaintPlate(int width, int height, float radius, float rim, RGB rimColour, float opacity) {
  Canvas c(width, height);
  const float hw = width * 0.5f, hh = height * 0.5f;
  const float glowReach = rim * 2.5f;  // room left for the outer glow
  c.Each([&](float x, float y, RGBA& p) {
    const float px = x - hw, py = y - hh;
    const float sd = SdRoundBox(px, py, hw - glowReach, hh - glowReach, radius);
    const float inside = Cover(sd, 1.2f);
    // Glass: dark blue, lighter towards the top, with a soft sheen band.
    const float t = y / height;
    RGB glass = Mix(Mix(kDeep, kBlue, 0.12f), kNight, t);
    glass = glass + kCyan * (0.06f * std::exp(-std::pow((t - 0.08f) / 0.06f, 2.f)));
    p = Paint(glass, inside * opacity);
    // Rim: a bright line on the edge, its glow inwards and outwards, brighter at the corners.
    const float cornerX = SmoothStep(hw - glowReach - radius * 3, hw - glowReach, std::fabs(px));
    const float cornerY = SmoothStep(hh - glowReach - radius * 3, hh - glowReach, std::fabs(py));
    // Halfway along a side one corner term is 1 and the other 0, giving 0.73; where both reach 1
    // the accent is 1.
    const float accent = 0.55f + 0.45f * std::fmax(cornerX * 0.6f + cornerY * 0.6f - 0.2f, 0.f);
    const float line = std::exp(-std::pow(sd / (rim * 0.45f), 2.f));
    const float glow = std::exp(-std::fabs(sd) / rim) * 0.45f;
    Over(p, Paint(rimColour, Clamp01((glow + line * 0.7f) * accent)));
    Over(p, Paint(kWhite, Clamp01(line * accent * 0.55f)));
  });
  // At the middle of an image side the glow still has about 8% of its peak, which would show as a
  // cut.
  FadeBorder(c, glowReach);
  return c;
}

Canvas PaintFieldTile(int width, int height) {
  Canvas c(width, height);
  c.Each([&](float x, float y, RGBA& p) {
    const float u = x / width, v = y / height;
    // Periodic noise keeps the tile seamless.
    const float n = Fbm(u * 4, v * 4, 4, 555, 0.5f, 4);
    RGB col = Mix(kNight, Mix(kNight, kDeep, 0.9f), 0.5f + 0.5f * n);
    // Distances to the nearest edges: each tile paints half of a grid line and a quarter of a
    // corner node, and its neighbours complete them.
    const float ex = std::fmin(x, width - x), ey = std::fmin(y, height - y);
    const float grid = std::exp(-std::pow(std::fmin(ex, ey) / 0.9f, 2.f));
    const float fine = std::exp(-std::pow(
        std::fmin(std::fabs(x - width * 0.5f), std::fabs(y - height * 0.5f)) / 0.6f, 2.f));
    const float node = std::exp(-(ex * ex + ey * ey) / 6.f);
    col = col + kBlue * (grid * 0.22f + fine * 0.06f) + kCyan * (node * 0.35f);
    p = Opaque(Clamped(col));
  });
  return c;
}

Canvas PaintHeart(int width, int height) {
  Canvas c(width, height);
  const float s = height * 0.42f;  // heart half-height in pixels
  const float cx = width * 0.5f, cy = height * 0.52f;
  // Implicit heart curve, negative inside: at (cx, cy) u = 0 and v = 0.1, so a = -0.99 and its
  // cube is negative.
  auto inside = [&](float x, float y) {
    const float u = (x - cx) / s * 1.05f, v = (cy - y) / s * 1.1f + 0.1f;
    const float a = u * u + v * v - 1;
    return a * a * a - u * u * v * v * v <= 0;
  };
  // The curve gives no pixel distance for Cover, so edges are smoothed by counting 4 x 4 samples:
  // 8 hits make alpha 0.5.
  Canvas shape(width, height);
  shape.Each([&](float x, float y, RGBA& p) {
    int hits = 0;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) hits += inside(x - 0.375f + i * 0.25f, y - 0.375f + j * 0.25f);
    p.a = hits / 16.f;
  });
  Canvas glow = shape;
  Blur(glow, height * 0.12f);
  c.Each([&](float x, float y, RGBA& p) {
    const int ix = int(x), iy = int(y);
    const float a = shape.At(ix, iy).a;
    const float t = (y - (cy - s)) / (2 * s);
    RGB col = Mix(Hex(0xff5a8a), Hex(0xb0103f), Clamp01(t));
    // Glossy highlight on the upper left lobe.
    const float hx = (x - (cx - s * 0.45f)) / (s * 0.35f),
                hy = (y - (cy - s * 0.45f)) / (s * 0.22f);
    col = col + kWhite * (0.6f * std::exp(-(hx * hx + hy * hy)));
    p = Paint(Hex(0xff2d6f), Clamp01(glow.At(ix, iy).a * 1.4f) * 0.8f);
    Over(p, Paint(Clamped(col), a));
  });
  FadeBorder(c, height * 0.08f);
  return c;
}

// Must use the same scale as DrawTitle, or items placed beside a title drift from its letters.
float TitleWidth(const std::string& text, float textHeight, float gap) {
  return LayoutStrokeText(text, gap).width * textHeight / 6;
}

void DrawTitle(Canvas& c, const std::string& text, float centreX, float baseline, float textHeight,
               float gap, const TitleStyle& style) {
  const StrokeText layout = LayoutStrokeText(text, gap);
  const float scale = textHeight / 6;  // pixels per glyph unit
  const float half = style.weight;
  const float x0 = centreX - layout.width * scale * 0.5f;
  const float glowReach = textHeight * 0.16f;
  // At five times glowReach the glow is under 1%, so the edge of the box stays invisible.
  const float pad = glowReach * 5 + half * scale;
  const int xa = std::max(0, int(x0 - pad)),
            xb = std::min(c.width, int(x0 + layout.width * scale + pad));
  const int ya = std::max(0, int(baseline - textHeight - pad)),
            yb = std::min(c.height, int(baseline + pad));
  for (int iy = ya; iy < yb; ++iy) {
    for (int ix = xa; ix < xb; ++ix) {
      const float x = ix + 0.5f, y = iy + 0.5f;
      const float gx = (x - x0) / scale, gy = (baseline - y) / scale;
      const float dist = StrokeDistance(layout, gx, gy);
      const float sd = (dist - half) * scale;  // pixels, negative inside the stroke
      const float fill = Cover(sd, 1.3f);
      RGBA& p = c.At(ix, iy);
      Over(p, Paint(style.glow,
                    Clamp01(std::exp(-std::fmax(sd, 0.f) / glowReach) * style.glowStrength)));
      if (fill <= 0) continue;
      // Chrome: light from the top, a sharp horizon under the middle, light again below.
      const float t = Clamp01(gy / 6);
      const RGB upper =
          Mix(Mix(style.top, style.bottom, 0.5f), style.top, Clamp01((t - 0.45f) / 0.55f));
      const RGB lower = Mix(style.bottom, Mix(style.bottom, kWhite, 0.3f), Clamp01(t / 0.45f));
      // The switch spans 6% of the letter height, about 7 pixels at height 124, so it reads as a
      // hard line.
      RGB col = Mix(lower, upper, SmoothStep(0.42f, 0.48f, t));
      const float ridge = std::exp(-std::pow(dist / (half * 0.45f), 2.f));
      col = Clamped(col + kWhite * (ridge * 0.35f));
      // The outline is 0.16 glyph units wide but at least 1.2 pixels, which takes over below a
      // text height of 45.
      const float rimT = SmoothStep(-std::fmax(1.2f, scale * 0.16f), 0.f, sd);  // neon outline
      col = Mix(col, Mix(style.glow, kWhite, 0.5f), rimT * 0.8f);
      Over(p, Paint(col, fill));
    }
  }
}

// Six passes each double the segments, from 1 to 64, giving 65 points; the two ends never move.
std::vector<float> BoltPath(float x0, float y0, float x1, float y1, float jitter, uint32_t seed) {
  Rng rng(seed);
  std::vector<float> pts = {x0, y0, x1, y1};
  float amp = jitter * std::hypot(x1 - x0, y1 - y0);
  for (int level = 0; level < 6; ++level) {
    std::vector<float> next;
    for (size_t i = 0; i + 3 < pts.size(); i += 2) {
      const float ax = pts[i], ay = pts[i + 1], bx = pts[i + 2], by = pts[i + 3];
      const float len = std::hypot(bx - ax, by - ay) + 1e-6f;
      const float off = rng.Range(-amp, amp);
      // Adds the start and the midpoint, pushed sideways by `off`. The end is left to the next
      // segment, which starts there, and the last point is added after the loop.
      next.insert(next.end(), {ax, ay, (ax + bx) * 0.5f - (by - ay) / len * off,
                               (ay + by) * 0.5f + (bx - ax) / len * off});
    }
    next.insert(next.end(), {pts[pts.size() - 2], pts.back()});
    pts.swap(next);
    amp *= 0.55f;
  }
  return pts;
}
