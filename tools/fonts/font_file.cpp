/*
 * Writes the glyph sheet first, then appends a metrics block ending in the sheet's byte length, so
 * the block can be found from the end of the file.
 */
#include "font_file.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void PutF32(std::vector<uint8_t>& out, float v) { PutU32(out, std::bit_cast<uint32_t>(v)); }

}  // namespace

bool WriteFontFile(const std::string& path, const BakedFont& font) {
  // RLE: a sheet is mostly transparent rows, which shrink to a few bytes each.
  if (!WriteTGA(path, font.sheet, true)) return false;
  std::error_code ec;
  // Measured after WriteTGA has closed the file and before anything is appended, so the size
  // equals the block's start.
  const uintmax_t offset = std::filesystem::file_size(path, ec);
  if (ec || offset > UINT32_MAX) return false;

  std::vector<uint8_t> block;
  // The last index, not the count: 224 glyphs store 223. The font must hold at least one glyph.
  PutU32(block, uint32_t(font.glyphs.size() - 1));
  PutU32(block, uint32_t(font.firstChar));
  PutU32(block, uint32_t(font.spacing));
  for (const GlyphRecord& g : font.glyphs)
    for (float v : {g.texLeft, g.texTop, g.texRight, g.texBottom, g.width, g.height})
      PutF32(block, v);
  PutU32(block, uint32_t(offset));

  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  const bool written = std::fwrite(block.data(), 1, block.size(), f) == block.size();
  return (std::fclose(f) == 0) && written;
}
