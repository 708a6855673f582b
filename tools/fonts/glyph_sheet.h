// Rasterises one face with FreeType into a glyph sheet and the metrics the game's font file
// carries (one record per character code, FirstChar to 255).
//
// How a record maps to the screen. The game draws glyph g as a quad whose top-left corner
// is the pen, (GlyphWidth + 1.25) x (GlyphHeight + 1.25) font units, sampling the sheet from
// (TexLeft, TexTop) to (TexRight + 0.005, TexBottom + 0.005), then moves the pen by
// GlyphWidth + 1.25 - Spacing. The baker works backwards from that:
// - every glyph gets a cell on the sheet: its ink, with the pen origin at the cell's left
//   edge and a common top line (so baselines line up whatever the glyph); ink that starts
//   left of the pen (a negative bearing) moves right just enough to fit;
// - the stored rectangle is the cell; the 0.005 the game reads beyond it falls into a
//   transparent gutter, and the glyph's size includes that reach, so the quad shows the
//   sheet at exactly pxPerUnit pixels per font unit in both directions (no squeeze);
// - the quad is Spacing units wider than the advance: that is the room for ink that
//   reaches past the advance, and Spacing takes it back off the pen step. The baker picks
//   the least whole number that holds every glyph, so advances are exactly the face's.
// Sheets are powers of two: the game's upload rescales any other size, blurring the glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image_write.h"

struct FaceStyle {
  float emUnits = 0;         // the face's em in font units
  float stretch = 1;         // horizontal scale of the outlines (> 1 extends the face)
  float pxPerUnit = 1;       // sheet resolution
  float fixedAdvance = 0;    // > 0: monospaced, every glyph advances exactly this
  // The line's top is the tallest ASCII glyph, and taller glyphs (accented capitals) are
  // drawn smaller to stand under it. For faces that only set the game's own texts, whose pen
  // positions put the cap line at the pen: an accent's room would push every text down.
  bool asciiLine = false;
  int32_t firstChar = 33;    // codes below draw as the game's SpaceWidth
};

struct GlyphRecord {
  float texLeft, texTop, texRight, texBottom;  // 0..1, top and bottom from the sheet's top
  float width, height;                         // GlyphWidth, GlyphHeight in font units
};

struct BakedFont {
  Image sheet;                      // RGBA: white, alpha = coverage; top row first
  int32_t firstChar = 0;
  int32_t spacing = 0;
  std::vector<GlyphRecord> glyphs;  // codes firstChar..255
  // For the report: ink above and below the baseline, font units.
  float ascent = 0, descent = 0;
  int missing = 0;                  // codes the face has no glyph for (drawn blank)
};

// The game's sampling reach past a glyph's right and bottom edges, in texture coordinates.
constexpr float kTexReach = 0.005f;
// The game draws every glyph this many font units larger than its metrics.
constexpr float kGlyphGrow = 1.25f;

// False with a message in `error` when the face cannot be read or the glyphs do not fit the
// largest sheet.
bool BakeFont(const std::string& faceFile, const FaceStyle& style, BakedFont& out,
              std::string& error);
