// The real program under Xvfb played with the keyboard alone: the menus by Down and Return,
// then in play the arrows move the cursor, Z starts a vertical line and X a horizontal one.
// Success is what a player sees: both kinds of wall on a screenshot of the field.
#include <gtest/gtest.h>

#include <string>

#include "game_screens.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
// The field in the 640 x 480 frame (world x -25..45, y 44..-44) and the walls' brightness:
// a wall is a bright cyan line, the field's background and grid stay far darker.
constexpr TRect kField{160, 29, 448, 422};
constexpr int kWallLuma = 120;
constexpr int kInset = 6;  // the borders are walls too

bool BrightAt(const TShot& s, int x, int y) { return s.At(x, y) > kWallLuma; }

// A column lit over nearly the whole height of the field: a vertical wall from border to border.
bool HasVerticalWall(const TShot& s) {
  for (int x = kField.x + kInset; x < kField.x + kField.w - kInset; ++x) {
    int lit = 0;
    for (int y = kField.y + kInset; y < kField.y + kField.h - kInset; ++y) lit += BrightAt(s, x, y);
    if (lit > (kField.h - 2 * kInset) * 9 / 10) return true;
  }
  return false;
}

// A row with an unbroken lit run longer than any text or ball: a horizontal wall.
bool HasHorizontalWall(const TShot& s) {
  for (int y = kField.y + kInset; y < kField.y + kField.h - kInset; ++y) {
    int run = 0;
    for (int x = kField.x + kInset; x < kField.x + kField.w - kInset; ++x) {
      run = BrightAt(s, x, y) ? run + 1 : 0;
      if (run > 140) return true;
    }
  }
  return false;
}

// Holds an xdotool key for `seconds`.
void Hold(XvfbGame& game, const std::string& key, double seconds) {
  game.Run("xdotool keydown " + key);
  SleepSeconds(seconds);
  game.Run("xdotool keyup " + key);
}
}  // namespace

TEST(XvfbKeys, FromLaunchToBothKindsOfWallWithKeysAlone) {
  TempDir dir;
  CopyGameTo(dir.path());
  XvfbGame game(dir.path());
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot shot;
  ASSERT_TRUE(game.ShowsScreen(kMainMenu, shot, 40));
  game.Key("Down");  // NEW GAME
  game.Key("Return");
  ASSERT_TRUE(game.ShowsScreen(kDifficulty, shot, 40));
  game.Key("Down");  // EASY
  game.Key("Return");
  ASSERT_TRUE(game.ShowsScreen(kPlaying, shot, 60));

  // Into the field's left part, then each try a little further right: a line that a ball
  // breaks is simply tried again elsewhere.
  Hold(game, "Left", 2.0);
  bool vertical = false;
  for (int attempt = 0; attempt < 8 && !vertical; ++attempt) {
    Hold(game, "Right", 0.25);
    game.Key("z");
    SleepSeconds(4);
    ASSERT_TRUE(game.Capture(shot));
    vertical = HasVerticalWall(shot);
  }
  ASSERT_TRUE(vertical) << "no vertical wall on " << game.shotPath();

  Hold(game, "Up", 1.0);
  bool horizontal = false;
  for (int attempt = 0; attempt < 8 && !horizontal; ++attempt) {
    Hold(game, "Down", 0.2);
    game.Key("x");
    SleepSeconds(4);
    ASSERT_TRUE(game.Capture(shot));
    horizontal = HasHorizontalWall(shot);
  }
  EXPECT_TRUE(horizontal) << "no horizontal wall on " << game.shotPath();
  EXPECT_TRUE(HasVerticalWall(shot));
  // Kept for a look after the run.
  const std::string kept = std::string(VORTIQ_GAME_DIR) + "/../test-artifacts/";
  game.Run("mkdir -p " + kept + " && cp " + game.shotPath() + " " + kept + "xvfb_keys_walls.png");
}
