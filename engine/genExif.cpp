/*
 * Walks the 12-byte entries of the first TIFF directory until it meets the orientation tag,
 * falling back to 1 at the first thing that does not fit. U16 and U32 check no bounds themselves,
 * so a range must pass TTiff::Has, or the size test at the top, before they read it.
 */
#include "genExif.h"

#include <cstring>

namespace {
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kTypeShort = 3;

struct TTiff {
  std::span<const uint8_t> bytes;  // from the TIFF header on; offsets count from here
  bool bigEndian;
  // Subtracts instead of adding at + n, which could wrap; testing `at` first keeps the subtraction
  // from going below zero.
  bool Has(uint64_t at, uint64_t n) const { return at <= bytes.size() && n <= bytes.size() - at; }
  uint16_t U16(size_t at) const {
    const uint8_t* p = &bytes[at];
    return static_cast<uint16_t>(bigEndian ? p[0] << 8 | p[1] : p[1] << 8 | p[0]);
  }
  uint32_t U32(size_t at) const {
    return bigEndian ? uint32_t{U16(at)} << 16 | U16(at + 2) : uint32_t{U16(at + 2)} << 16 | U16(at);
  }
};
}  // namespace

uint8_t ExifOrientation(std::span<const uint8_t> segment) {
  static const uint8_t kMagic[6] = {'E', 'x', 'i', 'f', 0, 0};
  if (segment.size() < sizeof kMagic + 8 || std::memcmp(segment.data(), kMagic, sizeof kMagic) != 0)
    return 1;
  TTiff tiff{segment.subspan(sizeof kMagic), false};
  if (tiff.bytes[0] == 'M' && tiff.bytes[1] == 'M')
    tiff.bigEndian = true;
  else if (tiff.bytes[0] != 'I' || tiff.bytes[1] != 'I')
    return 1;
  if (tiff.U16(2) != 42) return 1;
  const uint32_t ifd = tiff.U32(4);
  if (!tiff.Has(ifd, 2)) return 1;
  const uint16_t count = tiff.U16(ifd);
  for (uint32_t i = 0; i < count; ++i) {
    // 64-bit, since an offset near 2^32 would wrap and could pass Has. With ifd = 8, entry 1
    // starts at 8 + 2 + 12 = 22.
    const uint64_t entry = uint64_t{ifd} + 2 + uint64_t{i} * 12;
    if (!tiff.Has(entry, 12)) return 1;
    if (tiff.U16(entry) != kOrientationTag) continue;
    // One SHORT, held in the first two bytes of the value field.
    if (tiff.U16(entry + 2) != kTypeShort || tiff.U32(entry + 4) != 1) return 1;
    const uint16_t v = tiff.U16(entry + 8);
    return v >= 1 && v <= 8 ? static_cast<uint8_t>(v) : 1;
  }
  return 1;
}
