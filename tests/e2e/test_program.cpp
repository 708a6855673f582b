// The real program as a player starts it: log, configuration merge, command line, second copy.
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>

#include "copy_holder.h"
#include "game_process.h"
#include "test_env.h"
#include "test_files.h"

namespace {
// Every line of `expected` appears in `log`, in this order.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const std::string& line : expected) {
    const size_t p = log.find(line, at);
    ASSERT_NE(p, std::string::npos) << "missing or out of order: " << line << "\n" << log;
    at = p + line.size();
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}
}  // namespace

TEST(Program, StartsLoopsAndShutsDownInItsFixedOrder) {
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string cfgBefore = ReadFile(dir.path() + "data/default.cfg");
  GameProcess game(dir.path(), OffscreenEnv());
  ASSERT_TRUE(game.WaitForLog("Begin program loop...")) << game.Log();
  SleepSeconds(0.5);
  game.Signal(SIGTERM);
  ASSERT_EQ(game.Wait(), 0) << game.Log();

  const std::string log = game.Log();
  ExpectInOrder(log, {"Begin trace config file: " + dir.path() + "data/default.cfg\r\n",
                      "**** Loading setting genTitle\r\n", "Loading engine settings...\r\n",
                      "Init settings...\r\n", "Register Window class...\r\n",
                      "2D render begin creating...\r\n", "Time operations init. done.\r\n",
                      "Init GENTimer. done.\r\n", "Create GENWindow...\r\n",
                      "Save user resolution: ", "Get Window context...\r\n",
                      "Create render device...\r\n",
                      "====================RENDER INFO==========================\r\n",
                      "--EXTENSIONS---------------------------------------------\r\n",
                      "\r\r\n\r====================END RENDER INFO==========================\r\n",
                      "Reshape Window...\r\n", "Creating directinput...\r\n",
                      "Creating mouse...\r\n", "Acquire mouse...\r\n",
                      "Begin program loop...\r\n", "Terminate GENApplication...\r\n",
                      "Delete GENTimer. done.\r\n", "Destroy render device...\r\n",
                      "Begin save settings strings... : "});
  for (const std::string& l : Lines(log)) EXPECT_TRUE(!l.empty() && l.back() == '\r') << l;
  EXPECT_EQ(log.find("shared-memory images"), std::string::npos);  // no X window to put them on
  // The first start creates the top-10 file; that is the only complaint.
  const size_t banner = log.find("ERROR: code = 15 comment: top10 file not found");
  EXPECT_NE(banner, std::string::npos);
  EXPECT_EQ(log.find("ERROR", banner + 10), std::string::npos) << log;
  EXPECT_TRUE(FileExists(dir.path() + "data/user/top10.dat"));

  // The shipped file comes back whole, with the four options appended after "//" lines.
  const std::string cfg = ReadFile(dir.path() + "data/default.cfg");
  ExpectConfigKept(cfgBefore, cfg);
  ExpectDefaultOptionsAppended(cfg);
}

// The command line is answered before anything starts: no log, no window, no lock taken.
TEST(Program, CommandLineAnswersWithoutStartingTheGame) {
  TempDir dir;
  CopyGameTo(dir.path());
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--help"}, 0, "Usage: vortiq-arena [PICTURE-FOLDER]", ""},
      {{"--version"}, 0, "Vortiq Arena ", ""},
      {{"--fullscreen"}, 2, "", "unknown option --fullscreen"},
  };
  for (const auto& c : cases) {
    const TProgramRun run = RunGameToEnd(dir.path(), OffscreenEnv(), c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args[0] << ": " << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args[0] << ": " << run.err;
    if (!*c.out) {
      EXPECT_EQ(run.out, "") << c.args[0];
    }
    if (!*c.err) {
      EXPECT_EQ(run.err, "") << c.args[0];
    }
  }
  EXPECT_FALSE(FileExists(dir.path() + "log.txt"));
}

TEST(Program, RunsWithoutConfigurationAndWritesNone) {
  TempDir dir;
  CopyGameTo(dir.path());
  std::remove((dir.path() + "data/default.cfg").c_str());
  GameProcess game(dir.path(), OffscreenEnv());
  ASSERT_TRUE(game.WaitForLog("Begin program loop...")) << game.Log();
  game.Signal(SIGTERM);
  ASSERT_EQ(game.Wait(), 0) << game.Log();
  EXPECT_FALSE(FileExists(dir.path() + "data/default.cfg"));
  EXPECT_NE(game.Log().find("ERROR: code = 1 comment: can't open"), std::string::npos);
}

