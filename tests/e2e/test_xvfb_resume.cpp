// A game in progress survives the window manager's close, played as a player would: the real
// program under Xvfb with openbox, NEW GAME on EASY, one strip cut off along a side wall, the
// window closed with Alt+F4, and a second start on the same folder continued from the main
// menu with Down and Return. The continued game must show the same strip with the same picture
// in it, and the panel the same points, round and lives.
//
// The pictures are the player's own: four bright ones, each its own pair of colours, so a
// revealed strip can never pass for the dark field, and the game's shuffle decides which one
// the round plays: a continued game that picked its picture afresh would mostly show another.
// Both screenshots are kept under <build>/test-artifacts/resume/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "field_strips.h"
#include "game_screens.h"
#include "picture_files.h"
#include "saved_game.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
constexpr float kEasyY = 15.25f;  // EASY on the difficulty screen: four slow balls, five lives
// The pointer rests right of the field and below it: on no menu item, and with the game's
// cursor off the strips.
constexpr int kParkX = 625, kParkY = 470;

// Top half and bottom half of each picture; all far brighter than the field.
struct TPicture {
  const char* file;
  TRgb top, bottom;
};
constexpr TPicture kPictures[] = {
    {"embers.png", {235, 60, 50}, {240, 220, 60}},
    {"meadow.png", {60, 210, 80}, {70, 215, 225}},
    {"orchid.png", {225, 80, 215}, {120, 150, 250}},
    {"dunes.png", {250, 160, 50}, {225, 225, 225}},
};


// The panel's values: points, round and lives (with its heart), one row every 72 pixels.
struct TPanelValue {
  const char* name;
  TRect r;
};
constexpr TPanelValue kPanelValues[] = {
    {"points", kPoints}, {"round", {40, 127, 80, 18}}, {"lives", {40, 199, 80, 18}}};

// Which picture the strip shows at full strength, its top and its bottom colour alike; -1 for
// none, or for a picture still fading in.
int PictureIn(const TShot& shot, const TSide& s) {
  const TRgb top = StripColour(shot, s, 30), bottom = StripColour(shot, s, -30);
  for (int i = 0; i < 4; ++i)
    if (Distance(top, kPictures[i].top) < 30 && Distance(bottom, kPictures[i].bottom) < 30)
      return i;
  return -1;
}
// The picture covers the strip; a ball or the sparks of a broken line only a speck of it.
bool Revealed(const TShot& shot, const TSide& s) { return shot.Lit(Strip(s), 60) > 0.95; }

void Keep(XvfbGame& game, const std::string& name) {
  std::filesystem::copy_file(game.shotPath(), ArtifactDir("resume") + name,
                             std::filesystem::copy_options::overwrite_existing);
}

using Clock = std::chrono::steady_clock;
bool Before(Clock::time_point deadline) { return Clock::now() < deadline; }

// Waits for a moment with no ball near either strip's line, then draws that line. The side
// drawn, or nullptr when no moment came.
const TSide* DrawStripLine(XvfbGame& game, TShot& shot) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Before(deadline)) {
    if (!game.Capture(shot)) continue;
    for (const TSide& s : kSides) {
      if (BallNear(shot, s) || Revealed(shot, s)) continue;
      game.Click(s.lineX, 0, 1);
      game.MoveTo(kParkX, kParkY);
      return &s;
    }
    SleepSeconds(0.1);
  }
  return nullptr;
}

// The strip once it shows a picture at full strength and the points have counted up to what
// it brought: two screenshots in a row alike there.
bool WaitForSettledStrip(XvfbGame& game, const TSide& s, TShot& shot) {
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  TShot last;
  while (Before(deadline)) {
    if (!game.Capture(shot)) continue;
    const bool settled = !last.empty() && PictureIn(shot, s) >= 0 && Revealed(shot, s) &&
                         shot.Changed(last, Strip(s)) == 0 && shot.Changed(last, kPoints) == 0;
    if (settled) return true;
    last = shot;
    SleepSeconds(0.3);
  }
  return false;
}

}  // namespace

