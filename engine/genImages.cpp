#include "genImages.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it, and jerror.h needs jpeglib.h.
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <webp/decode.h>

#include "genExif.h"
#include "genImageOps.h"
#include "genUtils.h"

namespace {
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Stored B, G, R(, A) becomes R, G, B(, A).
void PutSwapped(const uint8_t* src, uint8_t* dst, size_t channels) {
  dst[0] = src[2];
  dst[1] = src[1];
  dst[2] = src[0];
  if (channels == 4) dst[3] = src[3];
}

// ---- BMP ----
constexpr size_t kBmpFileHeader = 14;
constexpr uint32_t kBmpRgb = 0, kBmpBitFields = 3, kBmpAlphaBitFields = 6;

// One colour's bits of a 16- or 32-bit pixel, widened to 8 bits (an empty mask gives 0).
struct TBitField {
  explicit TBitField(uint32_t mask) {
    if (mask == 0) return;
    shift = static_cast<uint32_t>(std::countr_zero(mask));
    bits = mask >> shift;
    max = static_cast<uint32_t>((uint64_t{1} << std::bit_width(bits)) - 1);
  }
  uint8_t Extract(uint32_t v) const {
    if (max == 0) return 0;
    return static_cast<uint8_t>((uint64_t{(v >> shift) & bits} * 255 + max / 2) / max);
  }
  uint32_t shift = 0, bits = 0, max = 0;
};

// ---- TGA ----
constexpr size_t kTgaHeader = 18;
constexpr uint8_t kTgaRaw = 2;
constexpr uint8_t kTgaRle = 10;
constexpr uint8_t kTgaRightToLeft = 0x10, kTgaTopFirst = 0x20;  // image descriptor bits

// Run-length packets, bounded by the packet bytes and by the image: a packet never writes
// past the last pixel, and the data running out before the image is full refuses the file.
bool DecodeTgaPackets(std::span<const uint8_t> packets, size_t channels, TImage& out) {
  const size_t total = static_cast<size_t>(out.Width) * out.Height;
  uint8_t* dst = out.Pixels.data();
  size_t p = 0, n = 0;
  while (n < total) {
    if (p >= packets.size()) return false;
    const uint8_t h = packets[p++];
    if (h < 128) {
      const size_t count = std::min<size_t>(h + 1u, total - n);
      if (packets.size() - p < count * channels) return false;
      for (size_t i = 0; i < count; ++i, p += channels, ++n)
        PutSwapped(&packets[p], dst + n * channels, channels);
      p += (h + 1u - count) * channels;  // surplus pixels of the last packet are dropped
    } else {
      if (packets.size() - p < channels) return false;
      const size_t count = std::min<size_t>(h - 127u, total - n);
      for (size_t i = 0; i < count; ++i, ++n) PutSwapped(&packets[p], dst + n * channels, channels);
      p += channels;
    }
  }
  return true;
}

// ---- JPEG ----
// libjpeg's own handler ends the process; this one jumps back to the decoder instead.
struct TJpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<TJpegErrors*>(cinfo->err)->jump, 1);
}

// Damaged image data is only a warning to libjpeg (it pads with grey and goes on); the game
// refuses such a file. Odd metadata (JFIF revision, Adobe or ICC markers, stray bytes between
// markers) does not spoil the pixels and is let through.
void JpegMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace messages
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      JpegFail(cinfo);
    default:
      break;
  }
}

void JpegSilent(j_common_ptr) {}

// What the header said beyond the pixels.
struct TJpegExtras {
  uint8_t orientation = 1;
  bool cmyk = false;      // handed out as C, M, Y, K
  bool inverted = false;  // Adobe's CMYK: 255 is no ink
};

// The scale n / 8 for the target: the smallest whose (turned) window still covers it.
void ChooseJpegScale(jpeg_decompress_struct& cinfo, const TDecodeTarget& target, bool turned) {
  if (target.Width == 0 && target.Height == 0) return;
  for (unsigned n = 1; n <= 8; ++n) {
    cinfo.scale_num = n;
    cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&cinfo);
    const uint32_t w = turned ? cinfo.output_height : cinfo.output_width;
    const uint32_t h = turned ? cinfo.output_width : cinfo.output_height;
    const TWindow win = CentredWindow(w, h, target.Aspect);
    if (win.Width >= target.Width && win.Height >= target.Height) return;
  }
}

