/*
 * Builds small TGA, BMP and JPEG files in memory, decodes them and compares the result with the
 * pixels they were made from. Decoded images hold red, green, blue and possibly alpha, with the
 * bottom row first. Damaged or unsupported files must give a particular result code and leave the
 * image without pixels. The last tests go one level up, to the choice of decoder by file ending
 * and to LoadTexture, which needs the log started first because its refusals are read back from
 * there.
 */
#include <gtest/gtest.h>

#include "genImages.h"
#include "genTextures.h"
#include "genUtils.h"
#include "image_fixtures.h"
#include "test_files.h"

namespace {
const TBytes kRed = {255, 0, 0}, kGreen = {0, 255, 0}, kBlue = {0, 0, 255};
// The two alphas differ from each other and from 255, so a lost, swapped or defaulted alpha shows
// up in the comparison.
const TBytes kRedA = {255, 0, 0, 10}, kGreenA = {0, 255, 0, 200};

TImageResult Tga(const TBytes& file, TImage& img) { return DecodeTGA(file, img); }

TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const TBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The file without its last `n` bytes.
TBytes Cut(TBytes b, size_t n) {
  // `n` must not exceed the size, or the unsigned subtraction wraps.
  b.resize(b.size() - n);
  return b;
}

TBytes ShortPaletteBmp() {
  TBytes b = Bmp(4, 1, Fill(4, 1, kRed));
  // Byte 46 is the low byte of the colour count in the info header (14 + 32). At four bytes a
  // colour, 200 colours would need 800 bytes.
  b[46] = 200;  // 200 palette colours announced, 12 bytes of pixels there
  return b;
}
}  // namespace

TEST(TgaDecoder, RawAndRunLengthGiveTheSamePixels) {
  for (int channels : {3, 4}) {
    const TBytes a = channels == 4 ? kRedA : kRed, b = channels == 4 ? kGreenA : kGreen;
    // 3 x 2, bottom row a a b, top row b b b.
    const TBytes pixels = Cat({a, a, b, b, b, b});
    TImage raw;
    ASSERT_EQ(Tga(RawTga(3, 2, channels, pixels), raw), TImageResult::Ok);
    EXPECT_EQ(raw.Width, 3);
    EXPECT_EQ(raw.Height, 2);
    EXPECT_EQ(raw.Channels, channels);
    EXPECT_EQ(raw.Pixels, pixels);

    // Packets of 2, 1 and 3 pixels add up to the six of the image: the first two fill the bottom
    // row, the last is the whole top row.
    TBytes rle = TgaHeader(10, 3, 2, static_cast<uint8_t>(channels * 8));
    PutRun(rle, 2, a);
    PutRaw(rle, b, channels);
    PutRun(rle, 3, b);
    TImage decoded;
    ASSERT_EQ(Tga(rle, decoded), TImageResult::Ok) << channels;
    EXPECT_EQ(decoded.Pixels, pixels) << channels;
  }
}

TEST(TgaDecoder, LastPacketLongerThanTheImageStopsAtItsEnd) {
  // 2 x 2 image; each file's last packet claims more pixels than are left.
  TBytes run = TgaHeader(10, 2, 2, 24);
  // One pixel, then a run of 128, the longest a packet can state, with only three pixels left to
  // fill.
  PutRun(run, 1, kBlue);
  PutRun(run, 128, kRed);
  TBytes raw = TgaHeader(10, 2, 2, 24);
  PutRun(raw, 2, kBlue);
  // Five pixels where two are left. The surplus is 3 pixels x 3 bytes = 9 bytes, the amount cut
  // below, so the decoder has to limit the count before it checks that the data is there.
  PutRaw(raw, Cat({kRed, kRed, kGreen, kGreen, kGreen}), 3);
  const TBytes rawCut = Cut(raw, 9);  // the surplus pixels need not be in the file at all
  const struct {
    const TBytes& file;
    TBytes pixels;
  } cases[] = {{run, Cat({kBlue, kRed, kRed, kRed})},
               {raw, Cat({kBlue, kBlue, kRed, kRed})},
               {rawCut, Cat({kBlue, kBlue, kRed, kRed})}};
  for (const auto& c : cases) {
    TImage img;
    ASSERT_EQ(Tga(c.file, img), TImageResult::Ok);
    EXPECT_EQ(img.Pixels, c.pixels);
  }
}

