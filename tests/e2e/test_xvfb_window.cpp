// The real program's window under Xvfb with a window manager, driven by xdotool as a player
// would: the window resized to several sizes and maximised, and full screen switched with
// F11 and Alt+Enter. At every size the scene must be the 640 x 480 screen scaled into the
// largest 4:3 rectangle, centred, with black bars, and real clicks at the scaled positions
// must work the menus and draw lines where they land. Every shot is taken as the player sees
// it and kept under <build>/test-artifacts/xvfb-window/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "game_screens.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {

void Keep(XvfbGame& game, const std::string& name) {
  std::filesystem::copy_file(game.shotPath(), ArtifactDir("xvfb-window") + name + ".png",
                             std::filesystem::copy_options::overwrite_existing);
}


// Waits until X reports the window at w x h (0: any size other than 640 x 480).
bool WaitForWindowSize(XvfbGame& game, int w, int h, int& gotW, int& gotH) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    if (game.WindowSize(gotW, gotH) &&
        (w > 0 ? gotW == w && gotH == h : gotW != 640 || gotH != 480))
      return true;
    SleepSeconds(0.1);
  }
  return false;
}

std::string Missed(const TShot& shot, const TLook& look) {
  return shot.empty() ? std::string("no screenshot") : Describe(shot, look);
}

// The bars around the view: nothing of the scene may show there.
void ExpectBlackBars(const TShot& raw, const TRect& view, const std::string& size) {
  const TRect bars[] = {{0, 0, view.x, raw.height()},
                        {view.x + view.w, 0, raw.width() - view.x - view.w, raw.height()},
                        {0, 0, raw.width(), view.y},
                        {0, view.y + view.h, raw.width(), raw.height() - view.y - view.h}};
  for (const TRect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) {
      EXPECT_EQ(raw.Lit(bar, 12), 0) << size << ": bar " << bar.x << "," << bar.y << " " << bar.w
                                     << "x" << bar.h << " is not black";
    }
  }
}

// Reference frames of the main menu and of play, taken at 640 x 480.
struct TReference {
  TShot menu, play;
  int scaledWalls = 0;  // lines that stood as walls where they were clicked, above 640 x 480
};

// Block means 32 x 24 (20 x 20 pixels of the 640 x 480 frame each): stars twinkle, balls and
// the cursor move, the clock runs, but the screen as a whole must be the same.
constexpr double kMenuTolerance = 6, kPlayTolerance = 8;

// At the window's current size: the main menu, a NORMAL game started with clicks, a line
// drawn where the click lands, then back to the main menu through the pause menu.
void PlayAtThisSize(XvfbGame& game, TReference& ref, const std::string& size) {
  SCOPED_TRACE(size);
  TShot shot;
  auto expect = [&](const TLook& look) {
    const bool seen = game.WaitForScreen(look, shot, 40);
    EXPECT_TRUE(seen) << Missed(shot, look);
    if (!seen) Keep(game, size + "_missed_" + look.name);
    return seen;
  };
  game.MoveTo(600, 420);  // away from every item, so no highlight differs from the reference
  ASSERT_TRUE(expect(kMainMenu));
  if (ref.menu.empty()) ref.menu = shot;
  Keep(game, size + "_menu");
  const double menuDiff = BlockDifference(shot, ref.menu, 32, 24);
  EXPECT_LT(menuDiff, kMenuTolerance);
  ExpectBlackBars(game.rawShot(), game.view(), size);

  ASSERT_TRUE(game.ClickUntil(kMenuX, kNewGameY, kMainMenu, kDifficulty, shot))
      << Missed(shot, kDifficulty);
  // EASY: most lines stand before a ball finds them.
  ASSERT_TRUE(game.ClickUntil(kMenuX, kNewGameY, kDifficulty, kCountdown, shot))
      << Missed(shot, kCountdown);
  ASSERT_TRUE(expect(kPlaying));
  if (ref.play.empty()) ref.play = shot;
  Keep(game, size + "_play");
  const double playDiff = BlockDifference(shot, ref.play, 32, 24);
  EXPECT_LT(playDiff, kPlayTolerance);
  std::printf("%s: the menu differs from 640 x 480 by %.2f, play by %.2f\n", size.c_str(),
              menuDiff, playDiff);

  // A vertical line grows where the click lands and stands as a wall, unless a ball breaks
  // it first. A line broken at once leaves nothing to see, so up to four columns are tried,
  // and the walk as a whole must show walls where they were clicked.
  for (float x : {-5.0f, 15.0f, -20.0f, 30.0f}) {
    game.Click(x, 0, 1);
    const TLook wall{"vertical line",
                     {},
                     {kPanelHeader, {"line or wall", {PixelX(x) - 1, 60, 3, 360}, 90, 0.25, 1}}};
    if (game.WaitForScreen(wall, shot, 8)) {
      Keep(game, size + "_line");
      if (game.view().w != 640) ++ref.scaledWalls;
      break;
    }
  }

  game.Key("p");
  ASSERT_TRUE(expect(kPauseMenu));
  ASSERT_TRUE(game.ClickUntil(kPauseBackX, kPauseBackY, kPauseMenu, kBackQuestion, shot))
      << Missed(shot, kBackQuestion);
  ASSERT_TRUE(game.ClickUntil(kPauseYesX, kPauseYesY, kBackQuestion, kMainMenu, shot))
      << Missed(shot, kMainMenu);
}

