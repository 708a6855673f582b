// How frames reach the window under Xvfb's software GL: as shared-memory images when the
// server shares memory, by the usual buffer swap when it does not. Either way the screens look
// the same, and play goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_screens.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
struct TServer {
  const char* name;
  std::vector<std::string> serverArgs;
  bool images;  // frames go as shared-memory images
};

class XvfbFrames : public ::testing::TestWithParam<TServer> {};

void PrintTo(const TServer& s, std::ostream* os) { *os << s.name; }

TEST_P(XvfbFrames, TheScreensLookTheSameWhicheverWayFramesGo) {
  const TServer& server = GetParam();
  TempDir dir;
  CopyGameTo(dir.path());
  XvfbSetup setup;
  setup.serverArgs = server.serverArgs;
  XvfbGame game(dir.path(), {}, setup);
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot shot;
  game.MoveTo(600, 420);
  ASSERT_TRUE(game.ShowsScreen(kMainMenu, shot));
  ASSERT_TRUE(game.ClickUntil(kMenuX, kNewGameY, kMainMenu, kDifficulty, shot))
      << Describe(shot, kDifficulty);
  game.Click(kMenuX, kNormalY);
  EXPECT_TRUE(game.ShowsScreen(kPlaying, shot, 60));
  const std::string log = game.process().Log();
  EXPECT_EQ(log.find("Software GL on X: frames shown as shared-memory images\r\n") !=
                std::string::npos,
            server.images)
      << log;
}

INSTANTIATE_TEST_SUITE_P(Servers, XvfbFrames,
                         ::testing::Values(TServer{"SharedMemory", {}, true},
                                           TServer{"NoSharedMemory", {"-extension", "MIT-SHM"},
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