// Rows top row first into out.Pixels, 4 bytes a pixel. No C++ object with a destructor lives in
// this frame: the jump out of libjpeg skips none.
TImageResult DecodeJpegInto(std::span<const uint8_t> file, const TDecodeTarget& target, TImage& out,
                            TJpegExtras& extras) {
  jpeg_decompress_struct cinfo;
  TJpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JpegFail;
  errors.pub.emit_message = JpegMessage;
  errors.pub.output_message = JpegSilent;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return TImageResult::JpegFailed;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&cinfo, TRUE);
  for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
    extras.orientation = ExifOrientation({m->data, m->data_length});
    if (extras.orientation != 1) break;
  }
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    cinfo.out_color_space = JCS_CMYK;  // libjpeg turns YCCK into CMYK
    extras.cmyk = true;
    extras.inverted = cinfo.saw_Adobe_marker;
  } else {
    cinfo.out_color_space = JCS_EXT_RGBA;  // alpha 255, greyscale expanded to R = G = B
  }
  ChooseJpegScale(cinfo, target, extras.orientation >= 5);
  jpeg_calc_output_dimensions(&cinfo);
  if (cinfo.output_width > 0xFFFF || cinfo.output_height > 0xFFFF ||
      static_cast<uint64_t>(cinfo.output_width) * cinfo.output_height > kMaxImagePixels) {
    jpeg_destroy_decompress(&cinfo);
    return TImageResult::TooLarge;
  }
  jpeg_start_decompress(&cinfo);
  out.Width = static_cast<uint16_t>(cinfo.output_width);
  out.Height = static_cast<uint16_t>(cinfo.output_height);
  out.Channels = 4;
  const size_t stride = static_cast<size_t>(out.Width) * 4;
  // Reserved, not filled: the pages of a large claim are touched only as real rows arrive.
  out.Pixels.reserve(stride * out.Height);
  while (cinfo.output_scanline < cinfo.output_height) {
    out.Pixels.resize(out.Pixels.size() + stride);
    JSAMPROW row = out.Pixels.data() + out.Pixels.size() - stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return TImageResult::Ok;
}

// C, M, Y, K in place to R, G, B, 255: each colour is what its ink leaves of white, darkened
// by the black ink.
void CmykToRgba(std::vector<uint8_t>& px, bool inverted) {
  for (size_t i = 0; i + 4 <= px.size(); i += 4) {
    uint8_t* p = &px[i];
    const uint32_t k = inverted ? p[3] : 255 - p[3];
    for (int c = 0; c < 3; ++c) {
      const uint32_t left = inverted ? p[c] : 255 - p[c];
      p[c] = static_cast<uint8_t>((left * k + 127) / 255);
    }
    p[3] = 255;
  }
}

// ---- PNG ----
struct TPngSource {
  const uint8_t* next;
  size_t left;
};

void PngRead(png_structp png, png_bytep dst, size_t n) {
  auto* src = static_cast<TPngSource*>(png_get_io_ptr(png));
  if (n > src->left) png_error(png, "data ends early");
  std::memcpy(dst, src->next, n);
  src->next += n;
  src->left -= n;
}
[[noreturn]] void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Rows top row first into out.Pixels as RGB. As with JPEG, nothing with a destructor lives in
// this frame.
TImageResult DecodePngInto(std::span<const uint8_t> file, TImage& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarning);
  if (!png) return TImageResult::PngFailed;
  png_infop info = png_create_info_struct(png);
  TPngSource src{file.data(), file.size()};
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return TImageResult::PngFailed;
  }
  png_set_read_fn(png, &src, PngRead);
  // A chunk is read whole before its checksum says whether it is sound: a claimed length is
  // held to what a picture's metadata needs (colour profiles are a few MB), and chunks the
  // decoder has no use for are skipped unread.
  png_set_chunk_malloc_max(png, 16u << 20);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  // The metadata chunks, known to libpng but of no use to an opaque picture, are skipped too:
  // some (sPLT) are buffered whole at whatever length they claim.
  static const png_byte kIgnored[] =
      "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
      "tEXt\0tIME\0tRNS\0zTXt";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored, sizeof kIgnored / 5);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w > 0xFFFF || h > 0xFFFF || uint64_t{w} * h > kMaxImagePixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    return TImageResult::TooLarge;
  }
  png_set_expand(png);          // palettes and small greys to 8 bits
  png_set_scale_16(png);        // 16-bit channels to 8
  png_set_strip_alpha(png);     // the picture is opaque
  png_set_gray_to_rgb(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{w} * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    return TImageResult::PngFailed;
  }
  out.Width = static_cast<uint16_t>(w);
  out.Height = static_cast<uint16_t>(h);
  out.Channels = 3;
  out.Pixels.resize(size_t{w} * h * 3);
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, &out.Pixels[size_t{y} * w * 3], nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return TImageResult::Ok;
}
}  // namespace

