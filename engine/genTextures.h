// genTextures: the texture registry (keys from data/texs.cfg to GL texture names), the image
// decoders (BMP, JPEG, TGA) and the one routine that uploads decoded pixels. Lookup folds ASCII
// case and the first entry in list order wins; a missing key gives 0, silently.
// GL calls happen on the main thread only, with the context current.
#pragma once

#include <cstdint>
#include <string>

using TGLName = uint32_t;

// Reads the list (one "key path" per used line); returns the number of used lines.
uint16_t LoadTextureList(const std::string& path);
TGLName GetTexture(const std::string& key);
void BindTexture(TGLName name);
void DeleteTexture(TGLName& name);
// format is GL_RGB or GL_RGBA; 8-bit channels, rows tightly packed, bottom row first.
TGLName CreateTexture(uint16_t width, uint16_t height, uint32_t format, const uint8_t* pixels);
// Decodes the file (decoder chosen by extension) and uploads it into `name`; false on failure
// (the decoder has logged why) with `name` left 0.
bool LoadTexture(const std::string& path, TGLName& name);
// Deletes every registry texture and empties the tables (program end, tests).
void FreeTextureList();
