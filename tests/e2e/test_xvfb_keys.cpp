// The real program under Xvfb played with the keyboard alone: the menus by Down and Return,
// then in play the arrows move the cursor, Z starts a vertical line and X a horizontal one.
// Success is what a player sees: both kinds of wall on a screenshot of the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_screens.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
// The field in the 640 x 480 frame (world x -25..45, y 44..-44). A wall is a thin bright
// line with the dark field on at least one side (the other may be a revealed picture), so a
// long unbroken run of such pixels is a wall where no ball, text or picture makes one.
constexpr TRect kField{160, 29, 448, 422};
constexpr int kInset = 6;  // the borders are walls too
constexpr int kMinRun = 140;

bool WallPixel(const TShot& s, int x, int y, int dx, int dy) {
  const int side = std::min(s.At(x - 4 * dx, y - 4 * dy), s.At(x + 4 * dx, y + 4 * dy));
  return s.At(x, y) > 120 && side < 70;
}

// A line of pixels across (dx, dy: the way across it) with a run of wall pixels along it.
bool HasWall(const TShot& s, bool vertical) {
  const int lines = vertical ? kField.w : kField.h, along = vertical ? kField.h : kField.w;
  for (int i = kInset; i < lines - kInset; ++i) {
    int run = 0;
    for (int j = kInset; j < along - kInset; ++j) {
      const int x = kField.x + (vertical ? i : j), y = kField.y + (vertical ? j : i);
      run = WallPixel(s, x, y, vertical ? 1 : 0, vertical ? 0 : 1) ? run + 1 : 0;
      if (run >= kMinRun) return true;
    }
  }
  return false;
}
bool HasVerticalWall(const TShot& s) { return HasWall(s, true); }
bool HasHorizontalWall(const TShot& s) { return HasWall(s, false); }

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
  // The pointer rests over the window where no item is, as a player's mouse lies still; from
  // here on only keys.
  game.MoveTo(600, 420);
  ASSERT_TRUE(game.ShowsScreen(kMainMenu, shot, 40));
  game.Key("Down");  // NEW GAME
  game.Key("Return");
  ASSERT_TRUE(game.ShowsScreen(kDifficulty, shot, 40));
  game.Key("Return");  // opened by a key, the screen starts on its first item, EASY
  ASSERT_TRUE(game.ShowsScreen(kPlaying, shot, 60));

  // Into the field's left part, then each try a little further right: a line that a ball
  // breaks is simply tried again elsewhere.
  Hold(game, "Left", 2.0);
  Hold(game, "Right", 0.7);
  bool vertical = false;
  for (int attempt = 0; attempt < 8 && !vertical; ++attempt) {
    Hold(game, "Right", 0.25);
    game.Key("z");
    SleepSeconds(4);
    ASSERT_TRUE(game.Capture(shot));
    vertical = HasVerticalWall(shot);
  }
  ASSERT_TRUE(vertical) << "no vertical wall on " << game.shotPath();

  Hold(game, "Right", 0.5);  // off the new wall, into the part still in play
  Hold(game, "Up", 1.0);
  bool horizontal = false;
  for (int attempt = 0; attempt < 8 && !horizontal; ++attempt) {
    Hold(game, "Down", 0.2);
    game.Key("x");
    SleepSeconds(4);
    ASSERT_TRUE(game.Capture(shot));
    horizontal = HasHorizontalWall(shot);
  }
  // Kept for a look after the run.
  game.Run("cp " + game.shotPath() + " " + ArtifactDir() + "xvfb_keys_walls.png");
  EXPECT_TRUE(horizontal) << "no horizontal wall on the kept xvfb_keys_walls.png";
  EXPECT_TRUE(HasVerticalWall(shot));
}