void ExitFromMainMenu(XvfbGame& game) {
  TShot shot;
  game.MoveTo(600, 420);
  ASSERT_TRUE(game.WaitForScreen(kMainMenu, shot, 40)) << Missed(shot, kMainMenu);
  ASSERT_TRUE(game.ClickUntil(kMenuX, kExitY, kMainMenu, kExitQuestion, shot))
      << Missed(shot, kExitQuestion);
  game.Click(kMenuX, kYesY);
  ASSERT_EQ(game.process().Wait(60), 0) << game.process().Log();
}

void ExpectStored(const std::string& cfg, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    EXPECT_NE(cfg.find("\r\n" + line + "\r\n"), std::string::npos) << line << " not in\n" << cfg;
}

}  // namespace

// One game walks four sizes (and finds no smaller size than 320 x 240) and exits; a second
// start opens the window maximised, as the stored keys say, and keeps the normal size it had
// for when it is restored.
TEST(XvfbWindow, EverySizeShowsTheScreenScaledAndPlays) {
  TempDir dir;
  CopyGameTo(dir.path());
  TReference ref;
  {
    XvfbGame game(dir.path(), {}, {"1920x1200x24", true, {}, {}});
    ASSERT_TRUE(game.Start()) << game.StartFailure();
    const struct {
      int w, h;
    } sizes[] = {{640, 480}, {1280, 960}, {1600, 900}, {800, 800}};
    for (const auto& s : sizes) {
      const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
      int w = 0, h = 0;
      game.Run("xdotool windowsize " + game.window() + " " + std::to_string(s.w) + " " +
               std::to_string(s.h));
      ASSERT_TRUE(WaitForWindowSize(game, s.w, s.h, w, h)) << size << ": window at " << w << "x" << h;
      game.SetView(Letterbox(w, h));
      PlayAtThisSize(game, ref, size);
      if (HasFatalFailure()) return;
    }
    // Smaller than 320 x 240 it does not get.
    int w = 0, h = 0;
    game.Run("xdotool windowsize " + game.window() + " 200 100");
    EXPECT_TRUE(WaitForWindowSize(game, 320, 240, w, h)) << "window at " << w << "x" << h;
    game.Run("xdotool windowsize " + game.window() + " 800 800");
    ASSERT_TRUE(WaitForWindowSize(game, 800, 800, w, h)) << "window at " << w << "x" << h;
    ExitFromMainMenu(game);
    if (HasFatalFailure()) return;
  }
  const std::string cfgPath = dir.path() + "data/default.cfg";
  std::string cfg = ReadFile(cfgPath);
  ExpectStored(cfg, {"genFullScreen 0", "genLastWindowWidth 800", "genLastWindowHeight 800",
                     "genLastWindowMaximised 0"});

  const size_t at = cfg.find("genLastWindowMaximised 0");
  ASSERT_NE(at, std::string::npos);
  cfg.replace(at, 24, "genLastWindowMaximised 1");
  WriteFile(cfgPath, cfg);
  {
    XvfbGame game(dir.path(), {}, {"1920x1200x24", true, {}, {}});
    ASSERT_TRUE(game.Start()) << game.StartFailure();
    int w = 0, h = 0;
    ASSERT_TRUE(WaitForWindowSize(game, 0, 0, w, h));
    EXPECT_GE(w, 1900) << "maximised to " << w << "x" << h;
    EXPECT_GE(h, 1100) << "maximised to " << w << "x" << h;
    game.SetView(Letterbox(w, h));
    PlayAtThisSize(game, ref, "maximised");
    if (HasFatalFailure()) return;
    ExitFromMainMenu(game);
    if (HasFatalFailure()) return;
  }
  ExpectStored(ReadFile(cfgPath), {"genLastWindowWidth 800", "genLastWindowHeight 800",
                                   "genLastWindowMaximised 1"});
  EXPECT_GE(ref.scaledWalls, 2) << "lines broken before they stood at all but one size";
}