TImageResult DecodeBMP(std::span<const uint8_t> file, TImage& out) {
  if (file.size() < kBmpFileHeader + 40) return TImageResult::BmpBadData;
  const uint32_t dataOffset = U32(file.data() + 10);
  const uint8_t* info = file.data() + kBmpFileHeader;
  const uint32_t infoSize = U32(info);
  const int32_t width = static_cast<int32_t>(U32(info + 4));
  const int32_t storedHeight = static_cast<int32_t>(U32(info + 8));
  const uint16_t bitCount = U16(info + 14);
  const uint32_t compression = U32(info + 16);
  const uint32_t imageSize = U32(info + 20);
  uint32_t paletteColours = U32(info + 32);
  const bool knownHeader = infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 ||
                           infoSize == 124;
  if (!knownHeader || file.size() - kBmpFileHeader < infoSize) return TImageResult::BmpBadData;

  // Bit-fields: inside the larger headers, or right after a 40-byte one.
  uint64_t tableStart = kBmpFileHeader + infoSize;
  const bool bitFields = compression == kBmpBitFields || compression == kBmpAlphaBitFields;
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};  // 24 and plain 32 bits
  if (bitCount == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;  // 555
  if (bitFields) {
    const uint64_t at = infoSize == 40 ? tableStart : kBmpFileHeader + 40;
    if (infoSize == 40) tableStart += compression == kBmpAlphaBitFields ? 16 : 12;
    if (tableStart > file.size()) return TImageResult::BmpBadData;
    for (int i = 0; i < 3; ++i) masks[i] = U32(file.data() + at + 4 * i);
  }
  if (bitCount <= 8 && paletteColours == 0 && bitCount > 0) paletteColours = 1u << bitCount;
  const uint64_t paletteEnd = tableStart + uint64_t{paletteColours} * 4;
  if (paletteEnd > file.size()) return TImageResult::BmpShortPalette;
  // Writers that leave the offset at 0 mean the pixels right after the palette.
  const uint64_t dataStart = dataOffset != 0 ? dataOffset : paletteEnd;

  const bool served = (bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                       bitCount == 24 || bitCount == 32) &&
                      (compression == kBmpRgb ||
                       (bitFields && (bitCount == 16 || bitCount == 32)));
  const int64_t height = storedHeight < 0 ? -int64_t{storedHeight} : storedHeight;
  if (!served || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF ||
      static_cast<uint64_t>(width) * height > kMaxImagePixels || dataStart > file.size())
    return TImageResult::BmpBadData;
  const uint64_t rowBits = uint64_t{static_cast<uint32_t>(width)} * bitCount;
  const uint64_t rowBytes = (rowBits + 7) / 8;
  const uint64_t stride = (rowBits + 31) / 32 * 4;
  const uint64_t dataSize = imageSize != 0 ? imageSize : stride * height;
  const uint64_t needed = stride * (height - 1) + rowBytes;  // the last row's padding may be cut
  if (file.size() - dataStart < dataSize || dataSize < needed) return TImageResult::BmpBadData;
  for (uint32_t m : masks)
    if (bitCount == 16 && (m >> 16) != 0) return TImageResult::BmpBadData;

  const uint8_t* palette = file.data() + tableStart;
  const TBitField fields[3] = {TBitField(masks[0]), TBitField(masks[1]), TBitField(masks[2])};
  out.Width = static_cast<uint16_t>(width);
  out.Height = static_cast<uint16_t>(height);
  out.Channels = 3;
  out.Pixels.resize(static_cast<size_t>(width) * height * 3);
  for (int64_t y = 0; y < height; ++y) {
    const uint8_t* row = file.data() + dataStart + y * stride;
    // A negative height stores the top row first; the image is handed out bottom row first.
    uint8_t* dst = &out.Pixels[(storedHeight < 0 ? height - 1 - y : y) * width * 3];
    for (int32_t x = 0; x < width; ++x, dst += 3) {
      if (bitCount <= 8) {
        const uint32_t bit = static_cast<uint32_t>(x) * bitCount;
        const uint32_t index = row[bit / 8] >> (8 - bitCount - bit % 8) & ((1u << bitCount) - 1);
        // An index past the palette shows black rather than bytes that are no colour.
        if (index < paletteColours) PutSwapped(palette + index * 4, dst, 3);
        else dst[0] = dst[1] = dst[2] = 0;
      } else if (bitCount == 24) {
        PutSwapped(row + x * 3, dst, 3);
      } else {
        const uint32_t v = bitCount == 16 ? U16(row + x * 2) : U32(row + x * 4);
        for (int c = 0; c < 3; ++c) dst[c] = fields[c].Extract(v);
      }
    }
  }
  return TImageResult::Ok;
}

