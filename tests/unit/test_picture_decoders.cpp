// The decoders over pictures as phones, cameras and tools write them: each case decodes a file
// made here and compares every pixel with the picture as it is meant to be seen, so a turn, a
// mirror, a colour swap or a shift of even one pixel fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "genExif.h"
#include "genImages.h"
#include "picture_files.h"

namespace {
using TDecode = std::function<TImageResult(const TBytes&, TImage&)>;
// These wrappers give each decoder the same two-argument signature that TDecode expects, so one
// table can mix formats. DecodeJPEG can also be called with a target, as the scaling test does;
// through this wrapper it runs without one.
TImageResult Bmp(const TBytes& f, TImage& i) { return DecodeBMP(f, i); }
TImageResult Tga(const TBytes& f, TImage& i) { return DecodeTGA(f, i); }
TImageResult Jpeg(const TBytes& f, TImage& i) { return DecodeJPEG(f, i); }
TImageResult Png(const TBytes& f, TImage& i) { return DecodePNG(f, i); }
TImageResult Webp(const TBytes& f, TImage& i) { return DecodeWebP(f, i); }

// Cases are filled by position, so a new or moved field has to be matched in each table row and in
// the two places below that build a Case by hand.
struct Case {
  std::string what;
  TBytes file;
  TDecode decode;
  uint32_t w, h;      // as seen
  TPattern seen;
  int tolerance;      // per channel
  // Zero turns skipping off entirely, so exact formats are compared right up to the outer border.
  uint32_t margin;    // pixels left unchecked along the quadrant edges of lossy files
};

// The decoded image (bottom row first) against the pattern (top row first).
void ExpectSeen(const Case& c, const TImage& img) {
  // The size checks come first because the pixel index below relies on them. A failed ASSERT
  // leaves this function but not the calling test, whose loop goes on to its next case.
  ASSERT_EQ(img.Width, c.w) << c.what;
  ASSERT_EQ(img.Height, c.h) << c.what;
  ASSERT_EQ(img.Pixels.size(), size_t{img.Width} * img.Height * img.Channels) << c.what;
  int worst = 0;
  uint32_t worstX = 0, worstY = 0;
  for (uint32_t y = 0; y < c.h; ++y)
    for (uint32_t x = 0; x < c.w; ++x) {
      // Adding the margin to v instead of subtracting it from half keeps the unsigned arithmetic
      // from wrapping. With half 24 and margin 3 it matches columns 21 to 26; the outer border
      // loses columns 0 to 2 and 45 to 47 of a 48-wide picture.
      const auto near = [&](uint32_t v, uint32_t half) { return v + c.margin >= half && v < half + c.margin; };
      if (c.margin && (near(x, c.w / 2) || near(y, c.h / 2) || x < c.margin || y < c.margin ||
                       x + c.margin >= c.w || y + c.margin >= c.h))
        continue;
      // Turns a row counted from the top into one counted from the bottom. In a 13 x 7 picture
      // with three channels, x 2 in the top row is pixel 6 * 13 + 2 = 80, at byte 240.
      const uint8_t* p = &img.Pixels[(size_t{c.h - 1 - y} * c.w + x) * img.Channels];
      const TRgb want = c.seen(x, y);
      for (int k = 0; k < 3; ++k) {
        const int d = std::abs(int{p[k]} - int{want[k]});
        // The strict comparison keeps the first pixel with the largest error, so a wrong picture
        // gives one message with a position instead of one for each pixel.
        if (d > worst) worst = d, worstX = x, worstY = y;
      }
      // Alpha is held to exactly 255 whatever the tolerance, since these pictures are meant to be
      // seen as opaque. Three-channel images have nothing to check here.
      if (img.Channels == 4) {
        EXPECT_EQ(p[3], 255) << c.what;
      }
    }
  EXPECT_LE(worst, c.tolerance) << c.what << ": worst at (" << worstX << ", " << worstY << ") from the top left";
}

// Spreads the levels evenly from black to white: 4 levels give 0, 85, 170 and 255. 255 divides
// exactly by 1, 3 and 15, so 1-, 2- and 4-bit greys can be compared with no tolerance. Levels must
// be at least 2, or the division is by zero.
TPattern Grey(uint32_t levels) {
  return [levels](uint32_t x, uint32_t y) {
    const uint8_t v = static_cast<uint8_t>(PatternIndex(x, y, levels) * 255 / (levels - 1));
    return TRgb{v, v, v};
  };
}
// The expected picture for grey files made from a coloured pattern: their grey value is the
// pattern's red channel, not a weighted brightness. The pattern is captured by value because the
// returned function outlives this call.
TPattern RedAsGrey(TPattern p) {
  return [p](uint32_t x, uint32_t y) {
    const uint8_t v = p(x, y)[0];
    return TRgb{v, v, v};
  };
}
}  // namespace

