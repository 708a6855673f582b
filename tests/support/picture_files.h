// Picture files of every kind the game reads, written at test time with a pattern that shows
// orientation, colour order and any shift: the pattern gives the colour of each pixel as the
// picture is meant to be seen, (x, y) with y counted from the top, and each writer stores it
// the way its format (and the chosen variant) stores rows, colours and turns.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

using TBytes = std::vector<uint8_t>;
using TRgb = std::array<uint8_t, 3>;
using TPattern = std::function<TRgb(uint32_t x, uint32_t y)>;

// Sixteen clearly different colours, and a pattern of them in which no two neighbours, rows or
// columns repeat (for lossless formats, compared exactly). Indices stay below `colours`.
TRgb PaletteColour(uint32_t index);
TPattern IndexedPattern(uint32_t colours = 16);
uint32_t PatternIndex(uint32_t x, uint32_t y, uint32_t colours);
// Four quadrants, red top left, green top right, blue bottom left, yellow bottom right, for
// lossy formats (compared away from the quadrant edges), and for the screens.
TPattern QuadrantPattern(uint32_t w, uint32_t h);

struct TBmpVariant {
  uint32_t infoSize = 40;       // 40, 52, 56, 108, 124
  uint16_t bitCount = 24;       // 1, 4, 8 (palette), 16, 24, 32
  uint32_t compression = 0;     // 0 plain, 3 bit-fields
  std::array<uint32_t, 3> masks{};  // with bit-fields: R, G, B
  bool topDown = false;         // negative height
  uint32_t gap = 0;             // bytes between the palette and the pixels (data offset)
};
// A palette holds the picture's own colours (at most 2^bitCount of them).
TBytes BmpFile(uint32_t w, uint32_t h, const TPattern& seen, const TBmpVariant& v);
// 24-bit raw TGA; descriptor bit 5 (top row first) and bit 4 (right to left) as given.
TBytes TgaFile(uint32_t w, uint32_t h, const TPattern& seen, uint8_t descriptor);

enum class TJpegColour { Rgb, Grey, CmykAdobe, YcckAdobe, CmykPlain };
// Stored turned so that EXIF orientation `orientation` (0: no EXIF segment) turns it back into
// `seen`; for 5 to 8 the stored image is h x w. Grey stores the red channel. The Adobe variants
// store inverted CMYK as image editors do; CmykPlain has no Adobe segment and plain CMYK.
TBytes JpegFile(uint32_t w, uint32_t h, const TPattern& seen, TJpegColour colour = TJpegColour::Rgb,
                uint8_t orientation = 0, int quality = 92);
// libjpeg's encoder over rows handed out one at a time, top row first, `components` bytes a
// pixel (1 grey, 3 RGB, 4 CMYK as `colour` says); `app1` (if any) written as an APP1 segment.
using TRowSource = std::function<void(uint32_t y, uint8_t* row)>;
TBytes EncodeJpeg(uint32_t w, uint32_t h, int components, const TRowSource& rowAt, int quality,
                  TJpegColour colour = TJpegColour::Rgb, const TBytes& app1 = {});
// An EXIF APP1 segment's content ("Exif\0\0", TIFF header, IFD0) with one orientation entry.
TBytes ExifSegment(uint16_t orientation, bool bigEndian);

// PNG colour types 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA; depths 1 to 16 as the type
// allows. Grey stores the red channel; palettes PatternIndex; alpha varies across the picture.
TBytes PngFile(uint32_t w, uint32_t h, const TPattern& seen, int colourType, int bitDepth,
               bool interlaced = false);
// Lossless or lossy (quality 90) WebP.
TBytes WebpFile(uint32_t w, uint32_t h, const TPattern& seen, bool lossless);