TEST(TgaDecoder, TrailingBytesOfAFontFileAreNotPixels) {
  for (uint8_t type : {2, 10}) {
    TBytes file = TgaHeader(type, 2, 1, 24);
    if (type == 2) PutTgaPixels(file, Cat({kRed, kGreen}), 3);
    else PutRaw(file, Cat({kRed, kGreen}), 3);
    // 0x80 would be a valid header for a run of one pixel with 1, 2, 3 as its colour, so a decoder
    // that reads on until the data ends would take the block for pixels.
    file.insert(file.end(), {0x80, 1, 2, 3, 4, 5, 6, 7, 8, 9});  // stands for a metrics block
    TImage img;
    ASSERT_EQ(Tga(file, img), TImageResult::Ok);
    EXPECT_EQ(img.Pixels, Cat({kRed, kGreen}));
  }
}

TEST(TgaDecoder, RefusesWhatItDoesNotServe) {
  // As packet data the filler 0x7F is the header of a raw packet of 128 pixels, far more than the
  // bytes that follow it can supply.
  auto withData = [](TBytes h, size_t bytes) {
    h.insert(h.end(), bytes, 0x7F);
    return h;
  };
  TBytes shortRle = TgaHeader(10, 4, 4, 24);
  // Three run pixels and two raw ones cover 5 of the 16, so the data would run out even with the
  // missing byte.
  PutRun(shortRle, 3, kRed);
  PutRaw(shortRle, Cat({kRed, kRed}), 3);
  shortRle.pop_back();  // the raw packet's last byte is missing
  TBytes emptyRunRle = TgaHeader(10, 4, 1, 32);
  PutRun(emptyRunRle, 3, kRedA);
  // 0x85 announces a run of six. Even limited to the one pixel left it needs four colour bytes,
  // and two are there.
  emptyRunRle.insert(emptyRunRle.end(), {0x85, 1, 2});  // run header with half a pixel
  // Some files break two rules, which fixes the order of the checks: type 1 with a colour map and
  // type 3 with 8 bits are both refused for their type, so type comes before colour map and depth.
  // In the last case 100 bytes hold at most 20 run packets of 5 bytes, 2560 pixels, against
  // 16,777,216 claimed.
  struct Case {
    const char* what;
    TBytes file;
    TImageResult result;
  } cases[] = {
      {"greyscale (type 3)", withData(TgaHeader(3, 2, 2, 8), 4), TImageResult::TgaNotTrueColour},
      {"colour-mapped type 1", withData(TgaHeader(1, 2, 2, 8, 1), 4), TImageResult::TgaNotTrueColour},
      {"type 2 with a colour map", withData(TgaHeader(2, 2, 2, 24, 1), 12), TImageResult::TgaColourMapped},
      {"8 bit", withData(TgaHeader(2, 2, 2, 8), 4), TImageResult::TgaDepth},
      {"16 bit", withData(TgaHeader(10, 2, 2, 16), 8), TImageResult::TgaDepth},
      {"header cut", Cut(TgaHeader(2, 2, 2, 24), 1), TImageResult::TgaShortData},
      {"empty file", {}, TImageResult::TgaShortData},
      {"raw data one byte short", withData(TgaHeader(2, 2, 2, 24), 11), TImageResult::TgaShortData},
      {"zero width", withData(TgaHeader(2, 0, 2, 24), 12), TImageResult::TgaShortData},
      {"zero height", withData(TgaHeader(10, 2, 0, 24), 12), TImageResult::TgaShortData},
      {"packets end early", shortRle, TImageResult::TgaShortData},
      {"run pixel cut", emptyRunRle, TImageResult::TgaShortData},
      // A few bytes must not make the decoder reserve 16 GB.
      {"huge RLE claim", withData(TgaHeader(10, 65535, 65535, 32), 100), TImageResult::TgaShortData},
      {"huge raw claim", withData(TgaHeader(2, 65535, 65535, 32), 100), TImageResult::TgaShortData},
      {"large RLE claim, little data", withData(TgaHeader(10, 4096, 4096, 32), 100),
       TImageResult::TgaShortData},
  };
  for (const Case& c : cases) {
    TImage img;
    EXPECT_EQ(Tga(c.file, img), c.result) << c.what;
    EXPECT_TRUE(img.Pixels.empty()) << c.what;
  }
}