TImageResult DecodeTGA(std::span<const uint8_t> file, TImage& out) {
  if (file.size() < kTgaHeader) return TImageResult::TgaShortData;
  const uint8_t* h = file.data();
  const uint8_t type = h[2];
  if (type != kTgaRaw && type != kTgaRle) return TImageResult::TgaNotTrueColour;
  if (h[1] != 0) return TImageResult::TgaColourMapped;
  const uint8_t depth = h[16];
  if (depth != 24 && depth != 32) return TImageResult::TgaDepth;

  const uint16_t width = U16(h + 12), height = U16(h + 14);
  const size_t channels = depth / 8;
  const uint64_t pixels = uint64_t{width} * height;
  if (pixels == 0 || pixels > kMaxImagePixels) return TImageResult::TgaShortData;
  const std::span<const uint8_t> data = file.subspan(kTgaHeader);
  // The least data that could fill the image: raw bytes, or full-length run packets.
  const uint64_t leastData = type == kTgaRaw ? pixels * channels : (pixels + 127) / 128 * (1 + channels);
  if (data.size() < leastData) return TImageResult::TgaShortData;

  out.Width = width;
  out.Height = height;
  out.Channels = static_cast<uint8_t>(channels);
  out.Pixels.resize(pixels * channels);
  if (type == kTgaRaw) {
    for (size_t i = 0; i < pixels * channels; i += channels) PutSwapped(&data[i], &out.Pixels[i], channels);
  } else if (!DecodeTgaPackets(data, channels, out)) {
    out = {};
    return TImageResult::TgaShortData;
  }
  const uint8_t descriptor = h[17];
  if (descriptor & kTgaRightToLeft) {
    for (size_t y = 0; y < height; ++y) {
      uint8_t* row = &out.Pixels[y * width * channels];
      for (size_t l = 0, r = width - 1u; l < r; ++l, --r)
        std::swap_ranges(row + l * channels, row + (l + 1) * channels, row + r * channels);
    }
  }
  if (descriptor & kTgaTopFirst) FlipRows(out.Pixels.data(), size_t{width} * channels, height);
  return TImageResult::Ok;
}

TImageResult DecodeJPEG(std::span<const uint8_t> file, TImage& out, const TDecodeTarget& target) {
  TJpegExtras extras;
  const TImageResult r = DecodeJpegInto(file, target, out, extras);
  if (r != TImageResult::Ok) {
    out = {};
    return r;
  }
  if (extras.cmyk) CmykToRgba(out.Pixels, extras.inverted);
  uint32_t w = out.Width, h = out.Height;
  out.Pixels = OrientedBottomUp(std::move(out.Pixels), w, h, 4, extras.orientation);
  out.Width = static_cast<uint16_t>(w);
  out.Height = static_cast<uint16_t>(h);
  return TImageResult::Ok;
}

TImageResult DecodePNG(std::span<const uint8_t> file, TImage& out) {
  const TImageResult r = DecodePngInto(file, out);
  if (r != TImageResult::Ok) {
    out = {};
    return r;
  }
  FlipRows(out.Pixels.data(), size_t{out.Width} * 3, out.Height);
  return TImageResult::Ok;
}