TEST(XvfbResume, ClosedByTheWindowManagerAndContinuedWithTheKeys) {
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string pics = dir.path() + "pics/";
  std::filesystem::create_directories(pics);
  for (const TPicture& p : kPictures) {
    const TPattern halves = [p](uint32_t, uint32_t y) { return y < 176 ? p.top : p.bottom; };
    const TBytes png = PngFile(280, 352, halves, 2, 8);
    WriteFile(pics + p.file, std::string(png.begin(), png.end()));
  }
  const std::string resume = dir.path() + "data/user/resume.dat";
  const XvfbSetup setup{.windowManager = true, .args = {pics}, .serverArgs = {}};

  TShot field, before;
  const TSide* side = nullptr;
  int picture = -1;
  {
    XvfbGame game(dir.path(), {}, setup);
    ASSERT_TRUE(game.Start()) << game.StartFailure();
    TShot shot;
    game.MoveTo(kParkX, kParkY);
    ASSERT_TRUE(game.ShowsScreen(kMainMenu, shot, 40));
    ASSERT_TRUE(game.ClickUntil(kMenuX, kNewGameY, kMainMenu, kDifficulty, shot))
        << Describe(shot, kDifficulty);
    ASSERT_TRUE(game.ClickUntil(kMenuX, kEasyY, kDifficulty, kCountdown, shot))
        << Describe(shot, kCountdown);
    game.MoveTo(kParkX, kParkY);
    ASSERT_TRUE(game.ShowsScreen(kPlaying, shot, 60));
    // The balls leave the centre fast and slow down to cruise within a few seconds.
    SleepSeconds(4);

    // A line a ball breaks costs a life; three tries leave at least two, whose number does
    // not blink.
    for (int attempt = 0; attempt < 3 && !side; ++attempt) {
      const TSide* drawn = DrawStripLine(game, field);
      ASSERT_NE(drawn, nullptr) << "a ball stayed near both strips for a minute";
      if (WaitForSettledStrip(game, *drawn, before)) side = drawn;
    }
    ASSERT_NE(side, nullptr) << "three lines broke; the last screenshot is " << game.shotPath();
    Keep(game, "xvfb_before_close.png");
    picture = PictureIn(before, *side);
    ASSERT_GE(picture, 0) << side->name << " strip shows " << Text(StripColour(before, *side, 30))
                          << " above and " << Text(StripColour(before, *side, -30))
                          << " below: none of the pictures";
    // Where the strip now shows the picture, the field was dark before its line.
    EXPECT_LT(field.Lit(Strip(*side), 60), 0.02) << "the field was not dark there";
    for (const TPanelValue& v : kPanelValues)
      ASSERT_GT(before.Lit(v.r, 150), 0.02) << "no " << v.name << " on the panel";

    // Openbox closes the focused window on Alt+F4 by asking it to close, as a player does.
    game.Run("xdotool windowfocus --sync " + game.window());
    game.Key("alt+F4");
    ASSERT_EQ(game.process().Wait(60), 0) << game.process().Log();
    const std::string log = game.process().Log();
    ExpectNormalFirstRunLog(log);
    EXPECT_EQ(log.find("could not be saved"), std::string::npos) << log;
    ASSERT_TRUE(FileExists(resume)) << log;
  }
  std::string why;
  TSavedGame closed;
  ASSERT_TRUE(ParseSavedGame(ReadFile(resume), closed, why)) << why;

  XvfbGame game(dir.path(), {}, setup);
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot after;
  // Keys alone from here on, the pointer resting away from the items.
  game.MoveTo(kParkX, kParkY);
  ASSERT_TRUE(game.ShowsScreen(kMainMenuWithContinue, after, 40));
  game.Key("Down");
  ASSERT_TRUE(game.ShowsScreen(kContinueHighlighted, after, 20));
  game.Key("Return");
  const auto continued = Clock::now();
  ASSERT_TRUE(game.ShowsScreen(kCountdown, after, 30));
  ASSERT_TRUE(game.ShowsScreen(kPlaying, after, 30));
  // A moment into play, as a player would look, past the countdown's last fade.
  SleepSeconds(1);
  ASSERT_TRUE(game.Capture(after));
  Keep(game, "xvfb_continued.png");
  const std::string kept = " (see xvfb_before_close.png and xvfb_continued.png)";

  // The same strip with the same picture, pixel for pixel: no ball can be in a cut-off piece.
  EXPECT_TRUE(Revealed(after, *side)) << side->name << " strip not revealed" << kept;
  EXPECT_EQ(PictureIn(after, *side), picture)
      << "before: " << kPictures[picture].file << "; now " << Text(StripColour(after, *side, 30))
      << " above and " << Text(StripColour(after, *side, -30)) << " below" << kept;
  const TRect strip = Strip(*side);
  EXPECT_LT(after.Changed(before, strip), strip.w * strip.h / 100)
      << side->name << " strip" << kept;
  // The other side's strip was never cut off and is still dark field.
  const TSide& other = side == &kSides[0] ? kSides[1] : kSides[0];
  EXPECT_FALSE(Revealed(after, other)) << other.name << " strip revealed" << kept;
  for (const TPanelValue& v : kPanelValues)
    EXPECT_LE(after.Changed(before, v.r), 2) << "the panel's " << v.name << " changed" << kept;
  // The file was read as written, not set aside.
  EXPECT_FALSE(FileExists(resume + ".bad")) << game.process().Log();

  // Closed again, the continued game is kept again: the same game with its clock run on.
  game.Run("xdotool windowfocus --sync " + game.window());
  game.Key("alt+F4");
  ASSERT_EQ(game.process().Wait(60), 0) << game.process().Log();
  const double played = std::chrono::duration<double>(Clock::now() - continued).count();
  TSavedGame again;
  ASSERT_TRUE(ParseSavedGame(ReadFile(resume), again, why)) << why;
  EXPECT_EQ(again.difficulty, closed.difficulty);
  EXPECT_EQ(again.roundNo, closed.roundNo);
  EXPECT_EQ(again.lives, closed.lives);
  EXPECT_EQ(again.score, closed.score);
  EXPECT_EQ(again.picture, closed.picture);
  ASSERT_EQ(again.walls.size(), closed.walls.size());
  ASSERT_EQ(again.pieces.size(), closed.pieces.size());
  for (size_t i = 0; i < closed.pieces.size(); ++i) {
    const TSavedPiece &a = again.pieces[i], &c = closed.pieces[i];
    EXPECT_TRUE(a.left == c.left && a.top == c.top && a.right == c.right &&
                a.bottom == c.bottom && a.pictureShown == c.pictureShown)
        << "piece " << i;
  }
  // Ticks of 1/10000 s: the clock went on from where it stood, never faster than real time.
  EXPECT_LT(again.timeLeft, closed.timeLeft);
  EXPECT_GT(again.timeLeft, closed.timeLeft - static_cast<int64_t>(played * 10000));
}
