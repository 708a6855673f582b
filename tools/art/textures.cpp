// The textures of the texture list (and the loading screen's own two images). Each is made
// at the aspect it is drawn at in the game, so nothing looks squeezed; the comment by each
// says where it appears.
#include <functional>

#include "art.h"
#include "noise.h"
#include "sprites.h"

using namespace palette;

namespace {

const TitleStyle kChrome = {Hex(0xe8fbff), Hex(0x1d7cff), kCyan, 0.75f, 0.55f};

// Menu backdrop (all menu screens, 100 x 66.7 world units: 2 : 1). Deep space over a grid
// floor; brightest behind the emblem and logo on the left, quiet behind the menu texts.
Canvas MenuBackdrop() {
  const int w = 1024, h = 512;
  Canvas c(w, h);
  Rng rng(4242);
  c.Each([&](float x, float y, RGBA& p) {
    const float u = x / w, v = y / h;
    RGB col = Mix(kNight, Mix(kNight, kDeep, 0.7f), v);
    // Gas: domain-warped noise, violet and blue.
    const float wx = Fbm(u * 3, v * 1.5f, 4, 11) * 0.6f,
                wy = Fbm(u * 3 + 5, v * 1.5f, 4, 12) * 0.6f;
    const float gas = Clamp01(0.5f + 0.7f * Fbm(u * 4 + wx, v * 2 + wy, 6, 13));
    const float left =
        std::exp(-std::pow((u - 0.22f) / 0.28f, 2.f) - std::pow((v - 0.45f) / 0.5f, 2.f));
    col = col + Mix(kViolet, kBlue, gas) * (gas * gas * (0.16f + 0.45f * left));
    // Grid floor below the horizon.
    const float horizon = 0.72f;
    if (v > horizon) {
      const float depth = (v - horizon) / (1 - horizon);  // 0 at the horizon, 1 at the bottom
      const float gz = 1 / (depth + 0.04f);
      const float gx = (u - 0.5f) * gz * 2.2f;
      const float lineZ = std::fabs(std::fmod(gz * 0.6f, 1.f) - 0.5f);
      const float lineX = std::fabs(std::fmod(gx + 100.f, 1.f) - 0.5f);
      const float widthZ = 0.03f * gz * 0.35f, widthX = 0.025f * gz * 0.35f;
      const float grid =
          std::fmax(SmoothStep(0.5f - widthZ, 0.5f, lineZ), SmoothStep(0.5f - widthX, 0.5f, lineX));
      col = col + kCyan * (grid * 0.28f * SmoothStep(0.f, 0.5f, depth) * (1 - 0.6f * depth));
    }
    col = col + kCyan * (0.22f * std::exp(-std::pow((v - horizon) / 0.012f, 2.f)));
    col = col + kBlue * (0.16f * std::exp(-std::pow((v - horizon) / 0.08f, 2.f)));
    const float vignette =
        1 - 0.55f * std::pow(std::hypot(u - 0.5f, (v - 0.5f) * 0.8f) * 1.4f, 2.f);
    p = Opaque(col * Clamp01(vignette));
  });
  for (int i = 0; i < 260; ++i) {  // stars above the horizon
    const float x = rng.Range(0, w), y = rng.Range(0, h * 0.7f), b = rng.Uniform();
    DrawPolyline(c, {x, y, x + 0.01f, y}, 0.3f + b * 0.5f, 0.8f + b, kWhite,
                 Mix(kCyan, kWhite, 0.5f), 0.15f + 0.3f * b * b);
  }
  return c;
}

// The turning emblem behind every title logo (45 x 45 units, square on screen, alpha 0.15).
Canvas Emblem(int size) {
  Canvas c(size, size);
  const float R = size * 0.5f;
  c.Each([&](float x, float y, RGBA& p) {
    const float dx = x - R, dy = y - R;
    const float r = std::hypot(dx, dy) / R;
    const float a = std::atan2(dy, dx);
    const float px = 1.f / R;  // one pixel in radius units
    auto ring = [&](float at, float halfW) { return Cover(std::fabs(r - at) - halfW, px * 1.2f); };
    float v = ring(0.96f, 0.012f) + ring(0.90f, 0.005f);
    // Ticks between the outer rings: 72 small, every sixth long.
    const float tick = std::fabs(std::remainder(a, 2 * kPi / 72)) * r;
    const bool major = std::fabs(std::remainder(a, 2 * kPi / 12)) * r < 0.02f;
    if (r > (major ? 0.80f : 0.84f) && r < 0.89f)
      v += Cover(tick - (major ? 0.008f : 0.004f), px * 1.2f);
    // Six thick arc segments with gaps.
    const float seg = std::fabs(std::remainder(a + 0.26f, 2 * kPi / 6));
    if (seg > 0.12f) v += ring(0.72f, 0.035f) * 0.9f;
    // Dashed ring, then a hexagon with three spokes to the hub.
    if (std::fmod(a + kPi, 2 * kPi / 48) > 0.05f) v += ring(0.58f, 0.008f);
    float lines = 1e9f;
    for (int k = 0; k < 6; ++k) {
      const float a0 = k * 2 * kPi / 6, a1 = (k + 1) * 2 * kPi / 6;
      lines = std::fmin(lines, SdSegment(dx / R, dy / R, 0.46f * std::cos(a0), 0.46f * std::sin(a0),
                                         0.46f * std::cos(a1), 0.46f * std::sin(a1)));
      if (k % 2 == 0)
        lines = std::fmin(lines, SdSegment(dx / R, dy / R, 0.2f * std::cos(a0), 0.2f * std::sin(a0),
                                           0.46f * std::cos(a0), 0.46f * std::sin(a0)));
    }
    v += Cover(lines - 0.007f, px * 1.2f) * 0.8f + ring(0.2f, 0.015f) +
         Cover(r - 0.07f, px * 1.2f) * 0.7f;
    const float glow = std::exp(-std::pow((r - 0.72f) / 0.15f, 2.f)) * 0.25f;
    p = Paint(Mix(kCyan, kWhite, 0.35f), Clamp01(v + glow));
  });
  return c;
}

// Title logo "VORTIQ ARENA" (26 x 9.55 units: 3.63 : 1), on the menu backdrop.
Canvas TitleLogo() {
  const int w = 1024, h = 282;
  Canvas c(w, h);
  // A bolt of current behind the letters, end to end.
  DrawPolyline(c, BoltPath(40, h * 0.47f, w - 40, h * 0.45f, 0.05f, 3), 1.2f, 6, kWhite, kCyan,
               0.6f);
  TitleStyle heavy = kChrome;
  heavy.weight = 0.72f;
  DrawTitle(c, "VORTIQ", w * 0.5f, 172, 124, 1.7f, heavy);
  const TitleStyle arena = {Hex(0xffffff), Hex(0x9b6bff), kMagenta, 0.6f, 0.6f};
  const float arenaW = TitleWidth("ARENA", 52, 3.2f);
  DrawTitle(c, "ARENA", w * 0.5f, 255, 52, 3.2f, arena);
  // Rules either side of ARENA.
  for (float side : {-1.f, 1.f}) {
    const float inner = w * 0.5f + side * (arenaW * 0.5f + 40), outer = w * 0.5f + side * 380;
    DrawPolyline(c, {inner, 229, outer, 229}, 1.6f, 5, kWhite, kMagenta, 0.5f);
  }
  FadeBorder(c, 14);
  return c;
}

// A horizontal band that fades out at both ends: heading strip and highlight bars.
Canvas Band(int w, int h, float coreWidth, bool edgeLines) {
  Canvas c(w, h);
  c.Each([&](float x, float y, RGBA& p) {
    const float u = x / w, a = (y / h) * 2 - 1;
    const float ends = SmoothStep(0.f, 0.18f, u) * SmoothStep(1.f, 0.82f, u);
    const float body = SmoothStep(1.f, 0.55f, std::fabs(a));
    const float core = std::exp(-std::pow(a / coreWidth, 2.f));
    p = Paint(Mix(kDeep, kBlue, 0.7f), body * ends * 0.85f);
    Over(p, Paint(kCyan,
                  Clamp01(std::exp(-std::pow(a / 0.5f, 2.f)) * ends * 0.55f + core * ends * 0.6f)));
    if (edgeLines) {
      const float line = std::exp(-std::pow((std::fabs(a) - 0.78f) * h / 2.f / 1.1f, 2.f));
      Over(p, Paint(Mix(kCyan, kWhite, 0.5f), line * ends));
    }
    Over(p, Paint(kWhite, Clamp01(core * core * ends * 0.7f)));
  });
  return c;
}

// Fill of progress bars and sliders, also the tutorial's faint backdrop: a glossy tube.
Canvas FillBar() {
  const int w = 256, h = 32;
  Canvas c(w, h);
  c.Each([&](float, float y, RGBA& p) {
    const float t = y / h;
    RGB col = Mix(Mix(kCyan, kWhite, 0.55f), kBlue, SmoothStep(0.1f, 0.95f, t));
    col = col + kWhite * (0.45f * std::exp(-std::pow((t - 0.22f) / 0.08f, 2.f)));
    p = Opaque(col * (0.75f + 0.25f * SmoothStep(1.f, 0.7f, t)));
  });
  return c;
}

// Options check box (square on screen), on or off.
Canvas CheckBox(bool on) {
  const int s = 64;
  Canvas c = PaintPlate(s, s, 7, 2.2f, on ? kCyan : Mix(kBlue, kCyan, 0.3f), 0.85f);
  if (on) {
    DrawPolyline(c, {18, 33, 28, 43, 47, 20}, 3.4f, 4, kWhite, kCyan, 0.8f);
    FadeBorder(c, 5);
  }
  return c;
}

// Capsule frame of the sliders and the fill bar (12.8 : 1); the fill is drawn inside it.
Canvas RoundFrame() {
  const int w = 512, h = 40;
  return PaintPlate(w, h, 11, 2.6f, kCyan, 0.6f);
}

// Soft glow behind the current high-score tab (4.9 : 1).
Canvas TabGlow() {
  const int w = 256, h = 52;
  Canvas c(w, h);
  c.Each([&](float x, float y, RGBA& p) {
    const float dx = (x / w) * 2 - 1, dy = (y / h) * 2 - 1;
    const float g = std::exp(-(dx * dx * 2.2f + dy * dy * 3.5f)) *
                    SmoothStep(1.f, 0.75f, std::fmax(std::fabs(dx), std::fabs(dy)));
    p = Paint(Mix(kCyan, kWhite, 0.3f * g), Clamp01(g * 1.1f));
  });
  return c;
}

// The maker's logo on the credits screen (square), shown as 5 x 5 twinkling tiles.
Canvas MakerLogo() {
  const int s = 512;
  Canvas c(s, s);
  // Emblem: a large chamfered C around a diamond.
  const TitleStyle mark = {Hex(0xf4ecff), Hex(0x7d3cff), kViolet, 0.7f, 0.6f};
  DrawTitle(c, "C", s * 0.5f, 330, 260, 0, mark);
  const float cx = s * 0.53f, cy = 200;
  DrawPolyline(c, {cx, cy - 52, cx + 40, cy, cx, cy + 52, cx - 40, cy, cx, cy - 52}, 4, 8,
               Mix(kCyan, kWhite, 0.6f), kCyan, 0.8f);
  DrawPolyline(c, {cx, cy - 20, cx + 15, cy, cx, cy + 20, cx - 15, cy, cx, cy - 20}, 5, 5, kWhite,
               kCyan, 0.8f);
  DrawTitle(c, "CORVANE", s * 0.5f, 440, 54, 1.6f, kChrome);
  DrawPolyline(c, {70, 470, s - 70.f, 470}, 1.3f, 4, kWhite, kViolet, 0.6f);
  FadeBorder(c, 12);
  return c;
}

// Game screen backdrop (100 x 100 units: 4 : 3): dark circuit board behind panel and field.
Canvas GameBackdrop() {
  const int w = 1024, h = 768;
  Canvas c(w, h);
  c.Each([&](float x, float y, RGBA& p) {
    const float u = x / w, v = y / h;
    const float n = Fbm(u * 5, v * 4, 5, 71);
    RGB col = Mix(kNight, kDeep, 0.35f + 0.25f * n);
    const float vignette = 1 - 0.6f * std::pow(std::hypot(u - 0.55f, v - 0.5f) * 1.3f, 2.f);
    p = Opaque(col * Clamp01(vignette));
  });
  // Traces: walks on a 16 px grid, turning by 45 degrees now and then, ending in a pad.
  Rng rng(2024);
  const float cell = 16;
  for (int i = 0; i < 150; ++i) {
    float x = std::floor(rng.Range(0, w / cell)) * cell,
          y = std::floor(rng.Range(0, h / cell)) * cell;
    int dir = int(rng.Next() % 8);
    std::vector<float> pts = {x, y};
    const int steps = 3 + int(rng.Next() % 9);
    for (int k = 0; k < steps; ++k) {
      if (rng.Uniform() < 0.3f) dir = (dir + (rng.Uniform() < 0.5f ? 1 : 7)) % 8;
      const float dx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
      const float len = cell * float(1 + rng.Next() % 3);
      x += dx[dir] * len;
      y += dy[dir] * len;
      pts.insert(pts.end(), {x, y});
    }
    const float bright = rng.Range(0.04f, 0.13f);
    DrawPolyline(c, pts, 1.1f, 3, Mix(kDeep, kBlue, 0.6f) * (bright * 4), kBlue, bright);
    DrawPolyline(c, {x, y, x + 0.01f, y}, 3.2f, 4, kCyan * (bright * 3), kCyan, bright * 1.2f);
  }
  return c;
}

// "GAME OVER" over the field (12.95 : 1).
Canvas GameOverTitle() {
  const int w = 1024, h = 79;
  Canvas c(w, h);
  const TitleStyle red = {Hex(0xfff0e8), Hex(0xff2a3c), Hex(0xff2a55), 0.75f, 0.62f};
  const float textW = TitleWidth("GAME OVER", 50, 2.2f);
  for (float side : {-1.f, 1.f}) {
    const float inner = w * 0.5f + side * (textW * 0.5f + 30), outer = w * 0.5f + side * 500;
    DrawPolyline(c, BoltPath(inner, h * 0.5f, outer, h * 0.5f, 0.02f, side > 0 ? 8 : 9), 1.1f, 4,
                 Hex(0xffd0d8), Hex(0xff2a55), 0.5f);
  }
  DrawTitle(c, "GAME OVER", w * 0.5f, 64, 50, 2.2f, red);
  FadeBorder(c, 6);
  return c;
}

// Field frame of a revealed piece: strips 0.3 units wide, drawn with this texture lengthwise
// and crosswise, so it is the same both ways: brightest in the middle.
Canvas PieceBorder() {
  const int s = 64;
  Canvas c(s, s);
  c.Each([&](float x, float y, RGBA& p) {
    const float a = std::sin(kPi * x / s), b = std::sin(kPi * y / s);
    const float k = (0.55f + 0.45f * a) * (0.55f + 0.45f * b);
    p = Opaque(Mix(kCyan, kWhite, k * k) * (0.6f + 0.4f * k));
  });
  return c;
}

// Information panel column (22.65 x 88 units).
Canvas PanelBody() {
  Canvas c = PaintPlate(256, 745, 14, 3, kBlue, 0.9f);
  c.Each([&](float, float y, RGBA& p) {  // faint scan lines in the glass
    const float line = 0.5f + 0.5f * std::cos(y * kPi / 2);
    p = p * (1 - 0.08f * line * line);
  });
  return c;
}

// Caption bars of the panel (10 : 1): a glossy capsule.
Canvas CaptionBar() {
  const int w = 512, h = 51;
  Canvas c(w, h);
  c.Each([&](float x, float y, RGBA& p) {
    const float sd =
        SdRoundBox(x - w * 0.5f, y - h * 0.5f, w * 0.5f - 3, h * 0.5f - 3, h * 0.5f - 3);
    const float cover = Cover(sd, 1.3f);
    const float t = y / h;
    RGB col = Mix(Mix(kBlue, kCyan, 0.55f), Hex(0x0c2a8a), SmoothStep(0.15f, 0.9f, t));
    col = col + kWhite * (0.35f * std::exp(-std::pow((t - 0.2f) / 0.07f, 2.f)));
    const float rim = std::exp(-std::pow(sd / 1.3f, 2.f));
    p = Paint(Mix(col, Mix(kCyan, kWhite, 0.6f), rim * 0.8f), cover);
  });
  return c;
}

// The score pop-up plates, (value) "+" on gold or cyan, "-" on red.
Canvas PopupPlate(int w, int h, RGB rim) {
  Canvas c = PaintPlate(w, h, h * 0.5f - 6, 1.9f, rim, 0.75f);
  c.Each([&](float, float y, RGBA& p) {  // the glass takes a little of the rim's colour
    const float t = y / h;
    Over(p, Paint(rim, p.a * 0.18f * (1 - t)));
  });
  return c;
}

// Loading screen picture (1.56 : 1), shown before anything else is loaded.
Canvas LoadingPicture() {
  const int w = 512, h = 328;
  Canvas c(w, h, {0, 0, 0, 1});
  Canvas ring = Emblem(300);
  Stamp(c, ring, w * 0.5f, h * 0.5f, 300, 300, 0, {0.35f, 0.45f, 0.6f});
  DrawTitle(c, "LOADING", w * 0.5f, h * 0.5f + 26, 52, 1.8f, kChrome);
  return c;
}

Canvas Solid(int w, int h, RGB c) { return Canvas(w, h, Opaque(c)); }

}  // namespace