// Full screen is the desktop as it is: the display mode stays, the scene is 1440 x 1080 in the
// middle of 1920 x 1080. F11 and Alt+Enter switch to the window and back; the last choice is
// what the next start gets.
TEST(XvfbWindow, FullScreenKeepsTheDisplayModeAndSwitchesBothWays) {
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string cfgPath = dir.path() + "data/default.cfg";
  std::string cfg = ReadFile(cfgPath);
  const size_t at = cfg.find("genFullScreen 0");
  ASSERT_NE(at, std::string::npos);
  cfg.replace(at, 15, "genFullScreen 1");
  WriteFile(cfgPath, cfg);

  XvfbGame game(dir.path(), {}, {"1920x1080x24", true, {}, {}});
  const std::string modeBefore = game.Run("xrandr --current");
  ASSERT_NE(modeBefore.find("current 1920 x 1080"), std::string::npos) << modeBefore;
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot shot;
  int w = 0, h = 0;
  // The window at w x h showing the main menu in view, black bars around it, and the
  // display's mode as it was.
  auto expectMenuAt = [&](const std::string& name, int wantW, int wantH, const TRect& view) {
    ASSERT_TRUE(WaitForWindowSize(game, wantW, wantH, w, h)) << name << ": " << w << "x" << h;
    game.SetView(view);
    game.MoveTo(600, 420);
    ASSERT_TRUE(game.WaitForScreen(kMainMenu, shot, 40)) << name << ": " << Missed(shot, kMainMenu);
    Keep(game, name);
    ExpectBlackBars(game.rawShot(), game.view(), name);
    EXPECT_EQ(game.Run("xrandr --current"), modeBefore) << name << ": the display mode changed";
  };
  auto expectFullScreen = [&](const std::string& name) {
    expectMenuAt(name, 1920, 1080, {240, 0, 1440, 1080});
  };
  auto expectWindow = [&](const std::string& name) { expectMenuAt(name, 640, 480, {0, 0, 640, 480}); };

  expectFullScreen("fullscreen_at_start");
  if (HasFatalFailure()) return;
  EXPECT_NE(game.process().Log().find("Full screen on the desktop: 1920 x 1080\r\n"),
            std::string::npos)
      << game.process().Log();
  // The keys go to the window that has the focus; the window manager may have moved it while
  // the window changed.
  auto key = [&](const std::string& name) {
    game.Run("xdotool windowfocus --sync " + game.window());
    game.Key(name);
  };
  key("F11");
  expectWindow("window_after_F11");
  if (HasFatalFailure()) return;
  key("alt+Return");
  expectFullScreen("fullscreen_after_alt_return");
  if (HasFatalFailure()) return;
  key("F11");
  expectWindow("window_again");
  if (HasFatalFailure()) return;

  ExitFromMainMenu(game);
  if (HasFatalFailure()) return;
  EXPECT_EQ(game.process().Log().find("Change Screen Resolution"), std::string::npos);
  ExpectStored(ReadFile(cfgPath), {"genFullScreen 0"});
}
