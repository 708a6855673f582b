#include "genFonts.h"

// Placeholder until the font loader lands.
void FontObj::Load(const std::string&) {}
void FontObj::DrawText(const std::string&, float, float, float) {}
uint16_t LoadFontList(const std::string&) { return 0; }
FontObj* GetFont(const std::string&) { return nullptr; }
void FreeFontList() {}
