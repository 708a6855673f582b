// genFonts: bitmap fonts (a TGA glyph sheet with a metrics block appended) and the font
// registry filled from data/fonts.cfg. GetFont gives nullptr for a missing key; callers must
// treat a missing font as drawing nothing. The registry owns the fonts for the whole run.
//
// Font file: a complete TGA image, then at offset M the metrics block (int32 LastIndex, int32
// FirstChar, int32 Spacing, LastIndex + 1 glyph records of six floats), then uint32 M as the
// file's last 4 bytes; all little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Math3D.h"
#include "genTextures.h"

struct TGlyph {
  float TexLeft, TexTop, TexRight, TexBottom;  // 0..1, top and bottom measured from the top
  float GlyphWidth, GlyphHeight;               // font units
};

class FontObj {
 public:
  // Logs ">>>loading font <path>", loads the sheet through LoadTexture, then the metrics. A file
  // that cannot be opened, or whose metrics block does not lie inside it, gives banner 14
  // "can''t load font<path>", no texture and no glyphs.
  void Load(const std::string& path);
  // Draws an 8-bit string in Color with its first glyph's top-left corner at (x, y) in font
  // units of the caller's matrix (scaled by 0.2 inside), at depth -z. A byte without a glyph
  // advances the pen by SpaceWidth. Restores the GL colour afterwards; allocates nothing.
  void DrawText(std::string_view text, float x, float y, float z);

  std::vector<TGlyph> Glyphs;  // always LastIndex + 1 records once loaded
  int32_t FirstChar = 0;
  int32_t LastIndex = 0;
  int32_t Spacing = 0;
  TGLName FontTexture = 0;
  float SpaceWidth = 0;
  TVector4 Color{0, 0, 0, 0};
};

// Fills FirstChar, LastIndex, Spacing and Glyphs from a whole font file. False, with the font
// untouched, when the offset or the counts reach outside the file.
bool ParseFontMetrics(std::span<const uint8_t> file, FontObj& font);

// Reads the list (same format as the texture list) and loads one font per used line; returns
// the number of used lines (a line without a path gives a font that failed to load). Logs
// "loading fonts config file <path>", one "compile font information :<line>" per used line,
// banner 13 when the file cannot be read.
uint16_t LoadFontList(const std::string& path);
FontObj* GetFont(const std::string& key);
void FreeFontList();  // deletes the fonts and their textures (program end, tests)
