// The tutorial's illustrations: small scenes of the game itself, painted with the same
// sprites the game uses. Each is made at the shape the tutorial shows it (27 units wide).
#include "art.h"
#include "noise.h"
#include "sprites.h"

using namespace palette;

namespace {

struct Rect {
  float x0, y0, x1, y1;  // pixels, top-left and bottom-right
};

// Dark backdrop with a faint glow behind the scene.
Canvas Backdrop(int w, int h) {
  Canvas c(w, h);
  c.Each([&](float x, float y, RGBA& p) {
    const float r = std::hypot(x / w - 0.5f, y / h - 0.5f);
    p = Opaque(Mix(Mix(kDeep, kBlue, 0.25f), kNight, SmoothStep(0.f, 0.75f, r)));
  });
  return c;
}

// The field: tiled floor and electric walls around it.
void DrawField(Canvas& c, Rect r) {
  const Canvas tile = PaintFieldTile(128, 100);
  const float tw = (r.x1 - r.x0) / 4, th = tw * 100 / 128;
  for (int y = int(r.y0); y < int(r.y1); ++y) {
    for (int x = int(r.x0); x < int(r.x1); ++x) {
      const RGBA t = tile.Sample((x - r.x0) / tw * tile.width, (y - r.y0) / th * tile.height, true);
      c.At(x, y) = t;
    }
  }
  DrawPolyline(c, {r.x0, r.y0, r.x1, r.y0, r.x1, r.y1, r.x0, r.y1, r.x0, r.y0}, 2.2f, 4, kWhite,
               kCyan, 0.7f);
}

void DrawWall(Canvas& c, float x0, float y0, float x1, float y1) {
  DrawPolyline(c, {x0, y0, x1, y1}, 1.8f, 4, kWhite, kCyan, 0.7f);
}

// A ball with its halo; `trail` > 0 draws fading copies behind it along (dx, dy).
void DrawBall(Canvas& c, float x, float y, float d, int colour, float dx = 0, float dy = 0,
              int trail = 0) {
  static const Canvas halo = PaintBallHalo(128);
  const Canvas ball = PaintBall(128, BallColour(colour), uint32_t(colour) + 3);
  for (int i = trail; i >= 1; --i) {
    const float k = 1 - float(i) / (trail + 1);
    Stamp(c, ball, x - dx * i, y - dy * i, d, d, 0, RGB{1, 1, 1} * (k * 0.35f), true);
  }
  Stamp(c, halo, x, y, d * 1.7f, d * 1.7f, 0, {1, 1, 1}, true);
  Stamp(c, ball, x, y, d, d);
}

// A growing split line: the chain of glowing sparks the game draws, from (x, y) to (x1, y1).
void DrawGrowingLine(Canvas& c, float x0, float y0, float x1, float y1, float spacing) {
  static const Canvas spark = PaintGlow(64, Hex(0xcfeeff), 0.2f, 4);
  const float len = std::hypot(x1 - x0, y1 - y0);
  for (float t = 0; t <= len; t += spacing) {
    const float k = t / len;
    Stamp(c, spark, Mix(x0, x1, k), Mix(y0, y1, k), spacing * 2.2f, spacing * 2.2f, 0, {1, 1, 1},
          true);
  }
}

void DrawArrowHead(Canvas& c, float x, float y, float dx, float dy, float size, RGB colour) {
  const float px = -dy, py = dx;
  DrawPolyline(c,
               {x - dx * size + px * size * 0.6f, y - dy * size + py * size * 0.6f, x, y,
                x - dx * size - px * size * 0.6f, y - dy * size - py * size * 0.6f},
               1.6f, 3, kWhite, colour, 0.7f);
}

// A revealed piece: a little sunset picture inside a glowing frame.
void DrawRevealed(Canvas& c, Rect r) {
  for (int y = int(r.y0); y < int(r.y1); ++y) {
    for (int x = int(r.x0); x < int(r.x1); ++x) {
      const float u = (x - r.x0) / (r.x1 - r.x0), v = (y - r.y0) / (r.y1 - r.y0);
      RGB col = Mix(Hex(0x2a1050), Hex(0xff8a50), SmoothStep(0.f, 0.6f, v));
      const float side = std::fmin(r.x1 - r.x0, r.y1 - r.y0);
      const float sun = std::hypot(x - Mix(r.x0, r.x1, 0.6f), y - Mix(r.y0, r.y1, 0.5f)) / side;
      col = Mix(col, Hex(0xfff0b0), Cover(sun - 0.22f, 0.01f));
      const float ridge = 0.62f - 0.12f * Ridged(u * 2.5f, 1.f, 5, 31);
      if (v > ridge) col = Mix(Hex(0x3a1640), Hex(0x12061c), SmoothStep(ridge, 1.f, v));
      c.At(x, y) = Opaque(col);
    }
  }
  DrawPolyline(c,
               {r.x0 + 2, r.y0 + 2, r.x1 - 2, r.y0 + 2, r.x1 - 2, r.y1 - 2, r.x0 + 2, r.y1 - 2,
                r.x0 + 2, r.y0 + 2},
               1.2f, 3, Mix(kCyan, kWhite, 0.6f), kCyan, 0.6f);
}

// Sparks bursting out of a point, as when a trapped ball explodes.
void DrawBurst(Canvas& c, float x, float y, float radius, uint32_t seed) {
  static const Canvas spark = PaintGlow(64, Hex(0xcfeeff), 0.2f, 4);
  Rng rng(seed);
  for (int i = 0; i < 26; ++i) {
    const float a = rng.Range(0, 2 * kPi), r = radius * std::sqrt(rng.Uniform());
    const float s = rng.Range(8, 22);
    const RGB tint = Mix(Hex(0xffe0a0), kWhite, rng.Uniform());
    DrawPolyline(c,
                 {x + std::cos(a) * r * 0.5f, y + std::sin(a) * r * 0.5f, x + std::cos(a) * r,
                  y + std::sin(a) * r},
                 0.6f, 2, tint, Hex(0xffa040), 0.4f, true);
    Stamp(c, spark, x + std::cos(a) * r, y + std::sin(a) * r, s, s, 0, tint, true);
  }
  Stamp(c, spark, x, y, radius * 1.4f, radius * 1.4f, 0, {1, 0.85f, 0.6f}, true);
}

// Page 1: the field with balls flying around and one piece already revealed.
Canvas FieldPage() {
  const int w = 512, h = 512;
  Canvas c = Backdrop(w, h);
  const Rect field = {40, 40, 472, 472};
  DrawField(c, field);
  DrawWall(c, 300, 40, 300, 472);
  DrawWall(c, 300, 250, 472, 250);
  DrawRevealed(c, {300, 40, 472, 250});
  DrawBall(c, 120, 130, 54, 0, -7, -5, 5);
  DrawBall(c, 220, 330, 44, 1, 6, -6, 5);
  DrawBall(c, 110, 400, 38, 3, -7, 3, 5);
  DrawBall(c, 400, 370, 50, 4, 5, 6, 5);
  return c;
}

// Page 2: the mouse; the left button splits vertically, the right one horizontally.
Canvas ControlsPage() {
  const int w = 512, h = 423;
  Canvas c = Backdrop(w, h);
  DrawField(c, {200, 30, 490, 393});
  // Mouse: body, two buttons, the left one lit.
  Canvas mouse(w, h);
  const float mx = 100, my = 215;
  mouse.Each([&](float x, float y, RGBA& p) {
    const float sd = SdRoundBox(x - mx, (y - my) * 0.8f, 62, 80, 56);
    const float body = Cover(sd, 1.3f);
    const float rim = std::exp(-std::pow(sd / 1.6f, 2.f));
    const bool upper = y < my - 20;
    const bool left = x < mx;
    RGB col = Mix(Hex(0x1a2446), Hex(0x0a0f22), Clamp01((y - my + 100) / 200));
    if (upper) col = left ? Mix(kCyan, kWhite, 0.2f) * 0.75f : Hex(0x2a3660);
    const float seam = std::fmin(std::fabs(x - mx), std::fabs(y - (my - 20)));
    if (upper || std::fabs(y - (my - 20)) < 2) col = col * SmoothStep(0.f, 2.f, seam);
    p = Paint(col, body);
    Over(p, Paint(Mix(kCyan, kWhite, 0.5f), rim));
  });
  OverCanvas(c, mouse);
  // Cursor in the field with a vertical line growing both ways from it.
  const float cx = 345, cy = 210;
  DrawGrowingLine(c, cx, cy, cx, 70, 10);
  DrawGrowingLine(c, cx, cy, cx, 350, 10);
  DrawArrowHead(c, cx, 55, 0, -1, 14, kCyan);
  DrawArrowHead(c, cx, 365, 0, 1, 14, kCyan);
  const Canvas dot = PaintElectricDot(64);
  Stamp(c, dot, cx, cy, 56, 56);
  DrawPolyline(c, BoltPath(mx + 10, my - 70, cx - 30, cy, 0.08f, 5), 1, 5, kWhite, kCyan, 0.5f);
  DrawBall(c, 255, 100, 40, 2);
  DrawBall(c, 440, 320, 46, 0);
  return c;
}

// Page 3: a finished wall has revealed one side; the lone ball there bursts; a horizontal
// line grows in the other side, between two balls.
Canvas SplittingPage() {
  const int w = 512, h = 434;
  Canvas c = Backdrop(w, h);
  const Rect field = {30, 30, 482, 404};
  DrawField(c, field);
  DrawRevealed(c, {30, 30, 210, 404});
  DrawWall(c, 210, 30, 210, 404);
  DrawBurst(c, 120, 250, 60, 17);
  const float ly = 215;
  DrawGrowingLine(c, 340, ly, 250, ly, 9);
  DrawGrowingLine(c, 340, ly, 430, ly, 9);
  DrawArrowHead(c, 236, ly, -1, 0, 13, kCyan);
  DrawArrowHead(c, 444, ly, 1, 0, 13, kCyan);
  Stamp(c, PaintElectricDot(64), 340, ly, 50, 50);
  DrawBall(c, 300, 110, 46, 1, 5, 4, 4);
  DrawBall(c, 400, 320, 50, 3, -5, 5, 4);
  return c;
}

// Page 4: lives and time: three hearts (one lost) above a timer dial running down.
Canvas LivesPage() {
  const int w = 512, h = 470;
  Canvas c = Backdrop(w, h);
  const Canvas heart = PaintHeart(128, 96);
  for (int i = 0; i < 3; ++i)
    Stamp(c, heart, 150 + i * 106.f, 95, 100, 75, 0,
          i == 2 ? RGB{0.25f, 0.25f, 0.3f} : RGB{1, 1, 1});
  const float cx = w * 0.5f, cy = 300, R = 118;
  Canvas dial(w, h);
  dial.Each([&](float x, float y, RGBA& p) {
    const float dx = x - cx, dy = y - cy;
    const float r = std::hypot(dx, dy);
    const float a = std::atan2(dx, -dy);  // 0 at twelve o'clock, clockwise
    const float left = a < 0 ? a + 2 * kPi : a;
    const float ring = Cover(std::fabs(r - R) - 10, 1.3f);
    const bool remaining = left > 2 * kPi * 0.3f;  // a third of the time has run out
    RGB col = remaining ? Mix(kCyan, kWhite, 0.2f) : Hex(0x1c2850);
    const float glow = remaining ? std::exp(-std::fabs(r - R) / 10) * 0.6f : 0.f;
    p = Paint(Mix(kDeep, kNight, 0.5f), Cover(r - R + 10, 1.3f) * 0.8f);
    Over(p, Paint(kCyan, Clamp01(glow)));
    Over(p, Paint(col, ring));
    // Minute ticks inside the ring.
    const float tick = std::fabs(std::remainder(a, 2 * kPi / 12)) * r;
    if (r > R - 34 && r < R - 20)
      Over(p, Paint(Mix(kCyan, kWhite, 0.5f), Cover(tick - 1.5f, 1.2f) * 0.8f));
  });
  OverCanvas(c, dial);
  DrawPolyline(c, {cx, cy, cx + 0, cy - 80}, 4, 4, kWhite, kCyan, 0.6f);
  DrawPolyline(c, {cx, cy, cx + 52, cy + 30}, 4, 4, kWhite, kCyan, 0.6f);
  DrawPolyline(c, {cx, cy, cx + 0.01f, cy}, 9, 5, kWhite, kCyan, 0.8f);
  return c;
}

}  // namespace

std::vector<Asset> TutorialAssets() {
  return {
      {"texs/p1.bmp", FileKind::Bmp, FieldPage},
      {"texs/p21.jpg", FileKind::Jpeg, ControlsPage},
      {"texs/p31.bmp", FileKind::Bmp, SplittingPage},
      {"texs/p41.tga", FileKind::Tga24Rle, LivesPage},
  };
}
