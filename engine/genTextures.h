// genTextures: the texture registry (keys from data/texs.cfg to GL texture names), the loaders
// that decode an image file (genImages) and upload it, and the one routine that uploads
// decoded pixels. Lookup folds ASCII case and the first entry in list order wins; a missing
// key gives 0, silently. The registry is filled once by the loading screen and stays as it is
// until FreeTextureList at the program's end.
// GL calls happen on the main thread only, with the context current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "genImages.h"
#include "genUtils.h"

using TGLName = uint32_t;
using TTexsArray = std::vector<TGLName>;

// ---- Resource list format (textures, fonts and sounds share it) ----------------------------
// Each line is trimmed of TAB, LF, CR and space, inner whitespace becomes single spaces, and
// lines starting with "//" or left empty are skipped. A used line is a key and a path relative
// to the program directory; words after the second are ignored.
TDynStrings ParseResourceList(const std::string& text);  // the used lines, in file order
bool ReadResourceList(const std::string& path, TDynStrings& usedLines);  // false: not opened
// Key and path of a used line; the path comes back with '/' and is empty for a lone key.
void SplitListLine(const std::string& line, std::string& key, std::string& path);

// ---- Loading and upload -------------------------------------------------------------------
// Logs "loading texture: <path>", decodes the file with the decoder its ending chooses (.bmp,
// .jpg/.jpeg, .tga/.fnt) and uploads it into `name`. On failure (logged by the decoder, banner
// 13) or for any other ending `name` is left as it was and nothing is created.
bool LoadTexture(const std::string& path, TGLName& name);
bool LoadBMP(const std::string& path, TGLName& name);
bool LoadJPEG(const std::string& path, TGLName& name);
bool LoadTGA(const std::string& path, TGLName& name);
// The decoder's failure line for `path` (banner 13; the short packet data of a TGA shows its
// message box instead). True, and nothing written, when r is Ok.
bool ReportImageResult(TImageResult r, TImageKind kind, const std::string& path);
// CreateTexture for decoded pixels (GL_RGBA for 4 channels, else GL_RGB).
TGLName UploadImage(const TImage& img);
// format is GL_RGB or GL_RGBA; 8-bit channels, rows tightly packed, bottom row first. Linear
// filters, GL_REPEAT, GL_MODULATE; a side that is not a power of two is scaled to one as GLU's
// mipmap builder would (down to the driver's largest size), and that one level is uploaded.
// The new texture stays bound.
TGLName CreateTexture(uint16_t width, uint16_t height, uint32_t format, const uint8_t* pixels);
void BindTexture(TGLName name);
void DeleteTexture(TGLName& name);  // and sets it to 0
// Counts every texture created or deleted, so what was drawn from textures can tell when a
// name may stand for another image.
uint32_t TextureGeneration();

// ---- Registry ----------------------------------------------------------------------------
// Keys are equal when they match over their whole length with ASCII a-z folded to A-Z
// (compared in place: lookups run whenever an object is created).
bool SameKey(const std::string& a, const std::string& b);

// Loads an image into `name`; LoadTexture, or a stand-in in tests that run without GL.
using TTextureLoader = bool (*)(const std::string& path, TGLName& name);

// Reads the list and loads every entry; returns the number of used lines, loaded or not. An
// entry whose image fails keeps name 0; a line with a key and no path takes its slot with
// name 0 and loads nothing.
// Logs "loading textures config file <path>", one "compile texture information :<line>" per
// used line, banner 13 when the file cannot be read.
uint16_t LoadTextureList(const std::string& path, TTextureLoader load = LoadTexture);
TGLName GetTexture(const std::string& key);
// Deletes every registry texture in one call and empties the tables (program end).
void FreeTextureList();
// Empties the tables without touching GL (tests that filled them through a stand-in loader).
void ClearTextureTables();
