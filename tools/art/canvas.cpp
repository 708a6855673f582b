/*
 * Composes, filters and resamples premultiplied float canvases and finally quantizes them to 8-bit
 * images. Stamp and Resized read through Sample when enlarging, and Stamp goes through Resized
 * first when shrinking strongly; DrawPolyline builds its line from SdSegment distances. ToImage
 * comes last, since it leaves float precision, and borrows Blur to find colours for transparent
 * pixels. No state is kept between calls: a painter hands the same canvas from one function to the
 * next.
 */
#include "canvas.h"

#include <cstdint>

// Projects the point onto the segment and clamps to its ends, so the ends are round: from
// (0,0)-(4,0), point (7,4) gives t = 1.75, clamped to 1, and distance 5. A zero-length segment
// takes t = 0 and acts as a point, avoiding a division by zero.
float SdSegment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? Clamp01(((px - ax) * dx + (py - ay) * dy) / len2) : 0.f;
  return std::hypot(px - ax - dx * t, py - ay - dy * t);
}

// The hypot term measures outside the box shrunk by the radius, the min term inside it. With half
// sizes 10 and 5 and radius 2, the centre gives -3 - 2 = -5, its depth below the nearest edge. The
// radius should not exceed either half size.
float SdRoundBox(float px, float py, float halfW, float halfH, float radius) {
  const float qx = std::fabs(px) - halfW + radius;
  const float qy = std::fabs(py) - halfH + radius;
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
         radius;
}

