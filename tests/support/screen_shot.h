// Screenshots of the game window read as a player sees them: the share of bright pixels in a
// rectangle, where a line of text starts and ends, what changed between two shots. A screen
// is recognised by a TLook: probes and text spans that only it draws that way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TRect {
  int x, y, w, h;
};

// One screenshot as luma values (Rec. 709 weights, 0..255).
class TShot {
 public:
  bool Load(const std::string& pngPath);
  bool empty() const { return luma_.empty(); }
  // Share of the rectangle's pixels brighter than level; pixels outside the shot count dark.
  double Lit(const TRect& r, int level) const;
  // First and last column of the band holding a pixel brighter than level; -1, -1 if none.
  std::pair<int, int> Span(const TRect& band, int level) const;
  // Pixels of the rectangle whose luma differs from the other shot's by more than 60.
  int Changed(const TShot& other, const TRect& r) const;
  // R, G, B of one pixel; black outside the shot.
  std::array<uint8_t, 3> Colour(int x, int y) const;
  // The rectangle `from` shrunk or grown to w x h, each pixel the mean of the pixels it
  // covers: a scaled-up screen seen at its original size.
  TShot Scaled(const TRect& from, int w, int h) const;
  int width() const { return w_; }
  int height() const { return h_; }
  int At(int x, int y) const;  // luma; 0 outside the shot

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> luma_;
  std::vector<uint8_t> rgb_;
};

// A rectangle whose share of pixels brighter than level must lie in [minShare, maxShare].
struct TProbe {
  const char* what;
  TRect r;
  int level;
  double minShare, maxShare;
};
// A text line whose bright columns must start and end where the screen draws it.
struct TSpan {
  const char* what;
  TRect band;
  int level;
  int first, last;  // expected columns, each within 3 pixels; -1: not checked
};
struct TLook {
  const char* name;
  std::vector<TSpan> spans;
  std::vector<TProbe> probes;
};

bool Matches(const TShot& s, const TLook& look);
// Mean absolute luma difference of two shots, both reduced to cols x rows block means: small
// for the same screen drawn at two sizes, whatever the filtering and a few moving sprites.
double BlockDifference(const TShot& a, const TShot& b, int cols, int rows);
// Screenshots from capture, a tenth of a second apart, until one matches look (true), the
// seconds are over or going() says the program is gone; the last one stays in shot.
bool WaitForLook(const std::function<bool(TShot&)>& capture, const std::function<bool()>& going,
                 const TLook& look, TShot& shot, double seconds);
// What the shot measured against what the look wants, for a failure message.
std::string Describe(const TShot& s, const TLook& look);
