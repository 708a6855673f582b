// Image type and file writers for the asset bakers.
//
// An Image holds 8-bit channels (3 = RGB or 4 = RGBA), rows tightly packed, TOP row first
// (row 0 is the top of the picture, as one draws it). The writers turn that into each
// format's own order: TGA and BMP are written bottom row first, which is what the game's
// decoders take them as (they ignore the TGA origin bit), JPEG top row first.
//
// Every writer returns false (and writes nothing useful) when the file cannot be written or
// the image does not fit the format; it never throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;             // 3 (RGB) or 4 (RGBA)
  std::vector<uint8_t> pixels;  // width * height * channels, top row first

  Image() = default;
  Image(int w, int h, int ch);  // all channels zero

  uint8_t* At(int x, int y) { return &pixels[(size_t(y) * width + x) * channels]; }
  const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * channels]; }
};

// Same picture with 3 channels (alpha dropped) or 4 (alpha = 255 added).
Image WithChannels(const Image& img, int channels);

// TGA: image type 2 (plain) or 10 (run-length encoded), 24 bit for RGB and 32 bit for RGBA
// images, empty identification field, no colour map, bottom row first.
// Run-length packets never cross a row.
bool WriteTGA(const std::string& path, const Image& img, bool rle);

// BMP: 24-bit, uncompressed, bottom row first, no palette. Rows are padded to four bytes as
// the format demands; the game's decoder reads unpadded rows only, so give it widths that
// are a multiple of 4 (it then has no padding at all). RGBA images lose their alpha.
bool WriteBMP(const std::string& path, const Image& img);

// JPEG through libjpeg, quality 1..100. RGBA images lose their alpha.
bool WriteJPEG(const std::string& path, const Image& img, int quality);