TEST(PictureDecoders, EveryVariantShowsThePictureAsSeen) {
  // Odd sizes: rows need padding and no side is a multiple of a JPEG block.
  constexpr uint32_t W = 13, H = 7;
  // The same pattern goes into 4-bit palette files and must come back exactly, so it may not use
  // more than 16 colours.
  const TPattern pat = IndexedPattern();
  constexpr uint32_t QW = 48, QH = 32;
  // Lossy files use this larger picture, where the compression error gathers along the quadrant
  // edges that the margin skips.
  const TPattern quad = QuadrantPattern(QW, QH);
  const std::array<uint32_t, 3> k565 = {0xF800, 0x07E0, 0x001F};
  // Red sits in the low byte here, the reverse of a plain 32-bit BMP, so a decoder that ignores
  // the masks swaps red and blue and fails.
  const std::array<uint32_t, 3> kXbgr = {0x000000FF, 0x0000FF00, 0x00FF0000};
  // The last two numbers of a row are tolerance and margin. The 16-bit BMP rows allow 4 because a
  // 5-bit channel moves in steps of about 255 / 31 = 8.2, so rounding to the nearest step is off
  // by about half of that.
  std::vector<Case> cases = {
      {"BMP 124-byte header, pixels at byte 138", BmpFile(W, H, pat, {.infoSize = 124}), Bmp, W, H, pat, 0, 0},
      {"BMP 108-byte header, a gap before the pixels", BmpFile(W, H, pat, {.infoSize = 108, .gap = 30}), Bmp, W, H, pat, 0, 0},
      {"BMP 52-byte header", BmpFile(W, H, pat, {.infoSize = 52}), Bmp, W, H, pat, 0, 0},
      {"BMP 56-byte header", BmpFile(W, H, pat, {.infoSize = 56}), Bmp, W, H, pat, 0, 0},
      {"BMP top row first", BmpFile(W, H, pat, {.topDown = true}), Bmp, W, H, pat, 0, 0},
      {"BMP 32-bit plain", BmpFile(W, H, pat, {.bitCount = 32}), Bmp, W, H, pat, 0, 0},
      {"BMP 32-bit bit-fields, 124-byte header", BmpFile(W, H, pat, {.infoSize = 124, .bitCount = 32, .compression = 3, .masks = kXbgr}), Bmp, W, H, pat, 0, 0},
      {"BMP 32-bit bit-fields after a 40-byte header", BmpFile(W, H, pat, {.bitCount = 32, .compression = 3, .masks = kXbgr}), Bmp, W, H, pat, 0, 0},
      {"BMP 16-bit 555", BmpFile(W, H, pat, {.bitCount = 16}), Bmp, W, H, pat, 4, 0},
      {"BMP 16-bit 565", BmpFile(W, H, pat, {.infoSize = 56, .bitCount = 16, .compression = 3, .masks = k565}), Bmp, W, H, pat, 4, 0},
      {"BMP 16-bit 565 top row first", BmpFile(W, H, pat, {.bitCount = 16, .compression = 3, .masks = k565, .topDown = true}), Bmp, W, H, pat, 4, 0},
      {"BMP 8-bit palette", BmpFile(W, H, pat, {.bitCount = 8}), Bmp, W, H, pat, 0, 0},
      {"BMP 4-bit palette, 124-byte header", BmpFile(W, H, pat, {.infoSize = 124, .bitCount = 4}), Bmp, W, H, pat, 0, 0},
      {"BMP 1-bit palette", BmpFile(W, H, IndexedPattern(2), {.bitCount = 1}), Bmp, W, H, IndexedPattern(2), 0, 0},
      {"TGA bottom row first", TgaFile(W, H, pat, 0), Tga, W, H, pat, 0, 0},
      {"TGA top row first", TgaFile(W, H, pat, 0x20), Tga, W, H, pat, 0, 0},
      {"TGA right to left", TgaFile(W, H, pat, 0x10), Tga, W, H, pat, 0, 0},
      {"JPEG RGB", JpegFile(QW, QH, quad), Jpeg, QW, QH, quad, 24, 3},
      {"JPEG grey", JpegFile(QW, QH, quad, TJpegColour::Grey), Jpeg, QW, QH, RedAsGrey(quad), 12, 3},
      {"JPEG CMYK, Adobe inverted", JpegFile(QW, QH, quad, TJpegColour::CmykAdobe), Jpeg, QW, QH, quad, 24, 3},
      {"JPEG YCCK, Adobe inverted", JpegFile(QW, QH, quad, TJpegColour::YcckAdobe), Jpeg, QW, QH, quad, 24, 3},
      {"JPEG CMYK, no Adobe segment", JpegFile(QW, QH, quad, TJpegColour::CmykPlain), Jpeg, QW, QH, quad, 24, 3},
      {"PNG grey 1-bit", PngFile(W, H, Grey(2), 0, 1), Png, W, H, Grey(2), 0, 0},
      {"PNG grey 2-bit", PngFile(W, H, Grey(4), 0, 2), Png, W, H, Grey(4), 0, 0},
      {"PNG grey 4-bit", PngFile(W, H, Grey(16), 0, 4), Png, W, H, Grey(16), 0, 0},
      {"PNG grey 8-bit", PngFile(W, H, pat, 0, 8), Png, W, H, RedAsGrey(pat), 0, 0},
      {"PNG grey 16-bit", PngFile(W, H, pat, 0, 16), Png, W, H, RedAsGrey(pat), 0, 0},
      {"PNG RGB 8-bit", PngFile(W, H, pat, 2, 8), Png, W, H, pat, 0, 0},
      {"PNG RGB 16-bit", PngFile(W, H, pat, 2, 16), Png, W, H, pat, 0, 0},
      {"PNG RGB interlaced", PngFile(W, H, pat, 2, 8, true), Png, W, H, pat, 0, 0},
      {"PNG palette 1-bit", PngFile(W, H, IndexedPattern(2), 3, 1), Png, W, H, IndexedPattern(2), 0, 0},
      {"PNG palette 2-bit", PngFile(W, H, IndexedPattern(4), 3, 2), Png, W, H, IndexedPattern(4), 0, 0},
      {"PNG palette 4-bit", PngFile(W, H, pat, 3, 4), Png, W, H, pat, 0, 0},
      {"PNG palette 8-bit", PngFile(W, H, pat, 3, 8), Png, W, H, pat, 0, 0},
      {"PNG grey and alpha 8-bit", PngFile(W, H, pat, 4, 8), Png, W, H, RedAsGrey(pat), 0, 0},
      {"PNG grey and alpha 16-bit", PngFile(W, H, pat, 4, 16), Png, W, H, RedAsGrey(pat), 0, 0},
      {"PNG RGBA 8-bit", PngFile(W, H, pat, 6, 8), Png, W, H, pat, 0, 0},
      {"PNG RGBA 16-bit", PngFile(W, H, pat, 6, 16), Png, W, H, pat, 0, 0},
      {"WebP lossless", WebpFile(W, H, pat, true), Webp, W, H, pat, 0, 0},
      {"WebP lossy", WebpFile(QW, QH, quad, false), Webp, QW, QH, quad, 30, 3},
  };
  // The expected size and pattern stay the same for all eight values, because JpegFile is given
  // the picture as seen. As 48 x 32 is not square, a missed quarter turn already fails the size
  // check.
  for (uint8_t o = 1; o <= 8; ++o)
    cases.push_back({"JPEG EXIF orientation " + std::to_string(o), JpegFile(QW, QH, quad, TJpegColour::Rgb, o), Jpeg, QW, QH, quad, 24, 3});
  for (const Case& c : cases) {
    TImage img;
    // A decoding failure ends the whole test here, while a wrong pixel lets the remaining cases
    // run.
    ASSERT_EQ(c.decode(c.file, img), TImageResult::Ok) << c.what;
    ExpectSeen(c, img);
  }
}

