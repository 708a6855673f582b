/*
 * Loads fonts named in a list file and draws text with them as textured quads. LoadFontList
 * empties the registry, sizes both tables and has AddFontEntry fill one row a line; FontObj::Load
 * reads the same file twice, as a picture through LoadTexture and as bytes for ParseFontMetrics.
 * DrawText then needs only the glyph table and the texture.
 */
#include "genFonts.h"

#include <cstring>
#include <memory>

#include "genDraw.h"
#include "genImages.h"
#include "genRenderPath.h"

namespace {
// The registry: parallel key and font tables, sized once to the list's used lines.
TDynStrings FontKeys;
std::vector<std::unique_ptr<FontObj>> Fonts;
int32_t EntryCounter = 0;

constexpr size_t kGlyphBytes = 24;
constexpr size_t kMetricsHead = 12;
// Every glyph is drawn this much larger than its metrics, and sampled a little past its edges.
constexpr float kGlyphGrow = 1.25f;
constexpr float kTexPad = 0.005f;

// memcpy, because the metrics block may start at any byte offset and a direct 32-bit read could be
// misaligned.
int32_t I32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);  // little-endian files on a little-endian machine
  return static_cast<int32_t>(v);
}

float F32(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

void AddFontEntry(const std::string& line) {
  Log("compile font information :" + line);
  std::string key, path;
  SplitListLine(line, key, path);
  FontKeys[EntryCounter] = key;
  Fonts[EntryCounter] = std::make_unique<FontObj>();
  Fonts[EntryCounter]->Load(ProgramDir + path);
  ++EntryCounter;
}
}  // namespace

bool ParseFontMetrics(std::span<const uint8_t> file, FontObj& font) {
  if (file.size() < 4) return false;
  const size_t end = file.size() - 4;  // the offset itself closes the file
  const uint64_t m = static_cast<uint32_t>(I32(&file[end]));
  if (m > end || end - m < kMetricsHead) return false;
  const uint8_t* block = &file[m];
  const int64_t count = int64_t{I32(block)} + 1;
  // Divides the room left instead of multiplying the count. A 160-byte file with M = 96 has 156 -
  // 96 - 12 = 48 bytes for glyphs, so LastIndex may be 1 at most; -1 is accepted as a font without
  // glyphs.
  if (count < 0 || static_cast<uint64_t>(count) > (end - m - kMetricsHead) / kGlyphBytes)
    return false;

  font.LastIndex = I32(block);
  font.FirstChar = I32(block + 4);
  font.Spacing = I32(block + 8);
  font.Glyphs.resize(static_cast<size_t>(count));
  const uint8_t* g = block + kMetricsHead;
  for (TGlyph& glyph : font.Glyphs) {
    glyph = {F32(g), F32(g + 4), F32(g + 8), F32(g + 12), F32(g + 16), F32(g + 20)};
    g += kGlyphBytes;
  }
  return true;
}

void FontObj::Load(const std::string& path) {
  Log(">>>loading font " + path);
  LoadTexture(path, FontTexture);
  SpaceWidth = 5.0f;
  std::vector<uint8_t> bytes;
  // A read that fails after the open is not singled out: ParseFontMetrics judges whatever bytes
  // arrived. The sheet may have loaded by then, so it is dropped again.
  if (ReadWholeFile(path, bytes) == TReadResult::OpenFailed || !ParseFontMetrics(bytes, *this)) {
    LogError(TErrorCode::FontFile, "can''t load font" + path);
    if (FontTexture != 0) DeleteTexture(FontTexture);
  }
}

// z is left out: the world is flat, and every caller draws at 0.
void FontObj::DrawText(std::string_view text, float x, float y, float) {
  if (text.empty()) return;
  BindTexture(FontTexture);
  TTransformScope scope;
  // Applies to the position as well as the glyphs: x = 100 lands 20 of the caller's units across.
  Scale(0.2f, 0.2f);
  float saved[4];
  Renderer().CurrentColour(saved);
  SetColour(Color);
  float pen = x;
  {
    // The inner block ends the batch before the colour is restored and the transform popped.
    TQuadBatch quads;
    for (const char ch : text) {
      // 64-bit: a hostile FirstChar must not overflow the subtraction.
      const int64_t i = int64_t{static_cast<uint8_t>(ch)} - FirstChar;
      // With FirstChar 32, 'A' (65) takes glyph 33. The cast to uint8_t keeps bytes from 128 up
      // positive where char is signed.
      if (i < 0 || i >= static_cast<int64_t>(Glyphs.size())) {
        pen += SpaceWidth;
        continue;
      }
      const TGlyph& g = Glyphs[static_cast<size_t>(i)];
      const float w = g.GlyphWidth + kGlyphGrow, h = g.GlyphHeight + kGlyphGrow;
      // The metrics measure down from the top while t runs up: TexTop 0.25 and TexBottom 0.5 give
      // t from 0.495 to 0.75.
      const float top = 1 - g.TexTop, bottom = 1 - (g.TexBottom + kTexPad);
      const float right = g.TexRight + kTexPad;
      quads.Rect(pen, y, pen + w, y - h, {g.TexLeft, bottom, right, top});
      // The pen moves by the enlarged width less Spacing: GlyphWidth 10 with Spacing 2 advances
      // 9.25.
      pen += w - static_cast<float>(Spacing);
    }
  }
  SetColour(saved[0], saved[1], saved[2], saved[3]);
}

uint16_t LoadFontList(const std::string& path) {
  Log("loading fonts config file " + path);
  // Freed before the list is read, so an unreadable list leaves the registry empty, not holding
  // the old fonts.
  FreeFontList();
  TDynStrings used;
  if (!ReadResourceList(path, used)) {
    LogError(TErrorCode::Textures, ListReadErrorText(path));
    return 0;
  }
  // Both tables get their full size first, as AddFontEntry writes by index and never grows them.
  FontKeys.assign(used.size(), std::string());
  Fonts.resize(used.size());
  for (const std::string& line : used) AddFontEntry(line);
  return static_cast<uint16_t>(used.size());
}

// The first of two equal keys wins. The pointer stays the registry's and dies with FreeFontList or
// the next LoadFontList.
FontObj* GetFont(const std::string& key) {
  for (size_t i = 0; i < FontKeys.size(); ++i)
    if (SameKey(FontKeys[i], key)) return Fonts[i].get();
  return nullptr;
}

// Textures go first, as destroying a FontObj does not delete its texture.
void FreeFontList() {
  for (auto& f : Fonts)
    if (f->FontTexture != 0) DeleteTexture(f->FontTexture);
  FontKeys.clear();
  Fonts.clear();
  EntryCounter = 0;
}