TEST(BmpDecoder, ReadsRowsAfterThePaletteAndSwapsToRgb) {
  // 4 x 2: rows are 12 bytes, no padding; bottom row first in file and result.
  const TBytes pixels = Cat({kRed, kGreen, kBlue, kRed, kBlue, kBlue, kGreen, kGreen});
  // Two palette colours put 8 bytes between header and pixels; a decoder that ignored them would
  // start that much too early.
  for (uint32_t palette : {0u, 2u}) {
    TImage img;
    ASSERT_EQ(DecodeBMP(Bmp(4, 2, pixels, palette), img), TImageResult::Ok) << palette;
    EXPECT_EQ(img.Width, 4);
    EXPECT_EQ(img.Height, 2);
    EXPECT_EQ(img.Channels, 3);
    EXPECT_EQ(img.Pixels, pixels);
  }
}

TEST(BmpDecoder, PaddedRowsKeepTheirPixelsApart) {
  // A row of 9 bytes is padded to 12 in the file, and the padding must not reach the result, which
  // has 18 bytes.
  const TBytes pixels = Cat({kRed, kGreen, kBlue, kBlue, kGreen, kRed});  // 3 x 2
  // An uncompressed BMP may give its image size as 0; 24 is the true size, two padded rows of 12.
  // Both must decode alike.
  for (uint32_t imageSize : {0u, 24u}) {
    TImage img;
    ASSERT_EQ(DecodeBMP(Bmp(3, 2, pixels, 0, 24, 0, imageSize), img), TImageResult::Ok);
    EXPECT_EQ(img.Pixels, pixels);
  }
}

TEST(BmpDecoder, RefusesWhatItDoesNotServe) {
  const TBytes px = Fill(4, 2, kRed);
  const TBytes cut = Cut(Bmp(4, 2, px), 1);
  const TBytes shortPalette = ShortPaletteBmp();
  TBytes headerOnly = Bmp(4, 2, px);
  // Less than the 54 bytes of the two headers together.
  headerOnly.resize(40);
  // The pixels take 2 rows x 12 = 24 bytes, so a stated image size of 12 is too small and 1000
  // reaches past the end. A negative height is how BMP marks rows stored from the top, which is
  // refused here, not flipped.
  struct Case {
    const char* what;
    TBytes file;
    TImageResult result;
  } cases[] = {
      {"pixel data short", cut, TImageResult::BmpBadData},
      {"palette short", shortPalette, TImageResult::BmpShortPalette},
      {"header cut", headerOnly, TImageResult::BmpBadData},
      {"32 bit", Bmp(4, 2, Fill(4, 2, kRedA), 0, 32), TImageResult::BmpBadData},
      {"compressed", Bmp(4, 2, px, 0, 24, 1), TImageResult::BmpBadData},
      {"top row first", Bmp(4, -2, px), TImageResult::BmpBadData},
      {"zero width", Bmp(0, 2, {}), TImageResult::BmpBadData},
      {"image size below the pixels", Bmp(4, 2, px, 0, 24, 0, 12), TImageResult::BmpBadData},
      {"image size past the file", Bmp(4, 2, px, 0, 24, 0, 1000), TImageResult::BmpBadData},
      {"huge palette count", [&] {
         TBytes b = Bmp(4, 2, px);
         // Sets all four bytes of the colour count. In 32 bits 54 + 4 x 0xFFFFFFFF wraps to 50,
         // which would seem to lie inside the file.
         b[46] = b[47] = b[48] = b[49] = 0xFF;
         return b;
       }(), TImageResult::BmpShortPalette},
  };
  for (const Case& c : cases) {
    TImage img;
    EXPECT_EQ(DecodeBMP(c.file, img), c.result) << c.what;
    EXPECT_TRUE(img.Pixels.empty()) << c.what;
  }
  // A width that the file cannot hold is refused before anything is reserved.
  TBytes huge = Bmp(4, 2, px);
  // The width is little-endian at byte 18. A row of 65535 pixels takes 196,608 bytes with padding,
  // so two rows need 393,216 where the file has 24.
  huge[18] = huge[19] = 0xFF;
  huge[20] = 0;  // width 65535
  TImage img;
  EXPECT_EQ(DecodeBMP(huge, img), TImageResult::BmpBadData);
}

