#include "genImages.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it, and jerror.h needs jpeglib.h.
#include <jpeglib.h>
#include <jerror.h>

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
constexpr size_t kBmpHeaders = 14 + 40;

// ---- TGA ----
constexpr size_t kTgaHeader = 18;
constexpr uint8_t kTgaRaw = 2;
constexpr uint8_t kTgaRle = 10;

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

// Reverses the row order in place: libjpeg hands out the top row first.
void FlipRows(TImage& img) {
  const size_t stride = static_cast<size_t>(img.Width) * img.Channels;
  uint8_t* base = img.Pixels.data();
  for (size_t top = 0, bottom = img.Height; top + 1 < bottom; ++top, --bottom)
    std::swap_ranges(base + top * stride, base + (top + 1) * stride, base + (bottom - 1) * stride);
}

// No C++ object with a destructor lives in this frame: the jump out of libjpeg skips none.
bool DecodeJpegInto(std::span<const uint8_t> file, TImage& out) {
  jpeg_decompress_struct cinfo;
  TJpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JpegFail;
  errors.pub.emit_message = JpegMessage;
  errors.pub.output_message = JpegSilent;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width > 0xFFFF || cinfo.image_height > 0xFFFF ||
      static_cast<uint64_t>(cinfo.image_width) * cinfo.image_height > kMaxImagePixels) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;  // alpha 255, greyscale expanded to R = G = B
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
  FlipRows(out);
  return true;
}
}  // namespace

TImageResult DecodeBMP(std::span<const uint8_t> file, TImage& out) {
  if (file.size() < kBmpHeaders) return TImageResult::BmpBadData;
  const uint8_t* info = file.data() + 14;
  const int32_t width = static_cast<int32_t>(U32(info + 4));
  const int32_t height = static_cast<int32_t>(U32(info + 8));
  const uint16_t bitCount = U16(info + 14);
  const uint32_t compression = U32(info + 16);
  const uint32_t imageSize = U32(info + 20);
  const uint32_t paletteColours = U32(info + 32);

  const uint64_t dataStart = kBmpHeaders + uint64_t{paletteColours} * 4;
  if (dataStart > file.size()) return TImageResult::BmpShortPalette;

  // Only what the game writes: 24-bit, uncompressed, bottom row first.
  if (bitCount != 24 || compression != 0 || width <= 0 || height <= 0 || width > 0xFFFF ||
      height > 0xFFFF || static_cast<uint64_t>(width) * height > kMaxImagePixels)
    return TImageResult::BmpBadData;
  const uint64_t rowBytes = uint64_t{static_cast<uint32_t>(width)} * 3;
  const uint64_t stride = (rowBytes + 3) & ~uint64_t{3};
  const uint64_t dataSize = imageSize != 0 ? imageSize : stride * height;
  const uint64_t needed = stride * (height - 1) + rowBytes;  // the last row's padding may be cut
  if (file.size() - dataStart < dataSize || dataSize < needed) return TImageResult::BmpBadData;

  out.Width = static_cast<uint16_t>(width);
  out.Height = static_cast<uint16_t>(height);
  out.Channels = 3;
  out.Pixels.resize(rowBytes * height);
  const uint8_t* src = file.data() + dataStart;
  for (int32_t y = 0; y < height; ++y)
    for (uint64_t x = 0; x < rowBytes; x += 3)
      PutSwapped(src + y * stride + x, &out.Pixels[y * rowBytes + x], 3);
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
  return TImageResult::Ok;
}

TImageResult DecodeJPEG(std::span<const uint8_t> file, TImage& out) {
  if (DecodeJpegInto(file, out)) return TImageResult::Ok;
  out = {};
  return TImageResult::JpegFailed;
}

TReadResult ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return TReadResult::OpenFailed;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  std::rewind(f);
  bytes.clear();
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

TImageResult DecodeImageFile(const std::string& path, TImageKind kind, TImage& out) {
  if (kind == TImageKind::None) return TImageResult::OpenFailed;
  std::vector<uint8_t> bytes;
  const TReadResult read = ReadWholeFile(path, bytes);
  if (read == TReadResult::OpenFailed)
    return kind == TImageKind::JPEG ? TImageResult::JpegFailed : TImageResult::OpenFailed;
  if (kind == TImageKind::BMP) return DecodeBMP(bytes, out);
  if (kind == TImageKind::JPEG) return DecodeJPEG(bytes, out);
  const TImageResult r = DecodeTGA(bytes, out);
  // A run-length file reads its packets in one go; a disk failure there is its own case.
  if (r == TImageResult::TgaShortData && read == TReadResult::Incomplete &&
      bytes.size() >= kTgaHeader && bytes[2] == kTgaRle)
    return TImageResult::TgaPacketRead;
  return r;
}
