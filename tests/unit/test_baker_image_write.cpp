// The bakers' writers against the game's decoders: what a baker writes must come back from
// the game pixel for pixel (JPEG: closely), the right way up and in the right channel order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>

#include "genImages.h"
#include "image_write.h"
#include "test_files.h"

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Every pixel different from its neighbours.
Image Pattern(int w, int h, int channels) {
  Image img(w, h, channels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.At(x, y);
      p[0] = uint8_t(x * 7 + y);
      p[1] = uint8_t(y * 13 + x * 3);
      p[2] = uint8_t(255 - x - y * 5);
      if (channels == 4) p[3] = uint8_t((x + y) * 17);
    }
  }
  return img;
}

// Pixel (x, y), y counted from the top, of a decoded image (stored bottom row first).
const uint8_t* DecodedAt(const TImage& d, int x, int y) {
  return &d.Pixels[(size_t(d.Height - 1 - y) * d.Width + x) * d.Channels];
}

void ExpectSamePixels(const Image& img, const TImage& d) {
  ASSERT_EQ(d.Width, img.width);
  ASSERT_EQ(d.Height, img.height);
  ASSERT_EQ(d.Channels, img.channels);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < img.channels; ++c)
        ASSERT_EQ(DecodedAt(d, x, y)[c], img.At(x, y)[c])
            << "pixel " << x << "," << y << " channel " << c;
}

struct LosslessCase {
  const char* name;
  int channels;
  bool rle;
  bool bmp;
};

class LosslessRoundTrip : public ::testing::TestWithParam<LosslessCase> {};

