// The player's own pictures in the real program: for each kind a phone, camera or tool makes,
// the game is started under Xvfb with a folder holding only that picture, a vertical line is
// drawn near the left wall, and the piece it closes off must show the picture's left edge the
// right way up. The pictures have a red top and a blue bottom in their left third and other
// colours elsewhere, so a picture shown mirrored, upside down, on its side, squeezed or shifted
// shows the wrong colours there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "game_screens.h"
#include "picture_files.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
// Left third: red above, blue below; the rest green above, yellow below.
TPattern LeftEdgePattern(uint32_t w, uint32_t h) {
  return [w, h](uint32_t x, uint32_t y) -> TRgb {
    const bool left = x < w / 3, top = y < h / 2;
    if (left) return top ? TRgb{225, 25, 25} : TRgb{25, 35, 225};
    return top ? TRgb{30, 190, 40} : TRgb{235, 215, 30};
  };
}

struct PictureKind {
  const char* name;
  const char* file;
  std::function<TBytes()> make;
};

std::string AsText(const TBytes& b) { return std::string(b.begin(), b.end()); }

const PictureKind kKinds[] = {
    {"Jpeg48Megapixels", "phone.jpg", [] { return JpegFile(8000, 6000, LeftEdgePattern(8000, 6000), TJpegColour::Rgb, 0, 60); }},
    {"Jpeg3By2", "camera.JPG", [] { return JpegFile(6000, 4000, LeftEdgePattern(6000, 4000), TJpegColour::Rgb, 0, 60); }},
    {"JpegOnItsSide", "portrait.jpeg", [] { return JpegFile(300, 400, LeftEdgePattern(300, 400), TJpegColour::Rgb, 6); }},
    {"JpegCmyk", "print.jpg", [] { return JpegFile(400, 300, LeftEdgePattern(400, 300), TJpegColour::CmykAdobe); }},
    {"Bmp124ByteHeader", "paint.bmp", [] { return BmpFile(301, 290, LeftEdgePattern(301, 290), {.infoSize = 124}); }},
    {"Bmp8BitPalette", "indexed.bmp", [] { return BmpFile(301, 290, LeftEdgePattern(301, 290), {.bitCount = 8}); }},
    {"Bmp16Bit", "rgb565.bmp", [] { return BmpFile(300, 290, LeftEdgePattern(300, 290), {.infoSize = 56, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x1F}}); }},
    {"TgaTopLeft", "render.tga", [] { return TgaFile(300, 290, LeftEdgePattern(300, 290), 0x20); }},
    {"Png", "screen.png", [] { return PngFile(300, 290, LeftEdgePattern(300, 290), 6, 16); }},
    {"WebP", "web.webp", [] { return WebpFile(300, 290, LeftEdgePattern(300, 290), false); }},
};

// Names the kind in test listings instead of printing the parameter's bytes.
void PrintTo(const PictureKind& kind, std::ostream* os) { *os << kind.name; }

class XvfbPictures : public ::testing::TestWithParam<PictureKind> {};

// The revealed strip between the left wall (field x -35) and a line at field x -29: its top
// and its bottom, at scene x -22 (the field sits 10 units right of the scene's centre).
constexpr float kLineX = -19, kStripX = -22.5f;
constexpr float kEasyY = 15.25f;  // EASY on the difficulty screen
const TRect kStripTop{PixelX(-24.3f), PixelY(40), PixelX(-20) - PixelX(-24.3f), PixelY(8) - PixelY(40)};
const TRect kStripBottom{PixelX(-24.3f), PixelY(-8), PixelX(-20) - PixelX(-24.3f), PixelY(-40) - PixelY(-8)};
bool Reddish(TRgb c) { return c[0] > 150 && c[1] < 100 && c[2] < 100; }
bool Bluish(TRgb c) { return c[2] > 150 && c[0] < 100 && c[1] < 110; }
std::string Text(TRgb c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}
}  // namespace

TEST_P(XvfbPictures, LeftWallPieceShowsTheLeftEdgeRightWayUp) {
  const PictureKind& kind = GetParam();
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string pics = dir.path() + "pics/";
  std::filesystem::create_directories(pics);
  WriteFile(pics + kind.file, AsText(kind.make()));
  XvfbGame game(dir.path(), {}, {.args = {pics}, .serverArgs = {}});
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot shot;
  auto expect = [&](const TLook& look) { return game.ShowsScreen(look, shot, 60); };
  game.MoveTo(600, 420);
  ASSERT_TRUE(expect(kMainMenu));
  game.Click(kMenuX, kNewGameY);
  ASSERT_TRUE(expect(kDifficulty));
  game.Click(kMenuX, kEasyY);  // four balls, five lives
  ASSERT_TRUE(expect(kPlaying));

  // A line may be broken by a ball; then another one is drawn. The line is done in well under
  // a second of play and the piece shows its picture a second and a half later, so a strip
  // still dark after a few looks needs a new line.
  TRgb top{}, bottom{};
  bool shown = false;
  bool pieceIn = false;  // a piece was cut off along the wall, whatever it shows
  // Bounded in time, not in tries: a loaded machine makes each screenshot slow.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  const auto late = [&] { return std::chrono::steady_clock::now() > deadline; };
  for (int attempt = 0; attempt < 8 && !shown && !late(); ++attempt) {
    // Drawn when no ball is near where the line grows: the band around it holds nothing bright.
    const TRect band{PixelX(kLineX - 5), PixelY(44), PixelX(kLineX + 5) - PixelX(kLineX - 5), PixelY(-44) - PixelY(44)};
    for (int wait = 0; wait < 20 && !late() && game.Capture(shot) && shot.Lit(band, 110) > 0.001; ++wait)
      SleepSeconds(0.2);
    game.Click(kLineX, 0, 1);
    game.MoveTo(600, 420);
    bool lit = false;
    for (int look = 0; look < 30 && !shown && !late(); ++look) {
      SleepSeconds(0.5);
      if (!game.Capture(shot)) continue;
      top = shot.Colour(PixelX(kStripX), PixelY(36));
      bottom = shot.Colour(PixelX(kStripX), PixelY(-36));
      shown = Reddish(top) && Bluish(bottom);
      // The piece's picture covers the whole strip; a ball or the sparks of a broken line only
      // a speck of it.
      lit = shot.Lit(kStripTop, 30) > 0.8 && shot.Lit(kStripBottom, 30) > 0.8;
      if (!lit && look >= 6) break;  // no piece: the line broke
    }
    pieceIn = shown || lit;
    if (pieceIn) break;  // the picture is in; whatever it shows is the answer
  }
  // Kept beside the other screenshots of the tests, to be looked at.
  const std::string artifacts = ArtifactDir();
  std::filesystem::copy_file(game.shotPath(), artifacts + "own_picture_" + kind.name + ".png",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(game.process().Log().find("Couldn't load"), std::string::npos) << game.process().Log();
  // Balls are where chance puts them: when every line broke until the round ran out, no
  // piece was there to look at, which says nothing about the picture.
  if (!pieceIn)
    GTEST_SKIP() << kind.name << ": every line broke on a ball; no piece to look at";
  EXPECT_TRUE(shown) << kind.name << ": strip top " << Text(top) << " (want red), bottom " << Text(bottom)
                     << " (want blue)\n" << game.process().Log();
}

INSTANTIATE_TEST_SUITE_P(Kinds, XvfbPictures, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });
