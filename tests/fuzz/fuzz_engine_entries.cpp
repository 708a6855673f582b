/*
 * Raw input bytes go straight to the decoders and parsers, and Require aborts the process at the
 * first result that breaks a rule. The image entries share CheckImage, which judges the result
 * code and the image together. Input that a reader refuses is a normal outcome, so an entry that
 * returns at all returns 0.
 */
#include "fuzz_engine_entries.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "genExif.h"
#include "genFonts.h"
#include "genImages.h"
#include "genTextures.h"

namespace {
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

// A decoded image holds exactly its pixels; a refused one holds none.
int CheckImage(TImageResult r, const TImage& img, uint8_t channels) {
  if (r != TImageResult::Ok) {
    Require(img.Pixels.empty() && img.Width == 0 && img.Height == 0, "refused image is empty");
    return 0;
  }
  Require(img.Width > 0 && img.Height > 0, "decoded image has a size");
  // Passing 0 accepts either 3 or 4 channels; another value must match exactly.
  Require(channels == 0 ? img.Channels == 3 || img.Channels == 4 : img.Channels == channels,
          "channel count");
  // Multiplies in size_t; a 2 by 3 image with 4 channels must hold 24 entries.
  Require(img.Pixels.size() == size_t{img.Width} * img.Height * img.Channels, "pixel count");
  return 0;
}
}  // namespace

int FuzzBMP(const uint8_t* data, size_t size) {
  TImage img;
  return CheckImage(DecodeBMP({data, size}, img), img, 3);
}

int FuzzTGA(const uint8_t* data, size_t size) {
  TImage img;
  return CheckImage(DecodeTGA({data, size}, img), img, 0);
}

// A picture scaled while decoding is never larger than the file's own image needs.
constexpr TDecodeTarget kPictureTarget{64, 64, 28.0 / 27};

int FuzzJPEG(const uint8_t* data, size_t size) {
  for (const TDecodeTarget& target : {TDecodeTarget{}, kPictureTarget}) {
    // A fresh image per target keeps the first pass's pixels out of the second check.
    TImage img;
    const TImageResult r = DecodeJPEG({data, size}, img, target);
    CheckImage(r, img, 4);
    // CheckImage has already proved 4 channels, so indexes 3, 7, 11 and so on are the alpha bytes.
    if (r == TImageResult::Ok)
      for (size_t i = 3; i < img.Pixels.size(); i += 4) Require(img.Pixels[i] == 255, "JPEG is opaque");
  }
  return 0;
}

int FuzzPNG(const uint8_t* data, size_t size) {
  TImage img;
  return CheckImage(DecodePNG({data, size}, img), img, 3);
}

int FuzzWebP(const uint8_t* data, size_t size) {
  for (const TDecodeTarget& target : {TDecodeTarget{}, kPictureTarget}) {
    TImage img;
    CheckImage(DecodeWebP({data, size}, img, target), img, 3);
  }
  return 0;
}

int FuzzExif(const uint8_t* data, size_t size) {
  const uint8_t o = ExifOrientation({data, size});
  Require(o >= 1 && o <= 8, "orientation 1 to 8");
  return 0;
}

int FuzzFont(const uint8_t* data, size_t size) {
  TImage img;
  CheckImage(DecodeTGA({data, size}, img), img, 0);
  FontObj font;
  // A LastIndex of 255 calls for 256 glyphs; widening before adding 1 avoids overflow. This check
  // runs even when the sheet was refused.
  if (ParseFontMetrics({data, size}, font))
    Require(font.Glyphs.size() == static_cast<size_t>(int64_t{font.LastIndex} + 1), "glyph count");
  else
    Require(font.Glyphs.empty(), "refused metrics leave no glyphs");
  return 0;
}

int FuzzList(const uint8_t* data, size_t size) {
  // The explicit size keeps embedded zero bytes in the text.
  const TDynStrings lines = ParseResourceList(std::string(reinterpret_cast<const char*>(data), size));
  for (const std::string& line : lines) {
    Require(!line.empty() && !line.starts_with("//"), "used line");
    std::string key, path;
    SplitListLine(line, key, path);
    Require(!key.empty() && key.find(' ') == std::string::npos, "key is one word");
    // An empty path passes here, unlike an empty key.
    Require(path.find(' ') == std::string::npos && path.find('\\') == std::string::npos,
            "path is one native word");
  }
  return 0;
}