// Needs a non-empty canvas, as both edge modes depend on its size.
RGBA Canvas::Sample(float x, float y, bool wrap) const {
  // Pixel centres lie at +0.5, so the shift makes x = 2.5 hit pixel 2 exactly, while 3.0 mixes
  // pixels 2 and 3 equally.
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto fetch = [&](int xi, int yi) {
    if (wrap) {
      // The remainder of a negative index is negative in C++, hence the second step: -1 at width 8
      // becomes 7.
      xi = ((xi % width) + width) % width;
      yi = ((yi % height) + height) % height;
    } else {
      xi = std::clamp(xi, 0, width - 1);
      yi = std::clamp(yi, 0, height - 1);
    }
    return At(xi, yi);
  };
  const RGBA top = fetch(x0, y0) * (1 - fx) + fetch(x0 + 1, y0) * fx;
  const RGBA bottom = fetch(x0, y0 + 1) * (1 - fx) + fetch(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Pairs pixels by index, so both canvases must have the same size.
void OverCanvas(Canvas& dst, const Canvas& src) {
  for (size_t i = 0; i < dst.px.size(); ++i) Over(dst.px[i], src.px[i]);
}

void FadeBorder(Canvas& c, float margin) {
  c.Each([&](float x, float y, RGBA& p) {
    const float d = std::min(std::min(x, c.width - x), std::min(y, c.height - y));
    // Scaling all four channels keeps the pixel premultiplied, so the colour fades without
    // darkening.
    p = p * SmoothStep(0.f, margin, d);
  });
}

namespace {

// One box pass of half-width r along rows (stride 1) or columns (stride width).
void BoxPass(std::vector<RGBA>& line, std::vector<RGBA>& tmp, int r, bool wrap) {
  const int n = int(line.size());
  const float k = 1.f / float(2 * r + 1);
  auto get = [&](int i) {
    if (wrap) return line[size_t(((i % n) + n) % n)];
    return line[size_t(std::clamp(i, 0, n - 1))];
  };
  RGBA sum;
  for (int i = -r; i <= r; ++i) sum = sum + get(i);
  for (int i = 0; i < n; ++i) {
    tmp[size_t(i)] = sum * k;
    sum = sum + get(i + r + 1) + get(i - r) * -1.f;
  }
  // The result must end up in line, because the next pass reads it there; tmp must already have
  // the same length.
  line.swap(tmp);
}

}  // namespace

// Blurs rows, then columns, which equals a square box per pass at far less cost. The half-width is
// at least 1, so even radius 0 softens the picture a little.
void Blur(Canvas& c, float radius, bool wrap) {
  // Three box passes of this half-width approximate a Gaussian of sigma ~ radius / 2.
  const int r = std::max(1, int(std::lround(radius / 2)));
  std::vector<RGBA> line, tmp;
  for (int y = 0; y < c.height; ++y) {
    line.assign(c.px.begin() + size_t(y) * c.width, c.px.begin() + size_t(y + 1) * c.width);
    tmp.resize(line.size());
    for (int pass = 0; pass < 3; ++pass) BoxPass(line, tmp, r, wrap);
    std::copy(line.begin(), line.end(), c.px.begin() + size_t(y) * c.width);
  }
  line.resize(size_t(c.height));
  tmp.resize(line.size());
  for (int x = 0; x < c.width; ++x) {
    for (int y = 0; y < c.height; ++y) line[size_t(y)] = c.At(x, y);
    for (int pass = 0; pass < 3; ++pass) BoxPass(line, tmp, r, wrap);
    for (int y = 0; y < c.height; ++y) c.At(x, y) = line[size_t(y)];
  }
}

// Walks the destination pixels and maps each back into the source, so rotation leaves no holes.
// With y down, positive angles turn clockwise: at 90 degrees the source's right edge lands at the
// bottom. w and h must be positive.
void Stamp(Canvas& dst, const Canvas& src, float cx, float cy, float w, float h, float angleDeg,
           RGB tint, bool additive) {
  const float a = angleDeg * kPi / 180.f;
  const float ca = std::cos(a), sa = std::sin(a);
  // Half the diagonal covers the rectangle at any angle; the clamps keep the loops inside dst.
  const float reach = 0.5f * std::hypot(w, h) + 1;
  const int x0 = std::max(0, int(cx - reach)), x1 = std::min(dst.width - 1, int(cx + reach));
  const int y0 = std::max(0, int(cy - reach)), y1 = std::min(dst.height - 1, int(cy + reach));
  // Shrinking a lot: sample a pre-shrunk copy so small stamps stay smooth.
  const Canvas* source = &src;
  Canvas small;
  if (w < src.width * 0.5f || h < src.height * 0.5f) {
    small = Resized(src, std::max(1, int(std::ceil(w))), std::max(1, int(std::ceil(h))));
    source = &small;
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float u = (dx * ca + dy * sa) / w + 0.5f;  // turn the sample point back
      const float v = (-dx * sa + dy * ca) / h + 0.5f;
      if (u < 0 || u > 1 || v < 0 || v > 1) continue;
      RGBA s = source->Sample(u * source->width, v * source->height);
      // Tint scales colour only; alpha, and so coverage, stays as sampled.
      s.r *= tint.r;
      s.g *= tint.g;
      s.b *= tint.b;
      if (additive)
        Add(dst.At(x, y), s);
      else
        Over(dst.At(x, y), s);
    }
  }
}

Canvas Resized(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  const float sx = float(src.width) / w, sy = float(src.height) / h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (sx <= 1 && sy <= 1) {
        out.At(x, y) = src.Sample((x + 0.5f) * sx, (y + 0.5f) * sy);
        continue;
      }
      // Average the source pixels under this one.
      const int ax = int(x * sx), bx = std::max(ax + 1, int((x + 1) * sx));
      const int ay = int(y * sy), by = std::max(ay + 1, int((y + 1) * sy));
      RGBA sum;
      for (int yy = ay; yy < by && yy < src.height; ++yy)
        for (int xx = ax; xx < bx && xx < src.width; ++xx) sum = sum + src.At(xx, yy);
      out.At(x, y) = sum * (1.f / float((bx - ax) * (by - ay)));
    }
  }
  return out;
}