std::vector<Asset> TextureAssets() {
  const RGB sparkTint = Hex(0xcfeeff);
  std::vector<Asset> list = {
      {"texs/bgimage.jpg", FileKind::Jpeg, MenuBackdrop},
      {"texs/vqa.tga", FileKind::Tga32Rle, TitleLogo},
      {"texs/mh.tga", FileKind::Tga32, [] { return Band(1024, 73, 0.12f, true); }},
      {"texs/h1.tga", FileKind::Tga32Rle, [] { return Band(512, 31, 0.22f, false); }},
      {"texs/ffill.tga", FileKind::Tga32Rle, FillBar},
      {"texs/cbc.tga", FileKind::Tga32, [] { return CheckBox(true); }},
      {"texs/cbuc.tga", FileKind::Tga32Rle, [] { return CheckBox(false); }},
      {"texs/fround.tga", FileKind::Tga32Rle, RoundFrame},
      {"texs/cvlogo.tga", FileKind::Tga32Rle, MakerLogo},
      {"texs/hsbg.tga", FileKind::Tga32Rle,
       [] { return PaintPlate(512, 258, 16, 3, kCyan, 0.78f); }},
      {"texs/hssfill.tga", FileKind::Tga32, TabGlow},
      {"texs/riper.tga", FileKind::Tga32Rle, [] { return Emblem(512); }},
      {"texs/gamebg.jpg", FileKind::Jpeg, GameBackdrop},
      {"texs/bshadow.tga", FileKind::Tga24, [] { return PaintBallHalo(128); }},
      {"texs/linev.tga", FileKind::Tga32, [] { return PaintWall(32, 512); }},
      {"texs/lineh.tga", FileKind::Tga32Rle, [] { return PaintWall(512, 32); }},
      {"texs/gover.tga", FileKind::Tga32Rle, GameOverTitle},
      {"texs/gopbg.tga", FileKind::Tga32Rle,
       [] { return PaintPlate(1024, 526, 26, 4, kCyan, 0.84f); }},
      {"texs/pbg.tga", FileKind::Tga32Rle,
       [] { return PaintPlate(512, 256, 18, 3.5f, kCyan, 0.84f); }},
      {"texs/ctc.bmp", FileKind::Bmp, [] { return Solid(16, 16, kWhite); }},
      {"texs/place.tga", FileKind::Tga32Rle, [] { return PopupPlate(256, 64, kViolet); }},
      {"texs/fbg.bmp", FileKind::Bmp, [] { return PaintFieldTile(128, 100); }},
      {"texs/fpborder.tga", FileKind::Tga24, PieceBorder},
      {"texs/mbody.tga", FileKind::Tga32Rle, PanelBody},
      {"texs/mbg.tga", FileKind::Tga32Rle, CaptionBar},
      {"texs/life.tga", FileKind::Tga32Rle, [] { return PaintHeart(128, 96); }},
      {"texs/sparticle.tga", FileKind::Tga24Rle, [=] { return PaintGlow(64, sparkTint, 0.2f, 4); }},
      {"texs/detpart.tga", FileKind::Tga24, [] { return PaintGlow(32, kWhite, 0.25f); }},
      {"texs/tpart.bmp", FileKind::Bmp,
       [] { return PaintGlow(32, Hex(0x5a9cff), 0.22f, 0, 0.45f); }},
      {"texs/mouse.tga", FileKind::Tga32, [] { return PaintElectricDot(64); }},
      {"texs/points_bg.tga", FileKind::Tga32Rle, [] { return PopupPlate(128, 38, Hex(0xffc21a)); }},
      {"texs/points_bg2.tga", FileKind::Tga32Rle, [] { return PopupPlate(160, 34, kCyan); }},
      {"texs/points_bg3.tga", FileKind::Tga32Rle,
       [] { return PopupPlate(192, 36, Hex(0xff2d55)); }},
      {"texs/loading.tga", FileKind::Tga24Rle, LoadingPicture},
  };
  for (int i = 0; i < 5; ++i) {
    list.push_back({"texs/ball" + std::to_string(i) + ".tga",
                    i % 2 ? FileKind::Tga32 : FileKind::Tga32Rle,
                    [i] { return PaintBall(256, BallColour(i), uint32_t(i) * 31 + 5); }});
  }
  return list;
}
