// The window's pixel format: a configured depth or colour the driver cannot give falls back
// to the nearest one it can, and only a display without any GL ends the start with banner 9.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>

#include "game_process.h"
#include "test_env.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
// Replaces the value after `key` in the copied game's settings, so it must run before the game
// starts. The leading newline ties the key to a line's start, so an absent key, or one on the very
// first line, changes nothing. The match stops before a carriage return, which keeps the line
// ending.
void Configure(const std::string& dir, const std::string& key, const std::string& value) {
  const std::string path = dir + "data/default.cfg";
  WriteFile(path, std::regex_replace(ReadFile(path), std::regex("\n" + key + " [^\r\n]*"),
                                     "\n" + key + " " + value));
}

// Text rather than numbers, because both values are pasted into the settings file and the test's
// name.
struct Request {
  const char* depth;
  const char* bits;
};
void PrintTo(const Request& r, std::ostream* os) {
  *os << "cgZDepth " << r.depth << ", cgBitsPerPixel " << r.bits;
}

class PixelFormat : public ::testing::TestWithParam<Request> {};
}  // namespace

TEST_P(PixelFormat, UnavailableSizesGetTheNearestFormat) {
  TempDir dir;
  CopyGameTo(dir.path());
  Configure(dir.path(), "cgZDepth", GetParam().depth);
  Configure(dir.path(), "cgBitsPerPixel", GetParam().bits);
  XvfbGame game(dir.path());
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  game.process().Signal(SIGTERM);
  EXPECT_EQ(game.process().Wait(60), 0);
  ExpectNormalFirstRunLog(game.process().Log());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PixelFormat,
                         ::testing::Values(Request{"33", "32"}, Request{"64", "32"},
                                           Request{"255", "16"}, Request{"0", "8"}),
                         [](const ::testing::TestParamInfo<Request>& info) {
                           // gtest accepts no spaces or punctuation here: {"33", "32"} becomes
                           // depth33colour32.
                           return std::string("depth") + info.param.depth + "colour" +
                                  info.param.bits;
                         });

TEST(PixelFormatWithoutGL, OnlyBanner9AndTheMessageBox) {
  TempDir dir;
  CopyGameTo(dir.path());
  // With GLX turned off the server still shows windows, so the message box can appear though GL
  // cannot start.
  XvfbServer x("1280x1024x24", false, {"-extension", "GLX"});
  ASSERT_TRUE(x.ok());
  GameProcess game(dir.path(), XDisplayEnv(x.display()));
  ASSERT_TRUE(game.WaitForLog("comment: terminating..", 60)) << game.Log();
  // The message box waits for its OK. Its title is a UTF-8 name, which xwininfo lists.
  std::string box;
  // Up to 200 looks with 0.1 s between them: at least 20 s before giving up.
  for (int i = 0; i < 200 && box.empty(); ++i) {
    std::smatch m;
    const std::string tree = RunWithDisplay(x.display(), "xwininfo -root -tree");
    if (std::regex_search(tree, m, std::regex("(0x[0-9a-f]+) \"Error\"")))
      box = m[1];
    else
      SleepSeconds(0.1);
  }
  ASSERT_FALSE(box.empty()) << "no message box\n" << game.Log();
  // xdotool sends the key to the focused window, so the box needs the focus first.
  RunWithDisplay(x.display(), "xdotool windowfocus " + box);
  RunWithDisplay(x.display(), "xdotool key Return");
  EXPECT_EQ(game.Wait(60), 0);
  const std::string log = game.Log();
  const std::string banner9 =
      "ERROR: code = 9 comment: GL init critical error, application terminate";
  const size_t at = log.find(banner9);
  ASSERT_NE(at, std::string::npos) << log;
  // Searching from one past the first match finds a second banner, if there is one.
  EXPECT_EQ(log.find(banner9, at + 1), std::string::npos) << log;
  EXPECT_NE(log.find("ERROR: code = 7 comment: terminating..", at), std::string::npos) << log;
  // The search is case-sensitive, so banner 9's own "application terminate" does not match.
  EXPECT_EQ(log.find("Application terminate"), std::string::npos) << log;
  EXPECT_EQ(log.find("Begin program loop..."), std::string::npos) << log;
}
