// Image files built byte by byte for the decoder tests (and the GL tests), so each test shows
// exactly what the file holds. Pixels are given in the game's order: R, G, B(, A), bottom row
// first; the builders write each format's own order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "picture_files.h"

using TBytes = std::vector<uint8_t>;

inline void PutLE(TBytes& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline std::string AsString(const TBytes& b) { return std::string(b.begin(), b.end()); }

// 18-byte TGA header: no identification field.
inline TBytes TgaHeader(uint8_t type, uint16_t w, uint16_t h, uint8_t depth, uint8_t cmap = 0) {
  TBytes b = {0, cmap, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  PutLE(b, w, 2);
  PutLE(b, h, 2);
  b.push_back(depth);
  b.push_back(0);
  return b;
}

// Appends pixels in file order (B, G, R(, A)).
inline void PutTgaPixels(TBytes& b, const TBytes& rgba, int channels) {
  for (size_t i = 0; i + channels <= rgba.size(); i += channels) {
    b.push_back(rgba[i + 2]);
    b.push_back(rgba[i + 1]);
    b.push_back(rgba[i]);
    if (channels == 4) b.push_back(rgba[i + 3]);
  }
}

inline TBytes RawTga(uint16_t w, uint16_t h, int channels, const TBytes& pixels) {
  TBytes b = TgaHeader(2, w, h, static_cast<uint8_t>(channels * 8));
  PutTgaPixels(b, pixels, channels);
  return b;
}

// A run packet: `count` (1..128) copies of one pixel.
inline void PutRun(TBytes& b, int count, const TBytes& pixel) {
  b.push_back(static_cast<uint8_t>(127 + count));
  PutTgaPixels(b, pixel, static_cast<int>(pixel.size()));
}

// A raw packet of whole pixels.
inline void PutRaw(TBytes& b, const TBytes& pixels, int channels) {
  b.push_back(static_cast<uint8_t>(pixels.size() / channels - 1));
  PutTgaPixels(b, pixels, channels);
}

// 24-bit BMP with `paletteColours` palette entries, rows padded to 4 bytes.
inline TBytes Bmp(int32_t w, int32_t h, const TBytes& rgb, uint32_t paletteColours = 0,
                  uint16_t bitCount = 24, uint32_t compression = 0, uint32_t imageSize = 0) {
  const size_t row = static_cast<size_t>(w > 0 ? w : 0) * 3, stride = (row + 3) & ~size_t{3};
  TBytes b = {'B', 'M'};
  PutLE(b, 54 + paletteColours * 4 + stride * (h > 0 ? h : 0), 4);
  PutLE(b, 0, 4);
  PutLE(b, 54 + paletteColours * 4, 4);
  PutLE(b, 40, 4);
  PutLE(b, static_cast<uint32_t>(w), 4);
  PutLE(b, static_cast<uint32_t>(h), 4);
  PutLE(b, 1, 2);
  PutLE(b, bitCount, 2);
  PutLE(b, compression, 4);
  PutLE(b, imageSize, 4);
  PutLE(b, 2835, 4);
  PutLE(b, 2835, 4);
  PutLE(b, paletteColours, 4);
  PutLE(b, 0, 4);
  for (uint32_t i = 0; i < paletteColours * 4; ++i) b.push_back(0xEE);
  for (int32_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < row; x += 3) {
      const uint8_t* p = &rgb[y * row + x];
      b.insert(b.end(), {p[2], p[1], p[0]});
    }
    b.insert(b.end(), stride - row, 0);
  }
  return b;
}

// JPEG through libjpeg; `rows` top row first (as JPEG stores them), 1 or 3 components.
inline TBytes Jpeg(int w, int h, int components, const TBytes& rows, int quality = 95) {
  const size_t stride = static_cast<size_t>(w) * components;
  return EncodeJpeg(static_cast<uint32_t>(w), static_cast<uint32_t>(h), components,
                    [&](uint32_t y, uint8_t* row) { std::memcpy(row, &rows[y * stride], stride); },
                    quality, components == 1 ? TJpegColour::Grey : TJpegColour::Rgb);
}

// w x h pixels of one colour.
inline TBytes Fill(int w, int h, const TBytes& pixel) {
  TBytes b;
  for (int i = 0; i < w * h; ++i) b.insert(b.end(), pixel.begin(), pixel.end());
  return b;
}
