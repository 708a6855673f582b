// Contact sheet: draws every texture of data/texs.cfg (labelled with its key and image size)
// and a sample line of every font of data/fonts.cfg into one picture, so the baked assets
// can be looked over at a glance. Textures are shown at their image's own aspect on a
// checkerboard (to show alpha); a key whose image did not load gets a red cross.
//
// Usage: contact-sheet <game dir with data/> <output.bmp>
// The log (decoder errors included) is written beside the output.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "genDraw.h"
#include "genFonts.h"
#include "genImages.h"
#include "genTextures.h"
#include "genUtils.h"
#include "plat_window.h"

namespace {
constexpr int kColumns = 8;  // 8 x 160 pixels: rows of a multiple of 4 bytes
constexpr int kCell = 160;     // pixels per cell, square
constexpr int kPicture = 116;  // the box a texture is fitted into
constexpr int kFontRow = 56;
const char* kSample = "Vortiq Arena 0123456789 SCORE: 12,345 LIVES x3 +250 !?%";

struct TEntry {
  std::string key, path;
  TGLName texture = 0;
  int width = 0, height = 0;  // of the image file; 0 when it could not be decoded
};


void Checkerboard(float x0, float y0, float size) {
  glDisable(GL_TEXTURE_2D);
  const int n = 8;
  const float s = size / n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const float g = (i + j) % 2 ? 0.35f : 0.22f;
      glColor4f(g, g, g, 1);
      DrawTexturedRect(x0 + i * s, y0 + (j + 1) * s, x0 + (i + 1) * s, y0 + j * s);
    }
  glEnable(GL_TEXTURE_2D);
}

void Cross(float x0, float y0, float size) {
  glDisable(GL_TEXTURE_2D);
  glColor4f(1, 0.1f, 0.1f, 1);
  glLineWidth(3);
  glBegin(GL_LINES);
  glVertex2f(x0, y0);
  glVertex2f(x0 + size, y0 + size);
  glVertex2f(x0, y0 + size);
  glVertex2f(x0 + size, y0);
  glEnd();
  glEnable(GL_TEXTURE_2D);
}

// Text whose capital height is about `pixels`, top-left at (x, y).
void Label(FontObj* font, const std::string& text, float x, float y, float pixels,
           TVector4 colour) {
  if (!font || font->Glyphs.empty()) return;
  float tallest = 1;
  for (const TGlyph& g : font->Glyphs) tallest = std::max(tallest, g.GlyphHeight);
  const float scale = pixels / (tallest * 0.2f);  // DrawText scales font units by 0.2
  glPushMatrix();
  glTranslatef(x, y, 0);
  glScalef(scale, scale, 1);
  font->Color = colour;
  font->DrawText(text, 0, 0, 0);
  glPopMatrix();
}

