// The real program under Xvfb with a window manager: while its window is iconified, or fully
// covered by another window, it draws nothing (the process all but stops using the CPU), and
// once the window can be seen again its frames show the screen as before.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "game_screens.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
// Cores used on average over `seconds`. A frame of the main menu keeps more than a core busy
// under software GL; a loop that waits for events uses next to nothing.
double CoresOver(GameProcess& game, double seconds) {
  const double before = ProcessCpuSeconds(game.pid());
  SleepSeconds(seconds);
  return (ProcessCpuSeconds(game.pid()) - before) / seconds;
}
constexpr double kIdleCores = 0.15;  // generous: waiting costs about a hundredth of a core

struct TAway {
  const char* what;
  std::function<std::string(XvfbGame&)> hide;  // returns what `show` needs
  std::function<void(XvfbGame&, const std::string&)> show;
};

TEST(XvfbUnseen, NothingIsDrawnWhileIconifiedOrCoveredAndFramesComeBackRight) {
  TempDir dir;
  CopyGameTo(dir.path());
  XvfbSetup setup;
  setup.windowManager = true;
  XvfbGame game(dir.path(), {}, setup);
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot shot;
  ASSERT_TRUE(game.WaitForScreen(kMainMenu, shot)) << Describe(shot, kMainMenu);

  const TAway ways[] = {
      {"iconified",
       [](XvfbGame& g) {
         g.Run("xdotool windowminimize --sync " + g.window());
         return std::string();
       },
       [](XvfbGame& g, const std::string&) {
         g.Run("xdotool windowactivate --sync " + g.window());
       }},
      {"covered by another window",
       [](XvfbGame& g) {
         // A plain window over the whole screen, mapped before xdotool returns.
         std::istringstream pid(g.Run("xclock -geometry 1280x1024+0+0 >/dev/null 2>&1 & echo $!"));
         std::string p;
         pid >> p;
         g.Run("xdotool search --sync --class xclock >/dev/null");
         return p;
       },
       [](XvfbGame& g, const std::string& pid) { g.Run("kill " + pid); }},
  };
  for (const TAway& way : ways) {
    SCOPED_TRACE(way.what);
    const std::string undo = way.hide(game);
    SleepSeconds(1);  // the window manager and the game take the change
    EXPECT_LT(CoresOver(game.process(), 3), kIdleCores);
    EXPECT_TRUE(game.process().running());
    way.show(game, undo);
    EXPECT_TRUE(game.WaitForScreen(kMainMenu, shot)) << Describe(shot, kMainMenu);
  }
}
}  // namespace
