/*
 * Turns a PNG into luma and RGB arrays and measures them, so that a test can tell which screen is
 * shown. Load fills both arrays. At and Colour read them with bounds checks, and the measuring
 * methods go through these two, so rectangles may reach outside the shot. Matches holds the
 * measurements against a TLook, WaitForLook repeats capture and match until a deadline, and
 * Describe puts the same measurements into words.
 */
#include "screen_shot.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

// Members are assigned only after the whole picture is decoded, so a failed Load leaves the shot
// as it was.
bool TShot::Load(const std::string& pngPath) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, pngPath.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  w_ = static_cast<int>(image.width);
  h_ = static_cast<int>(image.height);
  luma_.resize(static_cast<size_t>(w_) * h_);
  // The weights add up to 1, so white gives 255 and the rounded sum always fits a byte.
  for (size_t i = 0; i < luma_.size(); ++i)
    luma_[i] = static_cast<uint8_t>(
        std::lround(0.2126 * rgb[3 * i] + 0.7152 * rgb[3 * i + 1] + 0.0722 * rgb[3 * i + 2]));
  rgb_.assign(rgb.begin(), rgb.end());
  return true;
}

std::array<uint8_t, 3> TShot::Colour(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0};
  const uint8_t* p = &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
  return {p[0], p[1], p[2]};
}

int TShot::At(int x, int y) const {
  return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0 : luma_[static_cast<size_t>(y) * w_ + x];
}

double TShot::Lit(const TRect& r, int level) const {
  int lit = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) lit += At(x, y) > level;
  // The rectangle must have an area: with w or h 0 this divides by zero.
  return static_cast<double>(lit) / (r.w * r.h);
}

std::pair<int, int> TShot::Span(const TRect& band, int level) const {
  int first = -1, last = -1;
  // Columns are the outer loop, so one bright pixel settles a column and the break moves on to the
  // next.
  for (int x = band.x; x < band.x + band.w; ++x)
    for (int y = band.y; y < band.y + band.h; ++y)
      if (At(x, y) > level) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

int TShot::Changed(const TShot& other, const TRect& r) const {
  int n = 0;
  // Pixels outside either shot count as 0, so shots of different sizes can be compared.
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += std::abs(At(x, y) - other.At(x, y)) > 60;
  return n;
}

TShot TShot::Scaled(const TRect& from, int w, int h) const {
  TShot out;
  out.w_ = w;
  out.h_ = h;
  out.luma_.resize(static_cast<size_t>(w) * h);
  out.rgb_.resize(static_cast<size_t>(w) * h * 3);
  for (int ty = 0; ty < h; ++ty) {
    // Integer bounds make neighbouring blocks meet without gaps: 960 rows to 480 gives row 1 the
    // source rows 2 and 3. When growing, a block can come out empty (240 to 480, row 0: 0 to 0);
    // the max gives it one row, which also keeps n below from being 0.
    const int y0 = from.y + ty * from.h / h, y1 = std::max(y0 + 1, from.y + (ty + 1) * from.h / h);
    for (int tx = 0; tx < w; ++tx) {
      const int x0 = from.x + tx * from.w / w;
      const int x1 = std::max(x0 + 1, from.x + (tx + 1) * from.w / w);
      int sum = 0, rgb[3] = {};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          sum += At(x, y);
          const std::array<uint8_t, 3> c = Colour(x, y);
          for (int i = 0; i < 3; ++i) rgb[i] += c[i];
        }
      const int n = (x1 - x0) * (y1 - y0);
      const size_t at = static_cast<size_t>(ty) * w + tx;
      // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 pixels gives 12 / 4 = 3,
      // where plain division gives 2.
      out.luma_[at] = static_cast<uint8_t>((sum + n / 2) / n);
      for (int i = 0; i < 3; ++i) out.rgb_[at * 3 + i] = static_cast<uint8_t>((rgb[i] + n / 2) / n);
    }
  }
  return out;
}

double BlockDifference(const TShot& a, const TShot& b, int cols, int rows) {
  const TShot sa = a.Scaled({0, 0, a.width(), a.height()}, cols, rows);
  const TShot sb = b.Scaled({0, 0, b.width(), b.height()}, cols, rows);
  double sum = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) sum += std::abs(sa.At(x, y) - sb.At(x, y));
  return sum / (cols * rows);
}

bool Matches(const TShot& s, const TLook& look) {
  for (const TSpan& t : look.spans) {
    const auto [first, last] = s.Span(t.band, t.level);
    // A band without bright pixels fails even if both expected columns are -1. An expected 100
    // accepts 97 to 103.
    if (first < 0 || (t.first >= 0 && std::abs(first - t.first) > 3) ||
        (t.last >= 0 && std::abs(last - t.last) > 3))
      return false;
  }
  for (const TProbe& p : look.probes) {
    const double share = s.Lit(p.r, p.level);
    if (share < p.minShare || share > p.maxShare) return false;
  }
  return true;
}

std::string Describe(const TShot& s, const TLook& look) {
  std::ostringstream out;
  out << look.name << " expected; the last shot measured:";
  for (const TSpan& t : look.spans) {
    const auto [first, last] = s.Span(t.band, t.level);
    out << "\n  " << t.what << " spans " << first << ".." << last << " (want " << t.first << ".."
        << t.last << ")";
  }
  for (const TProbe& p : look.probes)
    out << "\n  " << p.what << " lit " << s.Lit(p.r, p.level) << " (want " << p.minShare << ".."
        << p.maxShare << ")";
  return out.str();
}

bool WaitForLook(const std::function<bool(TShot&)>& capture, const std::function<bool()>& going,
                 const TLook& look, TShot& shot, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end && going()) {
    // A failed capture is simply tried again. The deadline is checked only between shots, so a
    // slow capture can end after it.
    if (capture(shot) && Matches(shot, look)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}