TEST(JpegDecoder, ColourAndGreyGiveOpaqueRgba) {
  const TBytes orange = Fill(8, 8, {240, 120, 20});
  TImage colour;
  ASSERT_EQ(DecodeJPEG(Jpeg(8, 8, 3, orange), colour), TImageResult::Ok);
  EXPECT_EQ(colour.Width, 8);
  EXPECT_EQ(colour.Height, 8);
  EXPECT_EQ(colour.Channels, 4);
  ASSERT_EQ(colour.Pixels.size(), 8u * 8 * 4);
  // JPEG is lossy and converts the colours on the way, so even a flat picture comes back only
  // close to its values; alpha is not in the file and must be exactly 255.
  EXPECT_NEAR(colour.Pixels[0], 240, 6);
  EXPECT_NEAR(colour.Pixels[1], 120, 6);
  EXPECT_NEAR(colour.Pixels[2], 20, 6);
  EXPECT_EQ(colour.Pixels[3], 255);

  // One grey channel is spread over red, green and blue, so callers get four channels whatever the
  // file holds.
  TImage grey;
  ASSERT_EQ(DecodeJPEG(Jpeg(8, 8, 1, TBytes(64, 90)), grey), TImageResult::Ok);
  ASSERT_EQ(grey.Pixels.size(), 8u * 8 * 4);
  for (size_t i = 0; i < grey.Pixels.size(); i += 4) {
    EXPECT_EQ(grey.Pixels[i], grey.Pixels[i + 1]);
    EXPECT_EQ(grey.Pixels[i], grey.Pixels[i + 2]);
    EXPECT_NEAR(grey.Pixels[i], 90, 3);
    EXPECT_EQ(grey.Pixels[i + 3], 255);
  }
}

TEST(JpegDecoder, TopImageRowEndsUpLast) {
  // 16 x 16, white top half, black bottom half (rows as JPEG stores them, top first).
  TBytes rows(16 * 16, 0);
  // The edge lies at row 8, on the border of the 8 x 8 blocks JPEG works in, so each block is flat
  // and the limits below can be tight.
  std::fill(rows.begin(), rows.begin() + 16 * 8, 255);
  TImage img;
  ASSERT_EQ(DecodeJPEG(Jpeg(16, 16, 1, rows), img), TImageResult::Ok);
  const size_t stride = 16 * 4;
  EXPECT_LT(img.Pixels[0], 30);                  // first row out = bottom of the picture
  EXPECT_GT(img.Pixels[15 * stride], 225);       // last row out = top
}

// By default libjpeg ends the process on an error and only warns about missing data before
// carrying on. These files cover both: the decoder has to survive the errors and also treat the
// warnings as failure.
TEST(JpegDecoder, DamagedDataIsRefusedNotFatal) {
  TBytes noisy;  // enough scan data that the damage below lands inside it
  for (int i = 0; i < 32 * 32 * 3; ++i) noisy.push_back(static_cast<uint8_t>(i * 37 % 251));
  const TBytes good = Jpeg(32, 32, 3, noisy);
  const TBytes truncated = Cut(good, good.size() / 2);
  const TBytes noEnd = Cut(good, 2);  // EOI marker missing
  TBytes badHeader = good;
  // Bytes 0 and 1 are the start marker and byte 2 opens the next one; byte 3 is its code, which
  // this turns into another.
  badHeader[3] ^= 0xFF;
  TBytes markerInScan = good;  // the scan data ends early: libjpeg would pad it with grey
  // FF D9 is the end marker, placed ten bytes before the end of the data. The real one still
  // closes the file, so looking at the last two bytes alone would not reveal the damage.
  markerInScan[good.size() - 12] = 0xFF;
  markerInScan[good.size() - 11] = 0xD9;
  const TBytes cases[] = {{}, {0xFF, 0xD8}, truncated, noEnd, badHeader, markerInScan, TBytes(200, 0x55)};
  for (const TBytes& file : cases) {
    TImage img;
    EXPECT_EQ(DecodeJPEG(file, img), TImageResult::JpegFailed) << file.size();
    EXPECT_TRUE(img.Pixels.empty());
  }
}

