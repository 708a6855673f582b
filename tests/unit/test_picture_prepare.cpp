// A picture made ready for the field: cut to the field's shape from its centre (filling the
// field, not squeezed) and scaled to its texture; the game's own pictures, painted at the
// field's shape, come out exactly as the texture upload would have made them.
#include <gtest/gtest.h>

#include "game_picture_worker.h"
#include "genImageOps.h"
#include "genImages.h"
#include "picture_files.h"
#include "test_files.h"

namespace {
std::string AsText(const TBytes& b) { return std::string(b.begin(), b.end()); }
// Column x of a w-wide picture: red rises left to right, blue falls; the top half is darker.
TPattern Columns(uint32_t w, uint32_t h) {
  return [w, h](uint32_t x, uint32_t y) {
    const uint8_t r = static_cast<uint8_t>(x * 255 / (w - 1)), g = y < h / 2 ? 40 : 200;
    return TRgb{r, g, static_cast<uint8_t>(255 - r)};
  };
}
}  // namespace

TEST(PicturePrepare, OtherShapesAreCutFromTheCentreToFillTheField) {
  TempDir dir;
  struct Case {
    uint32_t w, h;
    uint32_t firstColumn, lastColumn;  // of the source that land at the texture's left and right
    uint32_t texW, texH;
  } cases[] = {
      {300, 200, 46, 253, 256, 256},  // 3:2, wider than the field: 207 of 300 columns kept
      {120, 240, 0, 119, 128, 128},   // tall: all columns, 116 of 240 rows kept
  };
  for (const Case& c : cases) {
    const std::string path = dir.path() + "p.bmp";
    WriteFile(path, AsText(BmpFile(c.w, c.h, Columns(c.w, c.h), {})));
    TImage img;
    ASSERT_EQ(PreparePicture(path, img), TImageResult::Ok);
    ASSERT_EQ(img.Width, c.texW);
    ASSERT_EQ(img.Height, c.texH);
    const auto redAt = [&](uint32_t x, uint32_t yFromBottom) { return img.Pixels[(yFromBottom * img.Width + x) * 3]; };
    const TPattern seen = Columns(c.w, c.h);
    EXPECT_NEAR(redAt(0, 5), seen(c.firstColumn, 0)[0], 3) << c.w;
    EXPECT_NEAR(redAt(img.Width - 1, 5), seen(c.lastColumn, 0)[0], 3) << c.w;
    // Right way up: the bottom rows are the light half, the top rows the dark one.
    EXPECT_NEAR(img.Pixels[1], 200, 3) << c.w;
    EXPECT_NEAR(img.Pixels[((img.Height - 1) * img.Width) * 3 + 1], 40, 3) << c.w;
  }
}

TEST(PicturePrepare, TheGamesOwnPicturesAreTheTexturesTheyWere) {
  for (const char* name : {"images/default/nebula.jpg", "images/default/stained_glass.bmp",
                           "images/default/tumbling_blocks.tga", "texs/default.jpg"}) {
    const std::string path = std::string(VORTIQ_GAME_DIR) + "/data/" + name;
    TImage full, prepared;
    ASSERT_EQ(DecodeImageFile(path, ImageKindOf(path), full), TImageResult::Ok) << name;
    ASSERT_EQ(PreparePicture(path, prepared), TImageResult::Ok) << name;
    // What CreateTexture makes of the full image: GLU's power-of-two sides, box-filtered.
    const uint32_t w = MipmapSide(full.Width), h = MipmapSide(full.Height);
    EXPECT_EQ(prepared.Width, w) << name;
    EXPECT_EQ(prepared.Height, h) << name;
    EXPECT_EQ(prepared.Channels, full.Channels) << name;
    EXPECT_TRUE(prepared.Pixels == ScaleImage(full.Pixels.data(), size_t{full.Width} * full.Channels, full.Width,
                                              full.Height, full.Channels, w, h))
        << name;
  }
}

// Every picture a player might bring ends up as one texture of at most 1024 x 1024, a 48 MP
// photo included; one that fails is skipped for the next.
TEST(PicturePrepare, FirstUsableSkipsFailuresAndWraps) {
  TempDir dir;
  const std::string p = dir.path();
  WriteFile(p + "bad.png", "not a PNG");
  WriteFile(p + "good.webp", AsText(WebpFile(64, 62, QuadrantPattern(64, 62), true)));
  WriteFile(p + "big.jpg", AsText(JpegFile(8000, 6000, QuadrantPattern(8000, 6000), TJpegColour::Rgb, 0, 40)));
  const TDynStrings paths = {p + "good.webp", p + "bad.png", p + "missing.jpg", p + "big.jpg"};
  TPreparedPicture r = PrepareFirstUsable(paths, 1, 4);
  EXPECT_EQ(r.Index, 3);
  ASSERT_EQ(r.Failures.size(), 2u);
  EXPECT_EQ(r.Failures[0].Result, TImageResult::PngFailed);
  EXPECT_EQ(r.Failures[1].Result, TImageResult::JpegFailed);
  EXPECT_EQ(r.Image.Width, 1024);
  EXPECT_EQ(r.Image.Height, 1024);
  r = PrepareFirstUsable(paths, 1, 2);  // not far enough
  EXPECT_EQ(r.Index, -1);
  EXPECT_TRUE(r.Image.Pixels.empty());
  r = PrepareFirstUsable({p + "bad.png", p + "good.webp"}, 0, 2);
  EXPECT_EQ(r.Index, 1);
  EXPECT_EQ(r.Image.Width, 64);

  TPictureWorker worker;
  worker.Request(paths, 2, 4);
  EXPECT_TRUE(worker.HasRequest(paths, 2));
  worker.Request(paths, 1, 1);  // replaces the first
  EXPECT_FALSE(worker.HasRequest(paths, 2));
  r = worker.Take();
  EXPECT_EQ(r.Index, -1);
  ASSERT_EQ(r.Failures.size(), 1u);
  EXPECT_EQ(r.Failures[0].Path, p + "bad.png");
  EXPECT_FALSE(worker.HasRequest(paths, 1));
}
