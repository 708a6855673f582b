// A program killed while it shuts down (SIGTERM, then SIGKILL a moment later, a different
// moment each time) must leave default.cfg and top10.dat whole: each is either the file as it
// was before the run or the file a clean shut-down writes, never a cut one.
//
// The shut-down takes a few hundred milliseconds here (the mixer's thread, releasing the
// screens), and each file is written within a few milliseconds of it. So half the kills come
// at a random time within a clean shut-down's length, and half a few milliseconds after the
// log shows that one of the two saves is about to begin.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "game_process.h"
#include "test_env.h"
#include "test_files.h"

namespace {
using Clock = std::chrono::steady_clock;

// Polls the log much faster than GameProcess::WaitForLog, to catch the moment a save starts.
bool LogShowsSoon(GameProcess& game, const std::string& text, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (game.Log().find(text) != std::string::npos) return true;
    SleepSeconds(0.0002);
  }
  return false;
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size())
    s.replace(p, from.size(), to);
  return s;
}

TEST(KillDuringShutdown, SavedFilesAreOldOrNewNeverCut) {
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string cfgPath = dir.path() + "data/default.cfg";
  const std::string top10Path = dir.path() + "data/user/top10.dat";
  const std::string logPath = dir.path() + "log.txt";

  // Files a clean shut-down rewrites: a setting spaced oddly and the tables with LF line
  // ends both come back in normal form, so the old and the new file differ.
  {
    GameProcess first(dir.path(), OffscreenEnv());
    ASSERT_TRUE(first.WaitForLog("Begin program loop...")) << first.Log();
    first.Signal(SIGTERM);
    ASSERT_EQ(first.Wait(), 0);
  }
  const std::string cfgBefore =
      Replaced(ReadFile(cfgPath), "genWindowWidth 640", "genWindowWidth      640");
  const std::string top10Before = Replaced(ReadFile(top10Path), "\r\n", "\n");
  ASSERT_NE(cfgBefore, ReadFile(cfgPath));
  ASSERT_FALSE(top10Before.empty());

  // The log of the run before would tell the wait that the program is up already.
  auto prepare = [&] {
    WriteFile(cfgPath, cfgBefore);
    WriteFile(top10Path, top10Before);
    std::remove(logPath.c_str());
  };
  prepare();
  double shutdownSeconds = 0;
  {
    GameProcess clean(dir.path(), OffscreenEnv());
    ASSERT_TRUE(clean.WaitForLog("Begin program loop...")) << clean.Log();
    const auto start = Clock::now();
    clean.Signal(SIGTERM);
    ASSERT_EQ(clean.Wait(), 0);
    shutdownSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  const std::string cfgAfter = ReadFile(cfgPath);
  const std::string top10After = ReadFile(top10Path);
  ASSERT_NE(cfgAfter, cfgBefore);
  ASSERT_NE(top10After, top10Before);

  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> anyTime(0, shutdownSeconds), soon(0, 0.006);
  const char* const saveStarts[] = {"Terminate GENApplication...", "Begin save settings strings"};
  int killedInShutdown = 0, top10New = 0, cfgNew = 0, between = 0;
  constexpr int kRuns = 60;
  for (int run = 0; run < kRuns; ++run) {
    prepare();
    GameProcess game(dir.path(), OffscreenEnv());
    ASSERT_TRUE(game.WaitForLog("Begin program loop...")) << game.Log();
    game.Signal(SIGTERM);
    if (run % 2 == 0 || !LogShowsSoon(game, saveStarts[run / 2 % 2], shutdownSeconds + 1))
      SleepSeconds(anyTime(rng));
    else
      SleepSeconds(soon(rng));
    game.Signal(SIGKILL);
    const int status = game.Wait();
    const bool shuttingDown = game.Log().find(saveStarts[0]) != std::string::npos;
    killedInShutdown += status == 128 + SIGKILL && shuttingDown;

    const std::string cfg = ReadFile(cfgPath), top10 = ReadFile(top10Path);
    ASSERT_TRUE(cfg == cfgBefore || cfg == cfgAfter)
        << "run " << run << ": default.cfg cut to " << cfg.size() << " bytes";
    ASSERT_TRUE(top10 == top10Before || top10 == top10After)
        << "run " << run << ": top10.dat cut to " << top10.size() << " bytes";
    top10New += top10 == top10After;
    cfgNew += cfg == cfgAfter;
    between += top10 == top10After && cfg == cfgBefore;
  }
  std::printf(
      "%d of %d runs killed during shut-down; new top10.dat %d, new default.cfg %d, killed "
      "between the two saves %d (clean shut-down %.0f ms)\n",
      killedInShutdown, kRuns, top10New, cfgNew, between, shutdownSeconds * 1000);
  // The kills must have caught the program inside its shut-down, some between its saves.
  EXPECT_GE(killedInShutdown, kRuns / 4);
  EXPECT_GT(between, 0);
}
}  // namespace
