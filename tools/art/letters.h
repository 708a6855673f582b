// The game's own title lettering: a squared, chamfered stroke alphabet (the letters the
// baked logos and captions use). Glyphs are centre lines on a grid 6 units high (baseline
// y = 0, y up); painters give the strokes their width, bevel and glow from the distance field.
#pragma once

#include <string>
#include <vector>

struct StrokeText {
  struct Segment {
    float x0, y0, x1, y1;
  };
  std::vector<Segment> segments;
  float width = 0;  // from the first stroke to the last, in glyph units
  float height = 6;
};

// Lays out `text` (upper-case letters and spaces; other characters are blank) with `gap`
// units between letters.
StrokeText LayoutStrokeText(const std::string& text, float gap);

// Distance from (x, y) in glyph units to the nearest stroke centre line.
float StrokeDistance(const StrokeText& t, float x, float y);