// A large photo is decoded at the smallest DCT scale whose field-shaped window still covers the
// texture, never at full size, and it is neither refused nor called damaged.
TEST(PictureDecoders, LargeJpegIsScaledWhileDecoding) {
  struct Size {
    // Sides as stored in the file, before any turn; the loop below exchanges them for orientations
    // 5 to 8.
    uint32_t w, h, wantW, wantH;
    uint8_t orientation;
  } sizes[] = {
      {8000, 6000, 2000, 1500, 0},   // 48 MP: 1/4 still covers 1024 x 1024
      {6000, 4000, 1500, 1000, 0},   // ... and 1/4 of 4000 would not: 2/8 gives 1000 < 1024
      {6000, 8000, 1500, 2000, 6},   // stored on its side: the turned picture is 6000 wide
      {800, 600, 800, 600, 0},       // smaller than the texture: full size
  };
  // Replaces the 1500 x 1000 given in the table. The window is as high as the picture, so the rows
  // decide: 3/8 of 4000 is 1500, while 2/8 is 1000 and falls short of 1024.
  sizes[1].wantW = 2250, sizes[1].wantH = 1500;  // 3/8: the smallest with 1024 rows
  // The last value is the field's width over its height. For 8000 x 6000 the window is about 6222
  // x 6000, which 1/4 brings to 1555 x 1500 and 1/8 would bring to 750 rows.
  const TDecodeTarget target{1024, 1024, 28.0 / 27};
  for (const Size& s : sizes) {
    // Orientations 5 to 8 include a quarter turn, so the 6000 x 8000 file is seen as 8000 x 6000
    // and its wanted size becomes 2000 x 1500.
    const uint32_t seenW = s.orientation >= 5 ? s.h : s.w, seenH = s.orientation >= 5 ? s.w : s.h;
    const TBytes file = JpegFile(seenW, seenH, QuadrantPattern(seenW, seenH), TJpegColour::Rgb, s.orientation, 75);
    TImage img;
    ASSERT_EQ(DecodeJPEG(file, img, target), TImageResult::Ok) << s.w << "x" << s.h;
    const uint32_t wantW = s.orientation >= 5 ? s.wantH : s.wantW, wantH = s.orientation >= 5 ? s.wantW : s.wantH;
    EXPECT_EQ(img.Width, wantW) << s.w << "x" << s.h;
    EXPECT_EQ(img.Height, wantH) << s.w << "x" << s.h;
    // The pattern is built afresh at the decoded size, with a wider margin because scaling blends
    // colours across the quadrant edges. File and decoder stay empty, as ExpectSeen reads neither.
    const Case c{"scaled", {}, {}, img.Width, img.Height, QuadrantPattern(img.Width, img.Height), 24, 8};
    ExpectSeen(c, img);
  }
  // Without a target the texture list's cap holds: the same photo is too large, not damaged.
  TImage full;
  EXPECT_EQ(DecodeJPEG(JpegFile(8000, 6000, QuadrantPattern(8000, 6000), TJpegColour::Rgb, 0, 50), full),
            TImageResult::TooLarge);
}

