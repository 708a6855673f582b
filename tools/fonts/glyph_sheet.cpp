#include "glyph_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kLastCode = 255;  // names are typed as Latin-1
constexpr int kLastAscii = 126;
constexpr int kPad = 1;         // transparent pixels between ink and cell edge (bilinear reach)

struct LibraryCloser {
  void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};

// One rasterised glyph, in sheet pixels, before it has a place on the sheet.
struct Raster {
  int width = 0, rows = 0;
  int left = 0, top = 0;  // bitmap offset from the pen origin; top is above the baseline
  std::vector<uint8_t> coverage;
  float advanceUnits = 0;
  float quadUnits = 0;    // drawn quad width: advance + spacing
  int shift = 0;          // pixels the ink moves right so that it starts inside the cell
};

struct Placement {
  int x = 0, y = 0;
};

bool Rasterise(FT_Face face, int code, Raster& r) {
  const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  r.width = int(bm.width);
  r.rows = int(bm.rows);
  r.left = slot->bitmap_left;
  r.top = slot->bitmap_top;
  r.coverage.resize(size_t(r.width) * r.rows);
  for (int y = 0; y < r.rows; ++y)
    std::copy_n(bm.buffer + ptrdiff_t(y) * bm.pitch, r.width, &r.coverage[size_t(y) * r.width]);
  r.advanceUnits = float(slot->advance.x) / 64.0f;  // still pixels; the caller divides
  return true;
}

// Shelf packing in code order. Cell widths depend on the sheet width (the game's reach past
// the right edge is a share of it), so they are recomputed for every candidate size.
bool Pack(const std::vector<Raster>& glyphs, float pxPerUnit, int cellH, int w, int h,
          std::vector<Placement>& at) {
  const int gutterX = int(std::ceil(kTexReach * w)) + 2;
  const int gutterY = int(std::ceil(kTexReach * h)) + 2;
  at.assign(glyphs.size(), {});
  int x = kPad, y = kPad;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const int cellW = int(std::ceil(glyphs[i].quadUnits * pxPerUnit - kTexReach * w));
    if (x + cellW + gutterX > w) {
      x = kPad;
      y += cellH + gutterY;
    }
    if (x + cellW + gutterX > w || y + cellH + gutterY > h) return false;
    at[i] = {x, y};
    x += cellW + gutterX;
  }
  return true;
}

}  // namespace

bool BakeFont(const std::string& faceFile, const FaceStyle& style, BakedFont& out,
              std::string& error) {
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) {
    error = "FreeType did not start";
    return false;
  }
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> lib(raw);
  FT_Face face = nullptr;  // released with the library
  if (FT_New_Face(raw, faceFile.c_str(), 0, &face) != 0) {
    error = "cannot read the face " + faceFile;
    return false;
  }
  const float k = style.pxPerUnit;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 ||
      FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(style.emUnits * k * 64)), 72, 72) != 0) {
    error = "the face " + faceFile + " has no Unicode map or cannot take the size";
    return false;
  }
  // Outlines at `scale` times the styled size, the styled stretch kept.
  auto setScale = [&](double scale) {
    FT_Matrix m{FT_Fixed(std::lround(style.stretch * scale * 65536.0)), 0, 0,
                FT_Fixed(std::lround(scale * 65536.0))};
    FT_Set_Transform(face, &m, nullptr);
  };
  setScale(1);

  // A code the face lacks is drawn blank, as wide as the face's space.
  Raster space;
  Rasterise(face, ' ', space);
  out = BakedFont{};
  out.firstChar = style.firstChar;
  std::vector<Raster> glyphs(size_t(kLastCode - style.firstChar + 1));
  auto code = [&](size_t i) { return style.firstChar + int(i); };
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (!Rasterise(face, code(i), glyphs[i])) {
      glyphs[i] = Raster{};
      glyphs[i].advanceUnits = space.advanceUnits;
      ++out.missing;
    }
  }
  if (style.asciiLine) {
    int asciiTop = 0;
    for (size_t i = 0; i < glyphs.size() && code(i) <= kLastAscii; ++i)
      if (glyphs[i].rows > 0) asciiTop = std::max(asciiTop, glyphs[i].top);
    for (size_t i = 0; i < glyphs.size(); ++i) {
      // Shrink about the baseline until the glyph stands under the line; a few steps at most.
      for (double f = 1; glyphs[i].top > asciiTop && f > 0.5;) {
        f = std::min(f * 0.98, f * asciiTop / glyphs[i].top);
        setScale(f);
        Rasterise(face, code(i), glyphs[i]);
      }
    }
    setScale(1);
  }
  int maxTop = 0, maxBelow = 0;
  for (Raster& r : glyphs) {
    r.advanceUnits = style.fixedAdvance > 0 ? style.fixedAdvance : r.advanceUnits / k;
    if (r.width > 0 && r.rows > 0) {
      maxTop = std::max(maxTop, r.top);
      maxBelow = std::max(maxBelow, r.rows - r.top);
    }
  }
  const int lineTop = maxTop + kPad;
  const int cellH = lineTop + maxBelow + kPad;

  static constexpr int kSizes[][2] = {{128, 128},   {256, 128},   {256, 256},  {512, 256},
                                      {512, 512},   {1024, 512},  {1024, 1024}, {2048, 1024},
                                      {2048, 2048}};
  std::vector<Placement> at;
  int sheetW = 0, sheetH = 0;
  for (const auto& size : kSizes) {
    const int w = size[0], h = size[1];
    // Spacing: the least whole number of units that lets every glyph's ink, and the game's
    // reach past it, fit inside its quad. Advances stay exactly the face's.
    float need = 0;
    for (Raster& r : glyphs) {
      r.shift = r.width > 0 ? std::max(0, kPad - r.left) : 0;
      const float inkRight = r.width > 0 ? float(r.shift + r.left + r.width + kPad) : 0;
      need = std::max(need, (inkRight + kTexReach * w) / k - r.advanceUnits);
    }
    out.spacing = std::max(0, int(std::ceil(need)));
    for (Raster& r : glyphs) r.quadUnits = r.advanceUnits + float(out.spacing);
    if (Pack(glyphs, k, cellH, w, h, at)) {
      sheetW = w;
      sheetH = h;
      break;
    }
  }
  if (sheetW == 0) {
    error = "the glyphs of " + faceFile + " do not fit the largest sheet";
    return false;
  }

  // White everywhere, so filtering at glyph edges blends towards white, never a dark fringe.
  out.sheet = Image(sheetW, sheetH, 4);
  for (size_t p = 0; p < out.sheet.pixels.size(); p += 4)
    std::fill_n(&out.sheet.pixels[p], 3, uint8_t(255));
  const float reachX = kTexReach * sheetW, reachY = kTexReach * sheetH;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Raster& r = glyphs[i];
    const Placement& p = at[i];
    for (int y = 0; y < r.rows; ++y)
      for (int x = 0; x < r.width; ++x)
        out.sheet.At(p.x + r.shift + r.left + x, p.y + lineTop - r.top + y)[3] =
            r.coverage[size_t(y) * r.width + x];
    const float cellW = r.quadUnits * k - reachX;
    out.glyphs.push_back({float(p.x) / sheetW, float(p.y) / sheetH, (p.x + cellW) / sheetW,
                          float(p.y + cellH) / sheetH, r.quadUnits - kGlyphGrow,
                          (cellH + reachY) / k - kGlyphGrow});
  }
  out.ascent = lineTop / k;
  out.descent = (cellH - lineTop) / k;
  return true;
}