void DrawPolyline(Canvas& c, const std::vector<float>& pts, float half, float reach, RGB core,
                  RGB glow, float strength, bool additive) {
  // Fewer than two points make no segment, so nothing is drawn.
  if (pts.size() < 4) return;
  const float pad = half + reach * 6 + 2;  // where the glow has faded below one step
  float minX = pts[0], maxX = pts[0], minY = pts[1], maxY = pts[1];
  for (size_t i = 0; i + 1 < pts.size(); i += 2) {
    minX = std::min(minX, pts[i]);
    maxX = std::max(maxX, pts[i]);
    minY = std::min(minY, pts[i + 1]);
    maxY = std::max(maxY, pts[i + 1]);
  }
  const int x0 = std::max(0, int(minX - pad)), x1 = std::min(c.width - 1, int(maxX + pad));
  const int y0 = std::max(0, int(minY - pad)), y1 = std::min(c.height - 1, int(maxY + pad));
  if (x0 > x1 || y0 > y1) return;
  // One distance field for the whole line, so joints are seamless: each segment only
  // visits the pixels near it.
  const int bw = x1 - x0 + 1;
  // Pixels no segment visits keep the huge distance and are skipped when painting.
  std::vector<float> dist(size_t(bw) * (y1 - y0 + 1), 1e9f);
  for (size_t i = 0; i + 3 < pts.size(); i += 2) {
    const float ax = pts[i], ay = pts[i + 1], bx = pts[i + 2], by = pts[i + 3];
    const int sx0 = std::max(x0, int(std::min(ax, bx) - pad)),
              sx1 = std::min(x1, int(std::max(ax, bx) + pad));
    const int sy0 = std::max(y0, int(std::min(ay, by) - pad)),
              sy1 = std::min(y1, int(std::max(ay, by) + pad));
    for (int y = sy0; y <= sy1; ++y) {
      float* row = &dist[size_t(y - y0) * bw];
      for (int x = sx0; x <= sx1; ++x)
        row[x - x0] = std::min(row[x - x0], SdSegment(x + 0.5f, y + 0.5f, ax, ay, bx, by));
    }
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = dist[size_t(y - y0) * bw + (x - x0)];
      if (d > pad) continue;
      // The core's edge is a ramp 1.2 pixels wide, from full at 0.6 inside to none at 0.6 outside.
      const float solid = Cover(d - half, 1.2f);
      const float haze = reach > 0 ? std::exp(-std::max(d - half, 0.f) / reach) * strength : 0.f;
      RGBA& p = c.At(x, y);
      if (additive) {
        Add(p, Paint(glow, haze));
        Add(p, Paint(core, solid));
      } else {
        // Strength may exceed 1, and an alpha above 1 would make Over subtract what lies beneath.
        Over(p, Paint(glow, Clamp01(haze)));
        Over(p, Paint(core, solid));
      }
    }
  }
}

namespace {

// Ordered dither offset in (-0.5, 0.5) of one 8-bit step.
float Dither(int x, int y) {
  // Hashes the position alone, so the same canvas gives the same bytes on every run.
  uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return float(h & 0xFFFF) / 65536.f - 0.5f;
}

uint8_t Quantize(float v, float dither) {
  // Clamps before narrowing: a sum of 1.2 from additive layers becomes 255 instead of wrapping
  // round to 50.
  return uint8_t(std::clamp(int(std::lround(v * 255.f + dither)), 0, 255));
}

}  // namespace

// Three channels write the premultiplied colour as it is, which amounts to the picture over black;
// four divide the alpha back out.
Image ToImage(const Canvas& c, int channels) {
  Image img(c.width, c.height, channels);
  Canvas spread;
  if (channels == 4) {
    spread = c;
    Blur(spread, 8);
  }
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      RGBA p = c.At(x, y);
      const float d = Dither(x, y);
      uint8_t* out = img.At(x, y);
      if (channels == 3) {
        out[0] = Quantize(p.r, d);
        out[1] = Quantize(p.g, d);
        out[2] = Quantize(p.b, d);
        continue;
      }
      const uint8_t alpha = Quantize(p.a, 0);
      // Hidden pixels take their surroundings' colour, undithered (so runs stay long).
      const float dd = alpha == 0 ? 0.f : d;
      // Tests the rounded alpha, so faint pixels that round to 0 also take the blurred colour.
      // Where even that has no alpha, inv is 0 and the pixel is black.
      if (alpha == 0) p = spread.At(x, y);
      const float inv = p.a > 1e-6f ? 1.f / p.a : 0.f;
      out[0] = Quantize(p.r * inv, dd);
      out[1] = Quantize(p.g * inv, dd);
      out[2] = Quantize(p.b * inv, dd);
      out[3] = alpha;
    }
  }
  return img;
}