TEST_P(LosslessRoundTrip, GameDecoderGetsThePixelsBack) {
  const LosslessCase& c = GetParam();
  TempDir dir;
  // Width 7 gives BMP rows padding; the runs give the encoder packets of every kind.
  Image img = Pattern(7, 5, c.channels);
  for (int x = 2; x < 6; ++x) std::copy_n(img.At(1, 2), c.channels, img.At(x, 2));
  const std::string path = dir.path() + (c.bmp ? "a.bmp" : "a.tga");
  ASSERT_TRUE(c.bmp ? WriteBMP(path, img) : WriteTGA(path, img, c.rle));
  TImage out;
  const std::string file = ReadFile(path);
  ASSERT_EQ(c.bmp ? DecodeBMP(Bytes(file), out) : DecodeTGA(Bytes(file), out), TImageResult::Ok);
  ExpectSamePixels(img, out);
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessRoundTrip,
                         ::testing::Values(LosslessCase{"Tga24", 3, false, false},
                                           LosslessCase{"Tga24Rle", 3, true, false},
                                           LosslessCase{"Tga32", 4, false, false},
                                           LosslessCase{"Tga32Rle", 4, true, false},
                                           LosslessCase{"Bmp", 3, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks the run-length packets of a type 10 file and counts the pixels of each packet, so a
// packet that runs on into the next row shows.
std::vector<int> PacketLengths(const std::string& file, int bytesPerPixel) {
  std::vector<int> lengths;
  for (size_t p = 18; p < file.size();) {
    const uint8_t h = uint8_t(file[p++]);
    const int n = (h & 0x7F) + 1;
    lengths.push_back(n);
    p += size_t(h & 0x80 ? 1 : n) * bytesPerPixel;
  }
  return lengths;
}

TEST(TgaRunLength, LongRunsAndRawStretchesSplitAt128AndNeverCrossARow) {
  // Row 0: 300 equal pixels (runs of 128, 128, 44); row 1: 300 distinct pixels (raw packets
  // of 128, 128, 44); row 2: pairs and singles mixed.
  const int w = 300;
  Image img(w, 3, 3);
  for (int x = 0; x < w; ++x) {
    uint8_t* a = img.At(x, 0);
    a[0] = 10, a[1] = 20, a[2] = 30;
    uint8_t* b = img.At(x, 1);
    b[0] = uint8_t(x), b[1] = uint8_t(x >> 8), b[2] = 1;
    uint8_t* c = img.At(x, 2);
    c[0] = uint8_t((x / 2) % 3 == 0 ? x / 2 : x), c[1] = 0, c[2] = 9;
  }
  TempDir dir;
  const std::string path = dir.path() + "runs.tga";
  ASSERT_TRUE(WriteTGA(path, img, true));
  const std::string file = ReadFile(path);
  TImage out;
  ASSERT_EQ(DecodeTGA(Bytes(file), out), TImageResult::Ok);
  ExpectSamePixels(img, out);

  int inRow = 0;
  for (int n : PacketLengths(file, 3)) {
    EXPECT_LE(n, 128);
    inRow += n;
    ASSERT_LE(inRow, w) << "a packet crosses a row end";
    if (inRow == w) inRow = 0;
  }
  EXPECT_EQ(inRow, 0);
}

TEST(TgaRunLength, FlatImagesShrink) {
  Image img(256, 256, 4);
  for (size_t i = 0; i < img.pixels.size(); i += 4) img.pixels[i + 2] = img.pixels[i + 3] = 200;
  TempDir dir;
  ASSERT_TRUE(WriteTGA(dir.path() + "flat.tga", img, true));
  EXPECT_LT(ReadFile(dir.path() + "flat.tga").size(), img.pixels.size() / 20);
}

TEST(Jpeg, ComesBackCloseAndTheRightWayUp) {
  // Top half orange, bottom half blue, with a gentle gradient across.
  Image img(64, 48, 3);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t* p = img.At(x, y);
      const bool top = y < img.height / 2;
      p[0] = uint8_t(top ? 240 : 20);
      p[1] = uint8_t(top ? 140 : 60 + x);
      p[2] = uint8_t(top ? 30 : 220);
    }
  TempDir dir;
  const std::string path = dir.path() + "a.jpg";
  ASSERT_TRUE(WriteJPEG(path, img, 92));
  TImage out;
  ASSERT_EQ(DecodeJPEG(Bytes(ReadFile(path)), out), TImageResult::Ok);
  ASSERT_EQ(out.Width, 64);
  ASSERT_EQ(out.Height, 48);
  int worst = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) {
        // Skip the rows next to the sharp edge, where JPEG always rings.
        if (std::abs(y - img.height / 2) < 3) continue;
        worst = std::max(worst, std::abs(int(DecodedAt(out, x, y)[c]) - int(img.At(x, y)[c])));
      }
  EXPECT_LE(worst, 12);
  EXPECT_EQ(DecodedAt(out, 5, 2)[3], 255);
}

TEST(Writers, RefuseWhatTheyCannotWrite) {
  TempDir dir;
  const std::string missing = dir.path() + "no/such/dir/a";
  const Image good = Pattern(4, 4, 3);
  EXPECT_FALSE(WriteTGA(missing + ".tga", good, false));
  EXPECT_FALSE(WriteBMP(missing + ".bmp", good));
  EXPECT_FALSE(WriteJPEG(missing + ".jpg", good, 90));

  Image twoChannels = good;
  twoChannels.channels = 2;
  Image shortBuffer = good;
  shortBuffer.pixels.pop_back();
  const Image empty(0, 4, 3);
  const Image tooWide(70000, 1, 3);
  const Image* bads[] = {&twoChannels, &shortBuffer, &empty};
  for (const Image* bad : bads) {
    EXPECT_FALSE(WriteTGA(dir.path() + "x.tga", *bad, true));
    EXPECT_FALSE(WriteBMP(dir.path() + "x.bmp", *bad));
    EXPECT_FALSE(WriteJPEG(dir.path() + "x.jpg", *bad, 90));
  }
  EXPECT_FALSE(WriteTGA(dir.path() + "wide.tga", tooWide, false));  // TGA sizes are 16-bit
  EXPECT_FALSE(WriteJPEG(dir.path() + "q.jpg", good, 0));
  EXPECT_FALSE(WriteJPEG(dir.path() + "q.jpg", good, 101));
}

}  // namespace