TEST(PictureDecoders, DamagedFilesAreRefusedWithTheirFormatsResult) {
  constexpr uint32_t W = 13, H = 7;
  const TPattern pat = IndexedPattern();
  // Both helpers take the bytes by value, so the shared good files stay intact for the next row.
  // The length kept must be below the file's size, since resize would otherwise pad with zeros.
  const auto cut = [](TBytes b, size_t keep) { b.resize(keep); return b; };
  const auto flip = [](TBytes b, size_t at) { b[at] ^= 0x5A; return b; };
  // In a PNG the width is at bytes 16 to 19, high byte first, so 00 01 11 70 is 70000, and byte 20
  // begins the height. The closing IEND chunk is 12 bytes long, as is the WebP file header.
  const TBytes png = PngFile(W, H, pat, 2, 8), webp = WebpFile(W, H, pat, true);
  const TBytes cmyk = JpegFile(48, 32, QuadrantPattern(48, 32), TJpegColour::CmykAdobe);
  // BMP offsets used below: data offset at 10, header size at 14, bit count at 28, compression at
  // 30, and the masks at 14 + 40 = 54. Bytes 00 00 FF FF make the red mask 0xFFFF0000, wholly
  // above a 16-bit pixel. A cut at 60 falls inside the second mask.
  const TBytes bmp16 = BmpFile(W, H, pat, {.bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}});
  struct Bad {
    const char* what;
    TBytes file;
    TDecode decode;
    TImageResult result;
  } cases[] = {
      {"PNG cut in its image data", cut(png, png.size() / 2), Png, TImageResult::PngFailed},
      {"PNG without its end", cut(png, png.size() - 12), Png, TImageResult::PngFailed},
      {"PNG header checksum broken", flip(png, 20), Png, TImageResult::PngFailed},
      {"PNG signature only", cut(png, 8), Png, TImageResult::PngFailed},
      {"PNG claims 70000 pixels across", [&] { TBytes b = png; b[16] = 0, b[17] = 1, b[18] = 0x11, b[19] = 0x70; return b; }(), Png, TImageResult::PngFailed},
      {"WebP cut", cut(webp, webp.size() / 2), Webp, TImageResult::WebpFailed},
      {"WebP header only", cut(webp, 12), Webp, TImageResult::WebpFailed},
      {"WebP not RIFF", flip(webp, 0), Webp, TImageResult::WebpFailed},
      {"CMYK JPEG cut", cut(cmyk, cmyk.size() / 2), Jpeg, TImageResult::JpegFailed},
      {"BMP 16-bit mask wider than the pixel", [&] { TBytes b = bmp16; b[54] = 0, b[55] = 0, b[56] = 0xFF, b[57] = 0xFF; return b; }(), Bmp, TImageResult::BmpBadData},
      {"BMP run-length encoded", [&] { TBytes b = BmpFile(W, H, pat, {.bitCount = 8}); b[30] = 1; return b; }(), Bmp, TImageResult::BmpBadData},
      {"BMP 12-byte core header", [&] { TBytes b = BmpFile(W, H, pat, {}); b[14] = 12; return b; }(), Bmp, TImageResult::BmpBadData},
      {"BMP 2-bit", [&] { TBytes b = BmpFile(W, H, pat, {.bitCount = 4}); b[28] = 2; return b; }(), Bmp, TImageResult::BmpBadData},
      {"BMP data offset past the end", [&] { TBytes b = BmpFile(W, H, pat, {.infoSize = 124}); b[12] = 0x7F; return b; }(), Bmp, TImageResult::BmpBadData},
      {"BMP 124-byte header cut", cut(BmpFile(W, H, pat, {.infoSize = 124}), 100), Bmp, TImageResult::BmpBadData},
      {"BMP bit-fields cut", cut(BmpFile(W, H, pat, {.bitCount = 32, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}}), 60), Bmp, TImageResult::BmpBadData},
  };
  for (const Bad& c : cases) {
    TImage img;
    EXPECT_EQ(c.decode(c.file, img), c.result) << c.what;
    // A refused file must also leave the image empty, so a caller cannot pick up a half-decoded
    // picture.
    EXPECT_TRUE(img.Pixels.empty() && img.Width == 0) << c.what;
  }
}

