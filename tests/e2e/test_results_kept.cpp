// A result that made the top 10 survives every way the program can end, played as a player
// plays it under Xvfb with a window manager: closed by the window manager or by SIGTERM while
// the name is typed, the X server gone while it is typed, the window destroyed from outside
// after the name, or the process killed a second after it.
//
// A short game: HARD (three lives) and horizontal lines through the field's centre, where the
// first ball of every round flies to and fro along the middle, so each line is broken and the
// lives go within seconds. The score is then below zero, so the HARD table is seeded with
// results further below, and the new one takes the first row.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>

#include "game_process.h"
#include "game_screens.h"
#include "high_scores.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
constexpr float kHardY = 6.25f;
// Right of the field's centre, on its middle line.
constexpr float kMiddleX = 20, kMiddleY = 0;

// The end-of-game panel asking for a name; it appears once the panel has faded in.
inline const TLook kNamePrompt{
    "name prompt",
    {},
    {kPanelHeader,
     kFieldHidden,
     {"PLEASE, ENTER YOUR NAME line", {236, 92, 200, 8}, 90, kText, 1}}};

std::string SeededScores() {
  ResetHighScores();
  for (int i = 0; i < 10; ++i) HighScores[3][i] = {"Low" + std::to_string(i), -100000 - i};
  return HighScoresText();
}

struct Ending {
  const char* name;
  bool confirm;  // Return before the end
  std::function<void(XvfbGame&)> end;
  bool shutDown;  // the settings are saved on the way out
};

const Ending kEndings[] = {
    {"window manager closes at the name prompt", false,
     [](XvfbGame& g) { g.Key("alt+F4"); }, true},
    {"SIGTERM at the name prompt", false, [](XvfbGame& g) { g.process().Signal(SIGTERM); },
     true},
    {"X server gone at the name prompt", false, [](XvfbGame& g) { g.StopServer(); }, true},
    {"window destroyed after the name", true,
     [](XvfbGame& g) { g.Run("xdotool windowclose " + g.window()); }, true},
    {"killed a second after the name", true,
     [](XvfbGame& g) {
       SleepSeconds(1);
       g.process().Signal(SIGKILL);
     },
     false},
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class ResultsKept : public ::testing::TestWithParam<Ending> {};
}  // namespace

TEST_P(ResultsKept, TheScoreIsInTheTopTenFileAfterwards) {
  const Ending& e = GetParam();
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string scores = dir.path() + "data/user/top10.dat";
  WriteFile(scores, SeededScores());
  XvfbSetup setup;
  setup.windowManager = true;
  XvfbGame game(dir.path(), {}, setup);
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot shot;
  auto expect = [&](const TLook& look) { return game.ShowsScreen(look, shot, 40); };
  game.MoveTo(600, 420);
  ASSERT_TRUE(expect(kMainMenu));
  game.Click(kMenuX, kNewGameY);
  ASSERT_TRUE(expect(kDifficulty));
  game.Click(kMenuX, kHardY);
  ASSERT_TRUE(expect(kPlaying));

  // Horizontal lines along the middle until the three lives are gone.
  bool over = false;
  for (int i = 0; i < 30 && !over; ++i) {
    game.Click(kMiddleX, kMiddleY, 3);
    over = game.WaitForScreen(kNamePrompt, shot, 1.5);
  }
  if (!over) {
    ASSERT_TRUE(expect(kNamePrompt)) << "no name prompt";
  }

  game.Key("Q");
  SleepSeconds(0.3);
  game.Key("z");
  SleepSeconds(0.3);
  if (e.confirm) game.Key("Return");
  e.end(game);
  const int status = game.process().Wait(60);
  if (e.shutDown) {
    EXPECT_EQ(status, 0);
  }

  const std::string log = game.process().Log();
  ParseHighScores(ReadFile(scores));
  EXPECT_EQ(HighScores[3][0].Name, "Qz") << e.name << "\n" << log;
  EXPECT_LT(HighScores[3][0].Points, 0);
  EXPECT_GT(HighScores[3][0].Points, -100000);
  EXPECT_EQ(HighScores[3][1].Name, "Low0");
  EXPECT_EQ(HighScores[3][9].Name, "Low8");
  if (e.shutDown) {
    const size_t terminate = log.find("Terminate GENApplication...\r\n");
    ASSERT_NE(terminate, std::string::npos) << log;
    EXPECT_EQ(log.find("Terminate GENApplication...", terminate + 1), std::string::npos) << log;
    EXPECT_NE(log.find("Begin save settings strings... : ", terminate), std::string::npos) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, ResultsKept, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                           return TestNameOf(info.param.name);
                         });
