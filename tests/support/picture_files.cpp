/*
 * Builds picture files in memory from a function that gives the colour at each pixel of the
 * picture as a viewer should see it. The writers turn that into the stored form: row order,
 * mirroring, rotation, channel order and bit packing. BMP, TGA and the Exif block are put together
 * byte by byte, while JPEG, PNG and WebP go through their libraries. A pattern may be asked for
 * the same pixel more than once, so it has to answer the same each time. Palette PNGs take their
 * indices from PatternIndex instead, so they match a pattern made by IndexedPattern with the same
 * number of colours.
 */
#include "picture_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

namespace {
// Low byte first: 0x0128 in two bytes becomes 28 01. PutBE writes 01 28.
void Put(TBytes& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutBE(TBytes& b, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The pattern as RGB rows, top row first.
TBytes Rows(uint32_t w, uint32_t h, const TPattern& seen) {
  TBytes rgb;
  // Widening w first keeps the product from wrapping in 32 bits. The rows carry no padding, which
  // the stride in WebpFile counts on.
  rgb.reserve(size_t{w} * h * 3);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const TRgb c = seen(x, y);
      rgb.insert(rgb.end(), c.begin(), c.end());
    }
  return rgb;
}

// Channel value c (0..255) in the bits of `mask`.
uint32_t IntoMask(uint8_t c, uint32_t mask) {
  // A zero mask has no set bit, so the search for the lowest one below would never find an end.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const uint32_t max = mask >> shift;
  // Scales with rounding to the field's own range. For mask 0x7C00 the shift is 10 and the maximum
  // 31, so 200 becomes 6327 / 255 = 24, stored as 0x6000. The mask's bits must be contiguous.
  return (c * max + 127) / 255 << shift;
}
}  // namespace

TRgb PaletteColour(uint32_t index) {
  static const TRgb kColours[16] = {
      {0, 0, 0},     {255, 255, 255}, {200, 30, 40},  {30, 180, 60},  {40, 60, 210},   {240, 220, 40},
      {250, 120, 0}, {140, 40, 180},  {0, 200, 210},  {120, 80, 40},  {250, 150, 190}, {90, 90, 90},
      {170, 230, 120}, {20, 40, 100}, {200, 200, 255}, {100, 0, 30}};
  // Indices wrap, so 16 gives the same colour as 0 and a pattern never shows more than sixteen
  // colours.
  return kColours[index % 16];
}

// With 16 colours, (2, 3) gives 27 % 16 = 11. The unequal factors tell x from y: (1, 0) gives 3
// and (0, 1) gives 5. colours must not be zero.
uint32_t PatternIndex(uint32_t x, uint32_t y, uint32_t colours) {
  return (x * 3 + y * 5 + x * y) % colours;
}

TPattern IndexedPattern(uint32_t colours) {
  return [colours](uint32_t x, uint32_t y) { return PaletteColour(PatternIndex(x, y, colours)); };
}

// Each quarter has its own colour, so any mirroring or turning shows in the corners. Odd sizes
// give the extra column or row to the right and bottom: width 5 splits into 2 and 3.
TPattern QuadrantPattern(uint32_t w, uint32_t h) {
  return [w, h](uint32_t x, uint32_t y) -> TRgb {
    const bool right = x >= w / 2, bottom = y >= h / 2;
    if (!bottom) return right ? TRgb{30, 190, 40} : TRgb{220, 30, 30};
    return right ? TRgb{235, 215, 30} : TRgb{30, 40, 220};
  };
}

// The parts follow in this order: 14-byte file header, info header, channel masks if they stand
// apart, palette, gap, pixel rows. The offset and sizes are worked out before anything is written,
// so a change to one part has to be made in both places.
TBytes BmpFile(uint32_t w, uint32_t h, const TPattern& seen, const TBmpVariant& v) {
  const bool indexed = v.bitCount <= 8;
  // The palette holds the picture's colours in the order they first appear.
  std::vector<TRgb> palette;
  std::map<TRgb, uint32_t> indexOf;
  if (indexed)
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x)
        if (indexOf.emplace(seen(x, y), static_cast<uint32_t>(palette.size())).second) palette.push_back(seen(x, y));
  // A pixel of 1, 4 or 8 bits can name 2, 16 or 256 entries; a picture with more colours cannot be
  // stored.
  if (palette.size() > (1u << v.bitCount)) throw std::runtime_error("too many colours for the palette");
  // An 8-bit file lists all its entries; the smaller ones leave the count to the bit depth.
  const uint32_t paletteEntries = indexed ? 1u << v.bitCount : 0;
  const uint32_t headerCount = v.bitCount == 8 ? paletteEntries : 0;
  // A 40-byte header has no room for masks, so they follow it as 12 extra bytes. Longer headers
  // hold them inside.
  const bool fieldsAfter = v.compression == 3 && v.infoSize == 40;
  const uint32_t tables = (fieldsAfter ? 12 : 0) + paletteEntries * 4;
  // With 4 bits per pixel, a 40-byte header and no gap, this is 14 + 40 + 64 = 118.
  const uint32_t offset = 14 + v.infoSize + tables + v.gap;
  // Rows are padded to a multiple of four bytes: five 24-bit pixels need 15 bytes and take 16.
  const size_t stride = (size_t{w} * v.bitCount + 31) / 32 * 4;
  TBytes b = {'B', 'M'};
  Put(b, offset + stride * h, 4);
  Put(b, 0, 4);
  Put(b, offset, 4);
  Put(b, v.infoSize, 4);
  Put(b, w, 4);
  // A negative height marks rows stored from the top down; 4 is written as 0xFFFFFFFC.
  Put(b, v.topDown ? static_cast<uint32_t>(-static_cast<int32_t>(h)) : h, 4);
  Put(b, 1, 2);
  Put(b, v.bitCount, 2);
  Put(b, v.compression, 4);
  Put(b, stride * h, 4);
  Put(b, 2835, 4);
  Put(b, 2835, 4);
  Put(b, headerCount, 4);
  Put(b, 0, 4);
  std::array<uint32_t, 3> masks = v.masks;
  if (v.compression != 3) {
    // The fixed layouts a reader assumes without explicit masks: five bits per channel for 16-bit
    // pixels, eight otherwise. They serve the packing below and are not written to the file.
    masks = v.bitCount == 16 ? std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                             : std::array<uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
  }
  if (v.infoSize > 40) {
    for (uint32_t m : masks) Put(b, v.compression == 3 ? m : 0, 4);
    while (b.size() < 14 + v.infoSize) b.push_back(0);  // alpha mask, colour space: unused
  }
  if (fieldsAfter)
    for (uint32_t m : masks) Put(b, m, 4);
  for (uint32_t i = 0; i < paletteEntries; ++i) {
    // Unused entries are written too, as black; otherwise the pixels would start before the offset
    // given in the header.
    const TRgb c = i < palette.size() ? palette[i] : TRgb{0, 0, 0};
    b.insert(b.end(), {c[2], c[1], c[0], 0});
  }
  b.insert(b.end(), v.gap, 0xAB);  // bytes that are no pixels
  for (uint32_t r = 0; r < h; ++r) {
    // r counts rows in file order and y is the matching row of the picture, so a bottom-up file
    // begins with y = h - 1.
    const uint32_t y = v.topDown ? r : h - 1 - r;
    TBytes row(stride, 0xCD);  // the padding is junk too
    for (uint32_t x = 0; x < w; ++x) {
      const TRgb c = seen(x, y);
      if (indexed) {
        const uint32_t bit = x * v.bitCount;
        uint8_t& byte = row[bit / 8];
        // The first pixel in a byte clears the junk fill, which the OR below would otherwise mix
        // into the index.
        if (bit % 8 == 0) byte = 0;
        // The leftmost pixel takes the high bits: at 4 bits, x = 0 is shifted by 4 and x = 1 by 0.
        byte |= static_cast<uint8_t>(indexOf[c] << (8 - v.bitCount - bit % 8));
      } else if (v.bitCount == 24) {
        row[x * 3] = c[2];
        row[x * 3 + 1] = c[1];
        row[x * 3 + 2] = c[0];
      } else {
        uint32_t px = IntoMask(c[0], masks[0]) | IntoMask(c[1], masks[1]) | IntoMask(c[2], masks[2]);
        if (v.bitCount == 32 && v.compression != 3) px |= 0x55000000;  // alpha: dropped
        for (int i = 0; i < v.bitCount / 8; ++i) row[x * (v.bitCount / 8) + i] = static_cast<uint8_t>(px >> (8 * i));
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

// Bit 0x20 of the descriptor stores the top row first, and bit 0x10 stores each row from right to
// left. The pixels follow the 18-byte header without row padding.
TBytes TgaFile(uint32_t w, uint32_t h, const TPattern& seen, uint8_t descriptor) {
  TBytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put(b, w, 2);
  Put(b, h, 2);
  b.push_back(24);
  b.push_back(descriptor);
  for (uint32_t r = 0; r < h; ++r) {
    const uint32_t y = descriptor & 0x20 ? r : h - 1 - r;
    for (uint32_t i = 0; i < w; ++i) {
      const TRgb c = seen(descriptor & 0x10 ? w - 1 - i : i, y);
      b.insert(b.end(), {c[2], c[1], c[0]});
    }
  }
  return b;
}

TBytes ExifSegment(uint16_t orientation, bool bigEndian) {
  TBytes b = {'E', 'x', 'i', 'f', 0, 0};
  // The same sequence of fields serves both byte orders; the two letters written next tell the
  // reader which one applies.
  auto put = [&](uint64_t v, int n) { bigEndian ? PutBE(b, v, n) : Put(b, v, n); };
  b.push_back(bigEndian ? 'M' : 'I');
  b.push_back(bigEndian ? 'M' : 'I');
  put(42, 2);
  // Offsets count from the byte-order letters, not from "Exif": two letters, two bytes and this
  // four-byte field make 8.
  put(8, 4);  // IFD0 right after the header
  put(2, 2);  // two entries: a resolution unit first, so the reader has to look on
  // An entry takes 12 bytes: tag, type, count and a four-byte value field. A 16-bit value fills
  // the first half of that field in either byte order, and zeros fill the rest.
  put(0x0128, 2), put(3, 2), put(1, 4), put(2, 2), put(0, 2);
  put(0x0112, 2), put(3, 2), put(1, 4), put(orientation, 2), put(0, 2);
  put(0, 4);  // no next IFD
  return b;
}

TBytes JpegFile(uint32_t w, uint32_t h, const TPattern& seen, TJpegColour colour, uint8_t orientation,
                int quality) {
  // The stored image, from which the orientation turns the one seen.
  const bool turned = orientation >= 5;
  const uint32_t sw = turned ? h : w, sh = turned ? w : h;
  // Maps a stored pixel back to the seen one. With orientation 6 and a 3 x 2 picture the stored
  // image is 2 x 3, and its (0, 0) is the seen top right corner, (2, 0).
  const auto stored = [&](uint32_t sx, uint32_t sy) -> TRgb {
    switch (orientation) {
      case 2: return seen(w - 1 - sx, sy);
      case 3: return seen(w - 1 - sx, h - 1 - sy);
      case 4: return seen(sx, h - 1 - sy);
      case 5: return seen(sy, sx);
      case 6: return seen(w - 1 - sy, sx);           // seen turned a quarter left
      case 7: return seen(w - 1 - sy, h - 1 - sx);
      case 8: return seen(sy, h - 1 - sx);           // seen turned a quarter right
      default: return seen(sx, sy);
    }
  };
  const bool cmyk = colour == TJpegColour::CmykAdobe || colour == TJpegColour::YcckAdobe ||
                    colour == TJpegColour::CmykPlain;
  const int components = colour == TJpegColour::Grey ? 1 : cmyk ? 4 : 3;
  // Orientation 0 writes no Exif block at all, unlike 1, which states the normal position. Even
  // values use big-endian and odd ones little-endian, so a run over all eight covers both.
  const TBytes exif = orientation != 0 ? ExifSegment(orientation, orientation % 2 == 0) : TBytes{};
  return EncodeJpeg(sw, sh, components, [&](uint32_t y, uint8_t* row) {
    for (uint32_t x = 0; x < sw; ++x) {
      const TRgb p = stored(x, y);
      uint8_t* o = row + size_t{x} * components;
      if (!cmyk) {
        // For grey this copies the first channel alone, so the pattern should have equal channels.
        std::memcpy(o, p.data(), static_cast<size_t>(components));
        continue;
      }
      // Black takes the darkness; the inks what is left of each colour.
      const int mx = std::max({p[0], p[1], p[2]});
      // (200, 30, 40) has maximum 200 and gives inks 0, 217, 204 with black 55. Pure black would
      // divide by zero, so it gets no ink and black 255.
      for (int i = 0; i < 3; ++i) o[i] = static_cast<uint8_t>(mx == 0 ? 0 : 255 - p[i] * 255 / mx);
      o[3] = static_cast<uint8_t>(255 - mx);
      if (colour != TJpegColour::CmykPlain)
        for (int i = 0; i < 4; ++i) o[i] = static_cast<uint8_t>(255 - o[i]);  // Adobe: inverted
    }
  }, quality, colour, exif);
}

TBytes EncodeJpeg(uint32_t w, uint32_t h, int components, const TRowSource& rowAt, int quality,
                  TJpegColour colour, const TBytes& app1) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The standard error handler ends the whole process on a fatal error, so no call below is
  // checked for failure.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  // Starting from a null pointer, the library allocates the buffer itself and leaves it to the
  // caller to free.
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = components;
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  // Needs the input colour space set above, from which it picks the stored one and the Adobe
  // marker. The two overrides below would be undone if they came before it.
  jpeg_set_defaults(&c);
  if (colour == TJpegColour::YcckAdobe) jpeg_set_colorspace(&c, JCS_YCCK);
  if (colour == TJpegColour::CmykPlain) c.write_Adobe_marker = FALSE;
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  // Extra markers belong between the start of compression and the first row of pixels.
  if (!app1.empty()) jpeg_write_marker(&c, JPEG_APP0 + 1, app1.data(), static_cast<unsigned>(app1.size()));
  TBytes row(size_t{w} * components);
  while (c.next_scanline < h) {
    rowAt(c.next_scanline, row.data());
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // mem and size are final only after jpeg_finish_compress, so the copy waits for it.
  TBytes out(mem, mem + size);
  jpeg_destroy_compress(&c);
  std::free(mem);
  return out;
}

namespace {
void PngWrite(png_structp png, png_bytep data, size_t n) {
  auto* out = static_cast<TBytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// Needed although empty: given a null flush function, libpng falls back to its default, which
// treats the I/O pointer as a FILE.
void PngFlush(png_structp) {}
}  // namespace

TBytes PngFile(uint32_t w, uint32_t h, const TPattern& seen, int colourType, int bitDepth,
               bool interlaced) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  TBytes out;
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("PNG writer failed");
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, w, h, bitDepth, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Depths 1 and 2 allow 2 and 4 colours; from 4 bits on it is the sixteen of PaletteColour.
  const uint32_t colours = std::min(16, 1 << bitDepth);
  std::vector<png_color> palette;
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    for (uint32_t i = 0; i < colours; ++i) {
      const TRgb c = PaletteColour(i);
      palette.push_back({c[0], c[1], c[2]});
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  png_write_info(png, info);
  const int channels = colourType == 0 || colourType == 3 ? 1 : colourType == 4 ? 2 : colourType == 2 ? 3 : 4;
  const bool wide = bitDepth == 16;
  // Rows are rounded up to whole bytes and start at zero, because narrow samples are ORed into
  // place.
  std::vector<TBytes> rows(h, TBytes((size_t{w} * channels * bitDepth + 7) / 8, 0));
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const TRgb c = seen(x, y);
      std::vector<uint32_t> samples;
      // Ignores the colour from seen: the index comes from the same formula IndexedPattern uses.
      if (colourType == 3) samples = {PatternIndex(x, y, colours)};
      else if (colourType == 0 || colourType == 4) samples = {c[0]};
      else samples = {c[0], c[1], c[2]};
      // Alpha depends on the position alone, so a test can work it out again: (3, 2) gives 134.
      if (colourType == 4 || colourType == 6) samples.push_back((x * 40 + y * 7) & 255);
      for (size_t s = 0; s < samples.size(); ++s) {
        uint32_t v = samples[s];
        // Keeps the top bits: 200 becomes 12 at 4 bits. Palette indices are already in range and
        // must not be shifted.
        if (colourType != 3 && bitDepth < 8) v >>= 8 - bitDepth;
        // Repeats the byte in both halves, so 0xC8 becomes 0xC8C8 and 255 reaches the full 65535.
        if (wide) v *= 257;
        const size_t bit = (size_t{x} * channels + s) * bitDepth;
        TBytes& r = rows[y];
        if (wide) {
          r[bit / 8] = static_cast<uint8_t>(v >> 8);
          r[bit / 8 + 1] = static_cast<uint8_t>(v);
        } else {
          r[bit / 8] |= static_cast<uint8_t>(v << (8 - bitDepth - bit % 8));
        }
      }
    }
  // png_write_image makes the interlace passes itself and needs every row at hand, so the whole
  // picture is built first.
  std::vector<png_bytep> pointers;
  for (TBytes& r : rows) pointers.push_back(r.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TBytes WebpFile(uint32_t w, uint32_t h, const TPattern& seen, bool lossless) {
  const TBytes rgb = Rows(w, h, seen);
  uint8_t* data = nullptr;
  const int stride = static_cast<int>(w * 3);
  // Lossless keeps the pattern's colours exactly; the lossy form, at quality 90, only comes close.
  // Both return size 0 on failure, which gives an empty result.
  const size_t size = lossless ? WebPEncodeLosslessRGB(rgb.data(), static_cast<int>(w), static_cast<int>(h), stride, &data)
                               : WebPEncodeRGB(rgb.data(), static_cast<int>(w), static_cast<int>(h), stride, 90, &data);
  TBytes out(data, data + size);
  WebPFree(data);
  return out;
}