TImageResult DecodeWebP(std::span<const uint8_t> file, TImage& out, const TDecodeTarget& target) {
  out = {};
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config) ||
      WebPGetFeatures(file.data(), file.size(), &config.input) != VP8_STATUS_OK ||
      config.input.has_animation || config.input.width <= 0 || config.input.height <= 0)
    return TImageResult::WebpFailed;
  uint32_t w = static_cast<uint32_t>(config.input.width), h = static_cast<uint32_t>(config.input.height);
  // Scaled straight to the size the window covers the target at, never up.
  if (target.Width != 0 || target.Height != 0) {
    const TWindow win = CentredWindow(w, h, target.Aspect);
    const double f = std::max(static_cast<double>(target.Width) / win.Width,
                              static_cast<double>(target.Height) / win.Height);
    if (f < 1) {
      w = std::max<uint32_t>(1, static_cast<uint32_t>(std::ceil(w * f)));
      h = std::max<uint32_t>(1, static_cast<uint32_t>(std::ceil(h * f)));
      config.options.use_scaling = 1;
      config.options.scaled_width = static_cast<int>(w);
      config.options.scaled_height = static_cast<int>(h);
    }
  }
  if (w > 0xFFFF || h > 0xFFFF || uint64_t{w} * h > kMaxImagePixels) return TImageResult::TooLarge;
  std::vector<uint8_t> pixels(size_t{w} * h * 3);
  config.output.colorspace = MODE_RGB;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = pixels.data();
  config.output.u.RGBA.stride = static_cast<int>(w * 3);
  config.output.u.RGBA.size = pixels.size();
  const VP8StatusCode status = WebPDecode(file.data(), file.size(), &config);
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) return TImageResult::WebpFailed;
  FlipRows(pixels.data(), size_t{w} * 3, h);
  out.Width = static_cast<uint16_t>(w);
  out.Height = static_cast<uint16_t>(h);
  out.Channels = 3;
  out.Pixels = std::move(pixels);
  return TImageResult::Ok;
}

TReadResult ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::FILE* f = OpenFile(path, "rb");
  if (!f) return TReadResult::OpenFailed;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  std::rewind(f);
  bytes.clear();
  if (size > 0) bytes.reserve(static_cast<size_t>(size));  // a photo's bytes, without regrowth
  uint8_t chunk[64 * 1024];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed || size < 0 || bytes.size() < static_cast<size_t>(size) ? TReadResult::Incomplete
                                                                      : TReadResult::Ok;
}

TImageKind ImageKindOf(const std::string& path) {
  const std::string p = UpperCaseAscii(path);
  if (p.ends_with(".BMP")) return TImageKind::BMP;
  if (p.ends_with(".JPG") || p.ends_with(".JPEG")) return TImageKind::JPEG;
  if (p.ends_with(".TGA") || p.ends_with(".FNT")) return TImageKind::TGA;
  return TImageKind::None;
}

TImageKind PictureKindOf(const std::string& path) {
  const std::string p = UpperCaseAscii(path);
  if (p.ends_with(".PNG")) return TImageKind::PNG;
  if (p.ends_with(".WEBP")) return TImageKind::WebP;
  return ImageKindOf(path);
}

TImageResult DecodeImageFile(const std::string& path, TImageKind kind, TImage& out,
                             const TDecodeTarget& target) {
  if (kind == TImageKind::None) return TImageResult::OpenFailed;
  std::vector<uint8_t> bytes;
  const TReadResult read = ReadWholeFile(path, bytes);
  if (read == TReadResult::OpenFailed) {
    // The library decoders have one line for every failure, a missing file included.
    if (kind == TImageKind::JPEG) return TImageResult::JpegFailed;
    if (kind == TImageKind::PNG) return TImageResult::PngFailed;
    if (kind == TImageKind::WebP) return TImageResult::WebpFailed;
    return TImageResult::OpenFailed;
  }
  if (kind == TImageKind::BMP) return DecodeBMP(bytes, out);
  if (kind == TImageKind::JPEG) return DecodeJPEG(bytes, out, target);
  if (kind == TImageKind::PNG) return DecodePNG(bytes, out);
  if (kind == TImageKind::WebP) return DecodeWebP(bytes, out, target);
  const TImageResult r = DecodeTGA(bytes, out);
  // A run-length file reads its packets in one go; a disk failure there is its own case.
  if (r == TImageResult::TgaShortData && read == TReadResult::Incomplete &&
      bytes.size() >= kTgaHeader && bytes[2] == kTgaRle)
    return TImageResult::TgaPacketRead;
  return r;
}