TEST(PictureDecoders, ExifOrientationReaderTakesOnlyAWellFormedTag) {
  const auto with = [](TBytes b, size_t at, uint8_t v) { b[at] = v; return b; };
  // The altered rows all start from the little-endian segment, where the low byte comes first, so
  // changing one byte at 30, 32 or 36 changes the whole small number.
  const TBytes le = ExifSegment(6, false), be = ExifSegment(8, true);
  // Entry 2 of IFD0 starts at 6 + 8 + 2 + 12 = 28: tag, type at 30, count at 32, value at 36.
  struct Seg {
    const char* what;
    TBytes segment;
    // 1 is EXIF's upright orientation and the answer for anything malformed. The cut at 38 still
    // holds the value at 36 and 37, but the entry runs to 40, so it is refused. With a count of 40
    // the reader still finds the tag in entry 2 before it runs out of data, hence 6.
    uint8_t orientation;
  } cases[] = {
      {"little-endian", le, 6},
      {"big-endian", be, 8},
      {"value 9", with(le, 36, 9), 1},
      {"value 0", with(le, 36, 0), 1},
      {"type LONG", with(le, 30, 4), 1},
      {"count 2", with(le, 32, 2), 1},
      {"not Exif", with(le, 0, 'X'), 1},
      {"unknown byte order", with(le, 6, 'X'), 1},
      {"not TIFF", with(le, 8, 43), 1},
      {"IFD past the end", with(le, 10, 200), 1},
      {"entry count past the end, the tag before it", with(le, 14, 40), 6},
      {"entry count past the end, no tag before it", with(with(le, 14, 40), 28, 0x13), 1},
      {"cut in the entry", TBytes(le.begin(), le.begin() + 38), 1},
      {"empty", {}, 1},
  };
  for (const Seg& c : cases) EXPECT_EQ(ExifOrientation(c.segment), c.orientation) << c.what;
}
