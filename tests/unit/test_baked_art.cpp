// The baked textures and pictures in the built game's data/, read back with the game's own
// list reader and decoders. Each check stands for something a player would see: a missing or
// undecodable texture (an untextured quad), a squeezed logo, a glow that ends in a hard edge
// where its quad ends, an additive sprite that shows as a square, too few pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "genImages.h"
#include "genTextures.h"
#include "plat_system.h"
#include "test_files.h"

namespace {

const std::string kData = std::string(VORTIQ_GAME_DIR) + "/data/";

// Key -> path (relative to the program directory, '/' separators) from the committed list.
std::map<std::string, std::string> ListedTextures() {
  std::map<std::string, std::string> keys;
  for (const std::string& line : ParseResourceList(ReadFile(kData + "texs.cfg"))) {
    std::string key, path;
    SplitListLine(line, key, path);
    EXPECT_TRUE(keys.emplace(key, path).second) << "key listed twice: " << key;
  }
  return keys;
}

TImage Decode(const std::string& path) {
  TImage img;
  EXPECT_EQ(DecodeImageFile(path, ImageKindOf(path), img), TImageResult::Ok) << path;
  return img;
}

// The documented BMP reader takes rows without padding: widths must be a multiple of 4.
void ExpectUnpaddedBmp(const std::string& path) {
  if (ImageKindOf(path) != TImageKind::BMP) return;
  const std::string bytes = ReadFile(path);
  ASSERT_GE(bytes.size(), 26u) << path;
  const uint32_t width = uint8_t(bytes[18]) | uint8_t(bytes[19]) << 8 | uint8_t(bytes[20]) << 16 |
                         uint32_t(uint8_t(bytes[21])) << 24;
  EXPECT_EQ(width % 4, 0u) << path;
}

uint8_t Channel(const TImage& img, int x, int y, int c) {
  return img.Pixels[(size_t(y) * img.Width + x) * img.Channels + c];
}

// Largest value of channel c over the outermost ring of pixels.
int BorderMax(const TImage& img, int c) {
  int m = 0;
  for (int x = 0; x < img.Width; ++x)
    m = std::max({m, int(Channel(img, x, 0, c)), int(Channel(img, x, img.Height - 1, c))});
  for (int y = 0; y < img.Height; ++y)
    m = std::max({m, int(Channel(img, 0, y, c)), int(Channel(img, img.Width - 1, y, c))});
  return m;
}

// Every key the screens and game objects look up, with the shape it is drawn at on screen:
// a quad of w x h world units shows w x 6.4 by h x 4.8 pixels at 640 x 480 (aspect 0.75).
struct Drawn {
  const char* key;
  double width, height;  // world units; 0 when the shape does not matter
};
constexpr double kAf = 0.75;
const Drawn kDrawn[] = {
    {"bgimage", 100, 50 / kAf},
    {"vqa", 26, 2600.0 / 363 / kAf},
    {"mh", 50, 25.0 / 7 / kAf},
    {"h1", 40, 500.0 / 209 / kAf},
    {"ffill", 0, 0},
    {"cbc", 2 * kAf, 2},
    {"cbuc", 2 * kAf, 2},
    {"fround", 18 * kAf, 1.40625},
    {"p1", 27, 27 / kAf},
    {"p21", 27, 2700.0 / 121 / kAf},
    {"p31", 27, 1350.0 / 59 / kAf},
    {"p41", 27, 2700.0 / 109 / kAf},
    {"cvlogo", 11 * kAf, 11},
    {"hsbg", 48.51, 24.5 / kAf},
    {"hssfill", 9.9, 2.7},
    {"riper", 45 * kAf, 45},
    {"gamebg", 100, 100},
    {"bshadow", kAf, 1},
    {"ball0", kAf, 1},
    {"ball1", kAf, 1},
    {"ball2", kAf, 1},
    {"ball3", kAf, 1},
    {"ball4", kAf, 1},
    {"linev", 0, 0},
    {"lineh", 0, 0},
    {"gover", 38.85 * kAf, 3},
    {"gopbg", 72.96, 50},
    {"pbg", 45, 30},
    {"ctc", 0, 0},
    {"place", 0, 0},
    {"fbg", 70.0 / 5, 88.0 / 6},
    {"fpborder", 0, 0},
    {"mbody", 22.65, 88},
    {"mbg", 22.5, 3},
    {"life_img", 2, 2},
    {"sparticle", 0, 0},
    {"detpart", 2.5, 2.5 / kAf},
    {"tpart", 0, 0},
    {"mouse", 3.5 * kAf, 3.5},
    {"points_bg", 5, 2},
    {"points_bg2", 7, 2},
    {"points_bg3", 0, 0},
};

TEST(BakedTextures, EveryKeyIsListedAndDecodesShapedAsItIsDrawn) {
  const auto listed = ListedTextures();
  for (const Drawn& d : kDrawn) {
    SCOPED_TRACE(d.key);
    const auto it = listed.find(d.key);
    ASSERT_NE(it, listed.end()) << "not in texs.cfg";
    const TImage img = Decode(std::string(VORTIQ_GAME_DIR) + "/" + it->second);
    if (d.width == 0) continue;
    const double drawn = d.width * 6.4 / (d.height * 4.8);
    const double made = double(img.Width) / img.Height;
    EXPECT_NEAR(made / drawn, 1.0, 0.03) << img.Width << " x " << img.Height;
  }
  // Images loaded by path rather than by key.
  const TImage loading = Decode(kData + "texs/loading.tga");
  EXPECT_NEAR(double(loading.Width) / loading.Height, 1.56, 0.03);
  Decode(kData + "texs/ffill.tga");
  Decode(kData + "texs/default.jpg");
}

TEST(BakedTextures, UseEveryDecoderPath) {
  std::set<std::string> kinds;
  for (const auto& [key, path] : ListedTextures()) {
    const std::string bytes = ReadFile(std::string(VORTIQ_GAME_DIR) + "/" + path);
    ASSERT_GE(bytes.size(), 18u) << key;
    ExpectUnpaddedBmp(std::string(VORTIQ_GAME_DIR) + "/" + path);
    if (ImageKindOf(path) == TImageKind::TGA)
      kinds.insert("tga" + std::to_string(uint8_t(bytes[16])) + (bytes[2] == 10 ? "rle" : ""));
    else
      kinds.insert(ImageKindOf(path) == TImageKind::BMP ? "bmp" : "jpeg");
  }
  EXPECT_EQ(kinds,
            (std::set<std::string>{"bmp", "jpeg", "tga24", "tga24rle", "tga32", "tga32rle"}));
}

// Drawn with alpha blending over other things: their glow must fade out inside the image.
TEST(BakedTextures, OverlaysFadeOutBeforeTheirEdges) {
  const auto listed = ListedTextures();
  for (const char* key :
       {"vqa",      "mh",      "h1",        "cbc",        "cbuc",      "fround", "cvlogo",
        "hsbg",     "hssfill", "riper",     "ball0",      "ball1",     "ball2",  "ball3",
        "ball4",    "gover",   "gopbg",     "pbg",        "place",     "mbody",  "mbg",
        "life_img", "mouse",   "points_bg", "points_bg2", "points_bg3"}) {
    const TImage img = Decode(std::string(VORTIQ_GAME_DIR) + "/" + listed.at(key));
    ASSERT_EQ(img.Channels, 4) << key;
    EXPECT_LE(BorderMax(img, 3), 8) << key;
  }
}

// Drawn with additive blending (ONE, ONE): anything but black at the edge shows the quad.
TEST(BakedTextures, AdditiveSpritesAreBlackAtTheirEdges) {
  const auto listed = ListedTextures();
  for (const char* key : {"bshadow", "sparticle", "detpart", "tpart"}) {
    const TImage img = Decode(std::string(VORTIQ_GAME_DIR) + "/" + listed.at(key));
    for (int c = 0; c < 3; ++c) EXPECT_LE(BorderMax(img, c), 3) << key << " channel " << c;
  }
}

TEST(BakedPictures, AtLeastTenLargeDistinctPicturesInTheGamesFormats) {
  const std::string dir = kData + "images/default/";
  std::map<std::string, int> perMask;
  std::vector<std::vector<double>> looks;  // a coarse 4 x 4 grid of mean colours per picture
  for (const char* mask : {"*.jp*g", "*.bmp", "*.tga"}) {
    for (const std::string& name : PlatFindFiles(dir, mask)) {
      SCOPED_TRACE(name);
      ExpectUnpaddedBmp(dir + name);
      const TImage img = Decode(dir + name);
      EXPECT_GE(img.Width, 1024);
      EXPECT_GE(img.Height, 768);
      // Shown across the field: 70 x 90 world units.
      EXPECT_NEAR(double(img.Width) / img.Height / (70 * 6.4 / (90 * 4.8)), 1.0, 0.03);
      std::vector<double> look(48, 0.0);
      for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x)
          for (int c = 0; c < 3; ++c)
            look[size_t((y * 4 / img.Height) * 4 + x * 4 / img.Width) * 3 + c] +=
                Channel(img, x, y, c);
      for (double& v : look) v /= double(img.Width) * img.Height / 16;
      looks.push_back(look);
      ++perMask[mask];
    }
  }
  EXPECT_GE(looks.size(), 10u);
  EXPECT_GT(perMask["*.jp*g"], perMask["*.bmp"] + perMask["*.tga"]);
  EXPECT_GE(perMask["*.bmp"], 1);
  EXPECT_GE(perMask["*.tga"], 1);
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) {
      double diff = 0;
      for (size_t i = 0; i < looks[a].size(); ++i) diff += std::fabs(looks[a][i] - looks[b][i]);
      EXPECT_GT(diff / looks[a].size(), 8.0) << "pictures " << a << " and " << b << " look alike";
    }
}

}  // namespace
