/*
 * Turns text into line segments and measures how far a point lies from them. LayoutStrokeText
 * looks each character up through Find and shifts its strokes to the pen position; StrokeDistance
 * then scans the resulting segments, so one layout can serve many sample points.
 */
#include "letters.h"

#include <cmath>
#include <limits>

#include "canvas.h"

namespace {

struct Glyph {
  char c;
  float advance;                            // box width
  std::vector<std::vector<float>> strokes;  // polylines: x0, y0, x1, y1, ...
};

// Corners are cut at 45 degrees by one unit; round letters are octagons.
const std::vector<Glyph>& Glyphs() {
  // Built on first use and kept for the whole run, so the pointers Find returns stay valid.
  static const std::vector<Glyph> glyphs = {
      {'A', 4, {{0, 0, 0, 5, 1, 6, 3, 6, 4, 5, 4, 0}, {0, 2.8f, 4, 2.8f}}},
      {'C', 4, {{4, 1, 3, 0, 1, 0, 0, 1, 0, 5, 1, 6, 3, 6, 4, 5}}},
      {'D', 4, {{0, 0, 0, 6, 3, 6, 4, 5, 4, 1, 3, 0, 0, 0}}},
      {'E', 3.6f, {{3.6f, 6, 0, 6, 0, 0, 3.6f, 0}, {0, 3, 2.8f, 3}}},
      {'G', 4, {{4, 5, 3, 6, 1, 6, 0, 5, 0, 1, 1, 0, 3, 0, 4, 1, 4, 2.8f, 2.2f, 2.8f}}},
      {'I', 0, {{0, 0, 0, 6}}},
      {'L', 3.6f, {{0, 6, 0, 0, 3.6f, 0}}},
      {'M', 5, {{0, 0, 0, 6, 2.5f, 3.2f, 5, 6, 5, 0}}},
      {'N', 4, {{0, 0, 0, 6, 4, 0, 4, 6}}},
      {'O', 4, {{1, 0, 3, 0, 4, 1, 4, 5, 3, 6, 1, 6, 0, 5, 0, 1, 1, 0}}},
      {'Q', 4, {{1, 0, 3, 0, 4, 1, 4, 5, 3, 6, 1, 6, 0, 5, 0, 1, 1, 0}, {2.4f, 1.6f, 4.3f, -0.3f}}},
      {'R', 4, {{0, 0, 0, 6, 3, 6, 4, 5, 4, 4, 3, 3, 0, 3}, {2, 3, 4, 0}}},
      {'T', 4, {{0, 6, 4, 6}, {2, 6, 2, 0}}},
      {'V', 4, {{0, 6, 0, 2.4f, 2, 0, 4, 2.4f, 4, 6}}},
  };
  return glyphs;
}

const Glyph* Find(char c) {
  for (const Glyph& g : Glyphs())
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

StrokeText LayoutStrokeText(const std::string& text, float gap) {
  StrokeText out;
  float pen = 0;
  bool first = true;
  for (char c : text) {
    const Glyph* g = Find(c);
    if (!first) pen += gap;
    first = false;
    if (!g) {
      pen += 2.5f;  // a space, or a letter this alphabet does not have
      continue;
    }
    for (const auto& line : g->strokes)
      for (size_t i = 0; i + 3 < line.size(); i += 2)
        out.segments.push_back({pen + line[i], line[i + 1], pen + line[i + 2], line[i + 3]});
    pen += g->advance;
  }
  out.width = pen;
  return out;
}

// Text without strokes returns the largest float, so it reads as infinitely far.
float StrokeDistance(const StrokeText& t, float x, float y) {
  float best = std::numeric_limits<float>::max();
  for (const auto& s : t.segments) {
    // Cheap reject: the segment's box is already farther than the best hit.
    const float bx = std::fmax(std::fmin(s.x0, s.x1) - x, x - std::fmax(s.x0, s.x1));
    const float by = std::fmax(std::fmin(s.y0, s.y1) - y, y - std::fmax(s.y0, s.y1));
    // The gap along one axis never exceeds the true distance, so skipping cannot lose the nearest
    // segment; inside the box's span it is negative and rejects nothing.
    if (bx > best || by > best) continue;
    best = std::fmin(best, SdSegment(x, y, s.x0, s.y0, s.x1, s.y1));
  }
  return best;
}
