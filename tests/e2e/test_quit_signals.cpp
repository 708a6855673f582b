// The quit signals end the real program as the window's close button does: the normal
// shut-down runs, the player's data and the settings are saved, and the status is 0. A logout
// sends SIGHUP, a desktop's shutdown SIGTERM, a terminal's Ctrl+C SIGINT.
#include <gtest/gtest.h>
#include <signal.h>

#include "game_process.h"
#include "test_env.h"
#include "test_files.h"

namespace {
// A shell starts background jobs with SIGINT ignored, and the game keeps what it inherits;
// the test's own start must not decide whether SIGINT is tried at all.
class DefaultSignalsInherited {
 public:
  DefaultSignalsInherited() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], nullptr, &old_[i]);
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    for (int sig : kSignals) sigaction(sig, &dfl, nullptr);
  }
  ~DefaultSignalsInherited() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &old_[i], nullptr);
  }
  DefaultSignalsInherited(const DefaultSignalsInherited&) = delete;
  DefaultSignalsInherited& operator=(const DefaultSignalsInherited&) = delete;

 private:
  static constexpr int kSignals[3] = {SIGTERM, SIGHUP, SIGINT};
  struct sigaction old_[3];
};

struct TSignalCase {
  const char* name;
  int sig;
};

void PrintTo(const TSignalCase& c, std::ostream* os) { *os << c.name; }

class QuitSignal : public ::testing::TestWithParam<TSignalCase> {};

// What a clean first run leaves: the log's shut-down in order, the options appended to the
// shipped configuration, a top-10 table.
void ExpectCleanShutdown(GameProcess& game, const std::string& dir, const std::string& cfgBefore) {
  ASSERT_EQ(game.Wait(), 0) << game.Log();
  ExpectNormalFirstRunLog(game.Log());
  const std::string cfg = ReadFile(dir + "data/default.cfg");
  ExpectConfigKept(cfgBefore, cfg);
  ExpectDefaultOptionsAppended(cfg);
  EXPECT_NE(cfg.find("genLastWindowWidth"), std::string::npos) << cfg;
  EXPECT_TRUE(FileExists(dir + "data/user/top10.dat"));
}

TEST_P(QuitSignal, EndsTheGameLikeTheCloseButton) {
  DefaultSignalsInherited dfl;
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string cfgBefore = ReadFile(dir.path() + "data/default.cfg");
  GameProcess game(dir.path(), OffscreenEnv());
  ASSERT_TRUE(game.WaitForLog("Begin program loop...")) << game.Log();
  game.Signal(GetParam().sig);
  ExpectCleanShutdown(game, dir.path(), cfgBefore);
}

// More of the same signal while the game shuts down (an impatient player, a session manager
// that asks again) changes nothing: the shut-down runs to its end and saves.
TEST_P(QuitSignal, MoreSignalsDuringTheShutDownCutNoSave) {
  DefaultSignalsInherited dfl;
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string cfgBefore = ReadFile(dir.path() + "data/default.cfg");
  GameProcess game(dir.path(), OffscreenEnv());
  ASSERT_TRUE(game.WaitForLog("Begin program loop...")) << game.Log();
  game.Signal(GetParam().sig);
  ASSERT_TRUE(game.WaitForLog("Terminate GENApplication...")) << game.Log();
  for (int sent = 0; game.running() && sent < 5000; ++sent) {
    game.Signal(GetParam().sig);
    SleepSeconds(0.001);
  }
  ExpectCleanShutdown(game, dir.path(), cfgBefore);
}

INSTANTIATE_TEST_SUITE_P(Program, QuitSignal,
                         ::testing::Values(TSignalCase{"SIGTERM", SIGTERM},
                                           TSignalCase{"SIGHUP", SIGHUP},
                                           TSignalCase{"SIGINT", SIGINT}),
                         [](const ::testing::TestParamInfo<TSignalCase>& info) {
                           return TestNameOf(info.param.name);
                         });
}  // namespace