// 24-bit BMP, bottom row first as glReadPixels gives them (BMP's orientation is one that
// every viewer honours). Widths here are multiples of 4, so rows need no padding.
bool WriteBmp(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::vector<uint8_t> b = {'B', 'M'};
  auto put = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(54 + static_cast<uint32_t>(rgb.size()), 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(w), 4);
  put(static_cast<uint32_t>(h), 4);
  put(1, 2);
  put(24, 2);
  for (uint32_t v : {0u, static_cast<uint32_t>(rgb.size()), 2835u, 2835u, 0u, 0u}) put(v, 4);
  for (size_t i = 0; i < rgb.size(); i += 3) b.insert(b.end(), {rgb[i + 2], rgb[i + 1], rgb[i]});
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contact-sheet <game dir> <output.bmp>\n");
    return 2;
  }
  std::string gameDir = argv[1];
  if (!gameDir.ends_with('/')) gameDir += '/';
  const std::string out = argv[2];
  UtilsStartup(ExtractDir(out).empty() ? "./" : ExtractDir(out));
  ProgramDir = gameDir;  // the lists name their files relative to the game

  TDynStrings texLines, fontLines;
  if (!ReadResourceList(gameDir + "data/texs.cfg", texLines) ||
      !ReadResourceList(gameDir + "data/fonts.cfg", fontLines)) {
    std::fprintf(stderr, "no data/texs.cfg or data/fonts.cfg under %s (build the game first)\n",
                 gameDir.c_str());
    return 1;
  }
  std::vector<TEntry> entries;
  for (const std::string& line : texLines) {
    TEntry e;
    SplitListLine(line, e.key, e.path);
    TImage img;
    if (!e.path.empty() && DecodeImageFile(gameDir + e.path, ImageKindOf(e.path), img) == TImageResult::Ok) {
      e.width = img.Width;
      e.height = img.Height;
    }
    entries.push_back(e);
  }

  const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
  const int width = kColumns * kCell;
  const int height = rows * kCell + static_cast<int>(fontLines.size()) * kFontRow + 16;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  PlatWindowRequest req;
  req.title = "contact sheet";
  req.width = width;
  req.height = height;
  if (!PlatVideoInit() || PlatCreateWindow(req) != PlatWindowResult::Created ||
      !PlatCreateGLContext()) {
    std::fprintf(stderr, "no GL window\n");
    return 1;
  }
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, width, 0, height);  // pixels, y up
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0.08f, 0.08f, 0.1f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  LoadFontList(gameDir + "data/fonts.cfg");
  LoadTextureList(gameDir + "data/texs.cfg");
  FontObj* labelFont = GetFont("lucida");
  for (const std::string& line : fontLines) {
    std::string key, path;
    SplitListLine(line, key, path);
    if (!labelFont && GetFont(key) && !GetFont(key)->Glyphs.empty()) labelFont = GetFont(key);
  }

  for (size_t i = 0; i < entries.size(); ++i) {
    TEntry& e = entries[i];
    e.texture = GetTexture(e.key);
    const float cx = static_cast<float>(i % kColumns) * kCell;
    const float top = static_cast<float>(height - static_cast<int>(i / kColumns) * kCell);
    const float bx = cx + (kCell - kPicture) / 2.0f, by = top - 6 - kPicture;
    Checkerboard(bx, by, kPicture);
    if (e.texture == 0 || e.width == 0) {
      Cross(bx, by, kPicture);
    } else {
      const float aspect = static_cast<float>(e.width) / static_cast<float>(e.height);
      const float w = aspect >= 1 ? kPicture : kPicture * aspect;
      const float h = aspect >= 1 ? kPicture / aspect : kPicture;
      BindTexture(e.texture);
      glColor4f(1, 1, 1, 1);
      const float x0 = bx + (kPicture - w) / 2, y0 = by + (kPicture - h) / 2;
      DrawTexturedRect(x0, y0 + h, x0 + w, y0);
    }
    const std::string size = e.width ? IntToStr(e.width) + "x" + IntToStr(e.height) : "not loaded";
    Label(labelFont, e.key, bx, by - 5, 13, {1, 1, 1, 1});
    Label(labelFont, size, bx, by - 22, 11, e.width ? TVector4{0.6f, 0.8f, 1, 1} : TVector4{1, 0.3f, 0.3f, 1});
  }

  float y = static_cast<float>(height - rows * kCell - 8);
  for (const std::string& line : fontLines) {
    std::string key, path;
    SplitListLine(line, key, path);
    FontObj* font = GetFont(key);
    Label(labelFont, key, 8, y, 13, {0.6f, 0.8f, 1, 1});
    if (!font || font->Glyphs.empty()) Label(labelFont, "NOT LOADED", 120, y, 13, {1, 0.3f, 0.3f, 1});
    else Label(font, kSample, 120, y - 4, 22, {1, 1, 1, 1});
    y -= kFontRow;
  }
  glFinish();

  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  FreeTextureList();
  FreeFontList();
  PlatDestroyGLContext();
  PlatDestroyWindow();
  PlatVideoQuit();
  UtilsShutdown();
  if (!WriteBmp(out, width, height, rgb)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%zu textures, %zu fonts -> %s (%d x %d)\n", entries.size(), fontLines.size(),
              out.c_str(), width, height);
  return 0;
}
