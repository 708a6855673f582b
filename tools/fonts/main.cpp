// vortiq-fonts: bakes the game's three bitmap fonts into <data dir>/fonts. Run by the build:
//   vortiq-fonts <data dir> <bold face> <mono face> <mono bold face>
// (font files of DejaVu Sans Bold, DejaVu Sans Mono and DejaVu Sans Mono Bold; the build finds
// them). Prints each font's sheet size, glyph height and advances.
//
// Sizes follow the screens' fixed pen positions (no screen measures a string):
// - xenotron, headings and menu items: an extended bold display face. Items 25 to 32 units
//   apart want caps about 15 units high; the screens' hit boxes and the centred captions
//   ("- PAUSE -", "GET READY...") want capitals about 22 units wide, hence the stretch. Its
//   line starts at the cap line, as the pen positions assume.
// - machines, panel values, captions and footer: a compact technical face. The panel centres
//   a value by shifting it 9 to 10 units per extra digit, so digits advance about 18.
// - lucida, tables and body text: monospaced with a fixed advance of 14.2 (the high-score
//   rows shift the tenth row and place the name caret by 14.2 per character); lines of the
//   tutorial are 20 units apart, so ascender plus descender stays within 20.
// No font holds a space: every screen's spacing assumes the game's SpaceWidth (5.0 by
// default, 13.3 in the high-score rows, 15.0 in the tutorial headings) for spaces, and the
// tutorial's lines only fit the screen with those narrow spaces.
// Sheets hold 1 to 1.25 pixels per font unit: the game samples them without mipmaps, and at
// the default 640 x 480 most text shows at about half a pixel per unit, so a finer sheet
// would only shimmer there.
#include <cstdio>
#include <filesystem>
#include <string>

#include "font_file.h"
#include "glyph_sheet.h"

namespace {

struct FontJob {
  const char* key;
  int face;  // index into the faces given on the command line
  FaceStyle style;
};

float Advance(const BakedFont& f, int code) {
  const GlyphRecord& g = f.glyphs[size_t(code - f.firstChar)];
  return g.width + kGlyphGrow - float(f.spacing);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <data dir> <bold face> <mono face> <mono bold face>\n",
                 argv[0]);
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "fonts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  FontJob jobs[] = {
      {"xenotron", 0, {.emUnits = 21, .stretch = 1.45f, .pxPerUnit = 1.25f, .asciiLine = true}},
      {"machines", 2, {.emUnits = 30, .stretch = 1, .pxPerUnit = 1.0f, .asciiLine = true}},
      {"lucida", 1, {.emUnits = 20.5f, .stretch = 1.15f, .pxPerUnit = 1.0f, .fixedAdvance = 14.2f}},
  };
  int failures = 0;
  for (FontJob& job : jobs) {
    BakedFont font;
    std::string error;
    const std::string path = (dir / (std::string(job.key) + ".fnt")).string();
    if (!BakeFont(argv[2 + job.face], job.style, font, error)) {
      std::fprintf(stderr, "vortiq-fonts: %s: %s\n", job.key, error.c_str());
      ++failures;
      continue;
    }
    if (!WriteFontFile(path, font)) {
      std::fprintf(stderr, "vortiq-fonts: cannot write %s\n", path.c_str());
      ++failures;
      continue;
    }
    const GlyphRecord& a = font.glyphs[size_t('A' - font.firstChar)];
    std::printf(
        "vortiq-fonts: %-8s sheet %dx%d, glyph height %.2f (ink %.1f up, %.1f down), "
        "advance A %.2f 0 %.2f i %.2f m %.2f, spacing %d, %d codes blank\n",
        job.key, font.sheet.width, font.sheet.height, a.height, font.ascent, font.descent,
        Advance(font, 'A'), Advance(font, '0'), Advance(font, 'i'), Advance(font, 'm'),
        font.spacing, font.missing);
  }
  return failures ? 1 : 0;
}
