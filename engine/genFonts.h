// genFonts: bitmap fonts (a TGA glyph sheet with a metrics block appended) and the font
// registry filled from data/fonts.cfg. GetFont gives nullptr for a missing key; callers must
// treat a missing font as drawing nothing. The registry owns the fonts for the whole run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Math3D.h"
#include "genTextures.h"

struct TGlyph {
  float TexLeft, TexTop, TexRight, TexBottom;  // 0..1, top and bottom measured from the top
  float GlyphWidth, GlyphHeight;               // font units
};

class FontObj {
 public:
  // Loads the sheet and metrics; a file that cannot be read leaves no glyphs (banner 14).
  void Load(const std::string& path);
  // Draws an 8-bit string in Color with its first glyph's top-left corner at (x, y) in font
  // units of the caller's matrix (scaled by 0.2 inside). Restores the GL colour afterwards.
  void DrawText(const std::string& text, float x, float y, float z);

  std::vector<TGlyph> Glyphs;
  int32_t FirstChar = 0;
  int32_t LastIndex = 0;
  int32_t Spacing = 0;
  TGLName FontTexture = 0;
  float SpaceWidth = 0;
  TVector4 Color{0, 0, 0, 0};
};

uint16_t LoadFontList(const std::string& path);
FontObj* GetFont(const std::string& key);
void FreeFontList();  // program end and tests