// A copy of the last version runs: it holds only its own lock (CGE.lock) and listens only on
// its own socket. A new copy counts it as running, calls it there, and starts nothing.
TEST(Program, SecondCopyFindsACopyOfTheLastVersion) {
  TempDir dir;
  CopyGameTo(dir.path());
  TCopyHolder lastVersion(dir.path(), kLastVersionCopyName);
  ASSERT_TRUE(lastVersion.ok());
  const TProgramRun run = RunGameToEnd(dir.path(), OffscreenEnv(), {});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Vortiq Arena is already running: brought it to the front.\n");
  EXPECT_EQ(lastVersion.TakeCall(), int64_t{kBringToFrontCode});
  EXPECT_FALSE(FileExists(dir.path() + "log.txt"));
  EXPECT_TRUE(LockFree(dir.path() + kCopyName + ".lock"));
  EXPECT_FALSE(FileExists(dir.path() + kCopyName + ".sock"));
}

// Under X: the window is centred at its configured size; a second copy opens no window,
// leaves the running copy's files alone, brings its window above another one and says so. A
// copy of the last version, which knows only its own lock and socket, finds the game running
// there and brings it up the same way.
TEST(Program, UnderXCentredWindowAndSecondCopyRaisesIt) {
  XvfbServer x;
  ASSERT_TRUE(x.ok());
  TempDir dir;
  CopyGameTo(dir.path());
  const TEnvMap env = XDisplayEnv(x.display());
  GameProcess first(dir.path(), env);
  ASSERT_TRUE(first.WaitForLog("Begin program loop...")) << first.Log();
  // Xvfb's GL is llvmpipe: the frames skip its slow copy into the window.
  EXPECT_NE(first.Log().find("Software GL on X: frames shown as shared-memory images\r\n"),
            std::string::npos);
  const std::string game = RunWithDisplay(x.display(), "xdotool search --name '^Vortiq Arena$'");
  ASSERT_EQ(Lines(game).size(), 1u) << game;
  // 640 x 480, centred on the 1280 x 1024 screen.
  const std::string geometry =
      RunWithDisplay(x.display(), "xdotool getwindowgeometry " + Lines(game)[0]);
  EXPECT_NE(geometry.find("Position: 320,272"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Geometry: 640x480"), std::string::npos) << geometry;

  // Another window on top of the game.
  RunWithDisplay(x.display(), "sh -c 'xlogo -geometry 700x500+0+0 >/dev/null 2>&1 & echo $! > " + dir.path() +
                                  "xlogo.pid'");
  auto topWindow = [&] {
    // The root's children come back bottom to top.
    std::vector<std::string> ids = Lines(RunWithDisplay(
        x.display(), "xdotool search --maxdepth 1 --onlyvisible --name '^(xlogo|Vortiq Arena)$'"));
    return ids.empty() ? std::string() : ids.back();
  };
  for (int i = 0; i < 100 && topWindow() == Lines(game)[0]; ++i) SleepSeconds(0.05);
  ASSERT_NE(topWindow(), Lines(game)[0]);

  const std::string logBefore = first.Log();
  const TProgramRun second = RunGameToEnd(dir.path(), env, {}, 10);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "Vortiq Arena is already running: brought it to the front.\n");
  for (int i = 0; i < 100 && topWindow() != Lines(game)[0]; ++i) SleepSeconds(0.05);
  EXPECT_EQ(topWindow(), Lines(game)[0]);
  EXPECT_EQ(Lines(RunWithDisplay(x.display(), "xdotool search --name '^Vortiq Arena$'")).size(),
            1u);
  EXPECT_EQ(first.Log().substr(0, logBefore.size()), logBefore);  // log not truncated

  RunWithDisplay(x.display(),
                 "xdotool search --maxdepth 1 --onlyvisible --name '^xlogo$' windowraise");
  for (int i = 0; i < 100 && topWindow() == Lines(game)[0]; ++i) SleepSeconds(0.05);
  ASSERT_NE(topWindow(), Lines(game)[0]);
  const std::string lastVersion = dir.path() + kLastVersionCopyName;
  EXPECT_FALSE(LockFree(lastVersion + ".lock"));
  EXPECT_TRUE(CallCopy(lastVersion + ".sock", kBringToFrontCode));
  for (int i = 0; i < 100 && topWindow() != Lines(game)[0]; ++i) SleepSeconds(0.05);
  EXPECT_EQ(topWindow(), Lines(game)[0]);
  RunWithDisplay(x.display(), "sh -c 'kill $(cat " + dir.path() + "xlogo.pid)'");

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
}
