#include "genImageOps.h"

#include <algorithm>
#include <cmath>

uint32_t MipmapSide(uint32_t v) {
  uint32_t p = 1;
  for (; v > 1; v >>= 1, p <<= 1)
    if (v == 3) return p * 4;
  return p;
}

namespace {
// Where each output sample of a box filter from `from` to `to` samples takes its input: the
// source samples its box overlaps, each weighted by the share of the box it covers.
struct TBoxTap {
  uint32_t first;
  std::vector<float> weights;
};
std::vector<TBoxTap> BoxTaps(uint32_t from, uint32_t to) {
  std::vector<TBoxTap> taps(to);
  const double scale = static_cast<double>(from) / to;
  for (uint32_t o = 0; o < to; ++o) {
    const double lo = o * scale, hi = (o + 1) * scale;
    taps[o].first = static_cast<uint32_t>(lo);
    for (uint32_t i = taps[o].first; i < from && i < hi; ++i)
      taps[o].weights.push_back(
          static_cast<float>((std::min<double>(i + 1, hi) - std::max<double>(i, lo)) / scale));
  }
  return taps;
}

// Rows down: each output row is the weighted sum of the rows its box covers. Row r of the
// input is row(r), `rowLen` samples of type T (the image's bytes, or the floats of the pass
// across).
template <class RowOf>
std::vector<uint8_t> ScaleRows(RowOf row, size_t rowLen, uint32_t from, uint32_t to) {
  std::vector<uint8_t> out(to * rowLen);
  std::vector<float> sum(rowLen);
  const std::vector<TBoxTap> taps = BoxTaps(from, to);
  for (uint32_t y = 0; y < to; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (size_t k = 0; k < taps[y].weights.size(); ++k) {
      const float wk = taps[y].weights[k];
      const auto* in = row(taps[y].first + static_cast<uint32_t>(k));
      for (size_t i = 0; i < rowLen; ++i) sum[i] += wk * static_cast<float>(in[i]);
    }
    uint8_t* o = &out[y * rowLen];
    for (size_t i = 0; i < rowLen; ++i)
      o[i] = static_cast<uint8_t>(std::min(255.0f, sum[i] + 0.5f));
  }
  return out;
}
}  // namespace

// Two separable passes, across then down. The pass across is made for each source row as the
// pass down first needs it and kept only while a later output row still covers it, so the
// float scratch is a few rows, not the whole image (a large photo's would be tens of MB).
// GLU's own generic scaler took about half of a texture's upload here (35 ms of a
// 1024 x 988 picture's 50); handed a power-of-two image, GLU only builds the smaller levels.
std::vector<uint8_t> ScaleImage(const uint8_t* src, size_t stride, uint32_t w, uint32_t h,
                                uint32_t channels, uint32_t outW, uint32_t outH) {
  const size_t outRow = static_cast<size_t>(outW) * channels;
  if (w == outW) return ScaleRows([&](uint32_t r) { return src + r * stride; }, outRow, h, outH);
  const std::vector<TBoxTap> across = BoxTaps(w, outW);
  // Rows [firstKept, firstKept + kept.size()) scaled across.
  std::vector<std::vector<float>> kept;
  uint32_t firstKept = 0;
  const auto scaledRow = [&](uint32_t r) -> const float* {
    // The pass down asks for rows in an order that never falls back: every row below r is
    // done with.
    while (!kept.empty() && firstKept < r) {
      kept.erase(kept.begin());
      ++firstKept;
    }
    if (kept.empty()) firstKept = r;
    while (r >= firstKept + kept.size()) {
      const uint8_t* in = src + (firstKept + kept.size()) * stride;
      std::vector<float> out(outRow, 0.0f);
      for (uint32_t x = 0; x < outW; ++x)
        for (size_t k = 0; k < across[x].weights.size(); ++k) {
          const float wk = across[x].weights[k];
          const uint8_t* p = in + (across[x].first + k) * channels;
          for (uint32_t c = 0; c < channels; ++c) out[x * channels + c] += wk * p[c];
        }
      kept.push_back(std::move(out));
    }
    return kept[r - firstKept].data();
  };
  return ScaleRows(scaledRow, outRow, h, outH);
}

TWindow CentredWindow(uint32_t w, uint32_t h, double aspect) {
  TWindow win{0, 0, w, h};
  if (w == 0 || h == 0 || aspect <= 0) return win;
  const double shape = static_cast<double>(w) / h;
  if (std::fabs(shape / aspect - 1) <= 0.01) return win;
  if (shape > aspect) {
    win.Width = std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(h * aspect)));
    win.X = (w - win.Width) / 2;
  } else {
    win.Height = std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(w / aspect)));
    win.Y = (h - win.Height) / 2;
  }
  return win;
}

void FlipRows(uint8_t* base, size_t stride, uint32_t rows) {
  for (size_t top = 0, bottom = rows; top + 1 < bottom; ++top, --bottom)
    std::swap_ranges(base + top * stride, base + (top + 1) * stride, base + (bottom - 1) * stride);
}

std::vector<uint8_t> OrientedBottomUp(std::vector<uint8_t> topFirst, uint32_t& w, uint32_t& h,
                                      uint32_t channels, uint8_t orientation) {
  const size_t stride = static_cast<size_t>(w) * channels;
  if (orientation < 2 || orientation > 8) {  // as stored: only the row order changes
    FlipRows(topFirst.data(), stride, h);
    return topFirst;
  }
  const bool swapped = orientation >= 5;
  const uint32_t outW = swapped ? h : w, outH = swapped ? w : h;
  std::vector<uint8_t> out(topFirst.size());
  // For the seen pixel (x, y), y counted from the top, the stored pixel (sx, sy).
  for (uint32_t y = 0; y < outH; ++y) {
    uint8_t* dst = &out[(static_cast<size_t>(outH) - 1 - y) * outW * channels];
    for (uint32_t x = 0; x < outW; ++x, dst += channels) {
      uint32_t sx = x, sy = y;
      switch (orientation) {
        case 2: sx = w - 1 - x; break;                      // mirrored left to right
        case 3: sx = w - 1 - x; sy = h - 1 - y; break;      // turned half round
        case 4: sy = h - 1 - y; break;                      // mirrored top to bottom
        case 5: sx = y; sy = x; break;                      // mirrored along the diagonal
        case 6: sx = y; sy = h - 1 - x; break;              // stored a quarter turn left
        case 7: sx = w - 1 - y; sy = h - 1 - x; break;      // the other diagonal
        case 8: sx = w - 1 - y; sy = x; break;              // stored a quarter turn right
      }
      std::copy_n(&topFirst[sy * stride + static_cast<size_t>(sx) * channels], channels, dst);
    }
  }
  w = outW;
  h = outH;
  return out;
}