// Only the last ending counts, in any case and only with its dot: "a.tga.bak" and a bare "tga"
// match nothing. Fonts go to the TGA decoder because their files begin with a TGA sheet.
TEST(ImageFiles, EndingChoosesTheDecoder) {
  struct Case {
    const char* path;
    TImageKind kind;
  } cases[] = {{"a.jpeg", TImageKind::JPEG}, {"a.JPG", TImageKind::JPEG}, {"d/a.Jpg", TImageKind::JPEG},
               {"a.tga", TImageKind::TGA},   {"xenotron.FNT", TImageKind::TGA}, {"a.bMp", TImageKind::BMP},
               {"a.png", TImageKind::None},  {"a.tga.bak", TImageKind::None}, {"tga", TImageKind::None}};
  for (const Case& c : cases) EXPECT_EQ(ImageKindOf(c.path), c.kind) << c.path;
}

// Each refusal writes its one error line and leaves the caller's name alone; no GL is
// touched on these paths.
TEST(ImageFiles, LoadTextureLogsEachRefusal) {
  TempDir dir;
  UtilsStartup(dir.path());
  const std::string p = dir.path();
  TBytes shortRle = TgaHeader(10, 4, 4, 24);
  PutRun(shortRle, 3, kRed);
  struct Case {
    std::string name;
    TBytes content;  // empty: no file
    std::string line;
  } cases[] = {
      {"none.bmp", {}, "code = 13 comment: Error opening " + p + "none.bmp"},
      {"pal.bmp", ShortPaletteBmp(), "code = 13 comment: Error reading palette"},
      {"cut.bmp", Cut(Bmp(4, 1, Fill(4, 1, kRed)), 1), "code = 13 comment: Error reading bitmap data"},
      {"none.jpg", {}, "code = 13 comment: Couldn't load JPG - \"" + p + "none.jpg\""},
      {"bad.jpeg", TBytes(50, 1), "code = 13 comment: Couldn't load JPG - \"" + p + "bad.jpeg\""},
      {"none.tga", {}, "code = 13 comment: File not found  - " + p + "none.tga"},
      {"grey.tga", TgaHeader(3, 1, 1, 8), "comment: Couldn't load \"" + p + "grey.tga\". Only 24 bit TGA files supported."},
      {"map.tga", TgaHeader(2, 1, 1, 24, 1), "comment: Couldn't load \"" + p + "map.tga\". Colormapped TGA files not supported."},
      {"d16.tga", TgaHeader(2, 1, 1, 16), "comment: Couldn't load \"" + p + "d16.tga\". Only 24 and 32 bit TGA files supported."},
      {"cut.tga", TgaHeader(2, 2, 2, 24), "comment: Couldn't read file \"" + p + "cut.tga\"."},
      {"rle.fnt", shortRle, "comment: Couldn't read file \"" + p + "rle.fnt\"."},
  };
  for (const Case& c : cases) {
    // Cases without content are never written, so they exercise the path where the file cannot be
    // opened.
    if (!c.content.empty()) WriteFile(p + c.name, AsString(c.content));
    // A marker to show that a refused load does not write to the name.
    TGLName name = 77;
    EXPECT_FALSE(LoadTexture(p + c.name, name)) << c.name;
    EXPECT_EQ(name, 77u) << c.name;
    const std::string log = ReadFile(p + "log.txt");
    // The ### must follow the attempt line directly, so the error belongs to this file. The log
    // keeps growing over the cases, which is why each case needs a name and an error text no
    // earlier one has produced.
    EXPECT_NE(log.find("loading texture: " + p + c.name + "\r\n###"), std::string::npos) << c.name;
    EXPECT_NE(log.find(c.line), std::string::npos) << c.name << "\n" << log;
  }
  // An ending no decoder claims logs only the attempt.
  WriteFile(p + "pic.png", "x");
  TGLName name = 5;
  EXPECT_FALSE(LoadTexture(p + "pic.png", name));
  EXPECT_EQ(name, 5u);
  const std::string log = ReadFile(p + "log.txt");
  // 26 is the 17 characters of "loading texture: ", 7 of "pic.png" and 2 for the line end.
  // Comparing the tail of the log proves that no error line came after the attempt.
  EXPECT_EQ(log.substr(log.size() - (p.size() + 26)), "loading texture: " + p + "pic.png\r\n");
  // The checks above use EXPECT, since a failed ASSERT would return early and leave the log
  // running for the tests that follow.
  UtilsShutdown();
}
