// The real program under Xvfb with real mouse and keyboard events from xdotool: main menu,
// difficulty, the game with a few lines, the pause menu, back to the main menu, exit. Each
// step waits for the screen it expects, read from screenshots of the window, so the test
// holds on a slow, loaded machine. Afterwards the log and the configuration are checked.
#include <gtest/gtest.h>

#include <string>

#include "game_screens.h"
#include "test_files.h"
#include "xvfb_game.h"

TEST(XvfbPlaythrough, MenuGamePauseBackToMenuAndExit) {
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string cfgBefore = ReadFile(dir.path() + "data/default.cfg");
  XvfbGame game(dir.path());
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot shot;
  auto expect = [&](const TLook& look) { return game.ShowsScreen(look, shot, 40); };
  game.MoveTo(600, 420);  // away from every item, so no fade hides what the probes look for
  ASSERT_TRUE(expect(kMainMenu));

  game.Click(kMenuX, kNewGameY);
  ASSERT_TRUE(expect(kDifficulty));
  game.Click(kMenuX, kNormalY);
  ASSERT_TRUE(expect(kCountdown));
  ASSERT_TRUE(expect(kPlaying));

  // A few lines: vertical and horizontal, wherever the balls let them grow.
  game.Click(-5, 20, 1);
  SleepSeconds(2.5);
  game.Click(30, -25, 3);
  SleepSeconds(2.5);
  game.Click(20, 30, 1);
  SleepSeconds(2.5);
  ASSERT_TRUE(expect(kPlaying)) << "still in play";

  // The pause key opens the pause menu.
  game.Key("p");
  ASSERT_TRUE(expect(kPauseMenu));
  game.Click(kPauseBackX, kPauseBackY);
  ASSERT_TRUE(expect(kBackQuestion));
  game.Click(kPauseYesX, kPauseYesY);
  game.MoveTo(600, 420);
  ASSERT_TRUE(expect(kMainMenu));

  game.Click(kMenuX, kExitY);
  ASSERT_TRUE(expect(kExitQuestion));
  game.Click(kMenuX, kYesY);
  ASSERT_EQ(game.process().Wait(60), 0) << game.process().Log();

  // The normal shut-down ran: the log ends with it, the first start made the top-10 file and
  // complained only about that, and the configuration came back whole with the four options.
  ExpectNormalFirstRunLog(game.process().Log());
  EXPECT_TRUE(FileExists(dir.path() + "data/user/top10.dat"));
  const std::string cfg = ReadFile(dir.path() + "data/default.cfg");
  ExpectConfigKept(cfgBefore, cfg);
  ExpectDefaultOptionsAppended(cfg);
}
