// The whole product as a player meets it, in one process and one sitting: the loading screen,
// the main menu, the difficulty choice, a NORMAL game over three rounds (a line broken on a
// ball, a round won by the revealed share, the options changed from the pause menu, a round
// won by trapping every ball, a round lost line by line), the end-of-game panel with the name
// entry, the high-score screen showing the entry, the options screen, the exit question; then
// the files the game leaves behind. Each step keeps a screenshot under the build directory
// (test-artifacts/playthrough/) for a look at the layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "field_player.h"
#include "game_ball.h"
#include "game_field.h"
#include "game_particles.h"
#include "game_pieces.h"
#include "play_screen.h"
#include "game_options.h"
#include "game_state.h"
#include "difficulty_screen.h"
#include "gen2DScene.h"
#include "genInput.h"
#include "genSounds.h"
#include "high_scores.h"
#include "loading_screen.h"
#include "main_menu_screen.h"
#include "options_screen.h"
#include "test_files.h"
#include "high_score_screen.h"

namespace {

std::string ShotPath(const std::string& name) {
  return ArtifactDir("playthrough") + name + ".png";
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool AllBallsCruising() {
  for (const auto& b : GameField->Balls)
    if (b->Speed > b->CruiseSpeed) return false;
  return !GameField->Balls.empty();
}

int32_t TimeBonus() { return static_cast<int32_t>(10 * (TimeLeft / 10000)); }

constexpr int32_t kWholePicture = 616;
constexpr uint32_t kSeed = 4000;
const char* const kName = "ACE PILOT";
// The volume sliders run from x = -8.5 (0) to 4.5 (100).
constexpr float kHalfVolumeX = -2;
constexpr uint8_t kHalfVolume = 50;

}  // namespace

TEST(Playthrough, AWholeNormalGameFromStartToExit) {
  TempDir dir;
  CopyGameTo(dir.path());
  int32_t finalScore = 0;
  {
    GameDriver::Options options;
    options.programDir = dir.path();
    GameDriver game(options);
    ASSERT_TRUE(game.started());
    TFieldPlayer player(game, {166, 167}, kSeed);  // 60 frames per second
    const auto shot = [&](const std::string& name) {
      EXPECT_TRUE(game.Screenshot(ShotPath(name))) << name;
    };
    const auto log = [&] { return ReadFile(game.dir() + "log.txt"); };

    // ---- Loading screen, then the main menu after its ten steps.
    ASSERT_EQ(ActiveScene, LoadingScene);
    player.Frames(8);
    EXPECT_GT(LoadingStep, 0);
    shot("01-loading");
    ASSERT_TRUE(player.RunUntil([] { return ActiveScene == MainMenuScene; }, 3));
    EXPECT_EQ(LoadingStep, 9);
    EXPECT_TRUE(Has(log(), "loading textures config file"));
    player.Frames(30);
    shot("02-main-menu");

    // ---- NEW GAME, then NORMAL: the countdown.
    player.MenuClick(10, 15);
    ASSERT_EQ(ActiveScene, DifficultyScene);
    player.Frames(20);
    shot("03-difficulty");
    player.MenuClick(10, 10.75f);
    ASSERT_EQ(ActiveScene, PlayScene);
    EXPECT_TRUE(GetReady);
    EXPECT_EQ(Difficulty, 2);
    player.Frames(6);
    shot("04-countdown");
    ASSERT_TRUE(player.RunUntil([] { return !GetReady; }, 4.2));
    ASSERT_EQ(player.rounds(), 1);

    // ---- Round 1: NORMAL's numbers.
    EXPECT_EQ(RoundNo, 1);
    EXPECT_EQ(Lives, 4);
    EXPECT_EQ(WinPercent, 92);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(TimeLeft, 910000 - player.roundTicks());
    EXPECT_GE(GameField->Balls.size(), 5u);
    EXPECT_LE(GameField->Balls.size(), 6u);
    EXPECT_EQ(GameField->Lines.size(), 4u);
    player.Frames(30);
    shot("05-round-1");

    // A line started on a ball breaks at once: a life and 500 points.
    ASSERT_TRUE(player.RunUntil(AllBallsCruising, 6));
    ASSERT_EQ(player.BreakLine(), TLineResult::Broken);
    EXPECT_EQ(Lives, 3);
    EXPECT_EQ(Score, -500);
    EXPECT_TRUE(GameField->GrowingLines.empty());
    shot("06-line-broken");

    // Walls that cut off empty sides until the revealed share reaches 92 per cent.
    int cuts = 0;
    while (!WholePictureUp(*GameField)) {
      SCOPED_TRACE("round 1, cut " + std::to_string(cuts + 1));
      const int32_t before = Score;
      const size_t pieces = GameField->Pieces.size();
      const size_t balls = GameField->Balls.size();
      TCutPlan cut;
      ASSERT_EQ(player.Cut(TCutGoal::Reveal, 20, 1.0f, &cut), TLineResult::Wall);
      ASSERT_LT(++cuts, 40);
      if (WholePictureUp(*GameField)) {
        // Won by share: the last side, the whole picture and ten points a second left.
        EXPECT_GE(FrozenPercent, 92);
        EXPECT_EQ(TargetPercent(), FrozenPercent);
        EXPECT_TRUE(GameField->Balls.empty()) << "the balls left vanish";
        EXPECT_EQ(Score, before + cut.points + kWholePicture + TimeBonus());
        break;
      }
      EXPECT_EQ(GameField->Pieces.size(), pieces + 1);
      EXPECT_EQ(GameField->Balls.size(), balls);
      EXPECT_EQ(Score, before + cut.points);
      EXPECT_EQ(Lives, 3);
      if (cuts == 3) {
        player.Frames(6);  // the new piece's frame lights up
        shot("07-pieces");
      }
    }
    // The clock stands while the whole picture is up.
    const int64_t frozenClock = TimeLeft;
    player.Frames(60);
    EXPECT_EQ(TimeLeft, frozenClock);
    EXPECT_GT(ParticleSys->Count(), 200u) << "sparks along the border";
    shot("08-whole-picture");

    // ---- Round 2 comes by itself (pictures change automatically): one ball more is
    // possible, one second less, lives afresh.
    const int32_t afterRound1 = Score;
    ASSERT_TRUE(player.RunUntil([&] { return player.rounds() == 2; }, 8));
    EXPECT_EQ(RoundNo, 2);
    EXPECT_EQ(Lives, 4);
    EXPECT_EQ(TimeLeft, 900000 - player.roundTicks());
    EXPECT_GE(GameField->Balls.size(), 6u);
    EXPECT_LE(GameField->Balls.size(), 7u);
    EXPECT_TRUE(GameField->Pieces.empty());
    EXPECT_EQ(GameField->Lines.size(), 4u);
    EXPECT_EQ(Score, afterRound1);
    player.Frames(20);
    EXPECT_EQ(FrozenPercent, -1) << "the share is no longer frozen once the pieces are gone";
    shot("09-round-2");

    // Pause, turn the automatic picture change off in the options, come back, resume.
    player.Key('p');
    player.Frame();
    ASSERT_FALSE(GameRunning);
    player.Frames(10);
    shot("10-pause-menu");
    player.MenuClick(9, 2.85f);
    ASSERT_EQ(ActiveScene, OptionsScene);
    ASSERT_TRUE(AutoContinue);
    player.MenuClick(6, 13);
    EXPECT_FALSE(AutoContinue);
    player.Frames(10);
    shot("11-options-from-pause");
    player.MenuClick(10, -15);
    ASSERT_EQ(ActiveScene, PlayScene);
    EXPECT_FALSE(GameRunning) << "back in the pause menu";
    const int64_t pausedClock = TimeLeft;
    player.Key('p');
    player.Frame();
    ASSERT_TRUE(GameRunning);
    EXPECT_LE(TimeLeft, pausedClock);

    // Walls that trap one ball at a time until none is left.
    cuts = 0;
    while (!WholePictureUp(*GameField)) {
      SCOPED_TRACE("round 2, cut " + std::to_string(cuts + 1));
      const int32_t before = Score;
      const int live = GameField->LiveBallCount();
      TCutPlan cut;
      ASSERT_EQ(player.Cut(TCutGoal::Trap, 30, 1.0f, &cut), TLineResult::Wall);
      ASSERT_LT(++cuts, 20);
      ASSERT_GE(cut.trapped, 1);
      if (WholePictureUp(*GameField)) {
        // Won by clearing: no share is frozen, so the panel shows 100 per cent.
        EXPECT_EQ(cut.trapped, live);
        EXPECT_EQ(FrozenPercent, -1);
        EXPECT_EQ(TargetPercent(), 100);
        EXPECT_EQ(Score, before + cut.points + kWholePicture + TimeBonus());
        break;
      }
      EXPECT_EQ(GameField->LiveBallCount(), live - cut.trapped);
      EXPECT_EQ(Score, before + cut.points) << "pieces and bursts";
      if (cuts == 1) {
        player.Frames(4);
        shot("12-ball-trapped");
      }
    }
    EXPECT_EQ(Lives, 4);

    // Without the automatic change the whole picture waits for a click.
    ASSERT_TRUE(player.RunUntil([] { return WaitForClick; }, 4));
    player.Frames(20);
    shot("13-click-to-continue");
    EXPECT_EQ(player.rounds(), 2);
    player.ClickAt(10, 0, 0);
    EXPECT_TRUE(GameField->GrowingLines.empty()) << "a click on the picture starts no line";
    const int32_t afterRound2 = Score;
    ASSERT_TRUE(player.RunUntil([&] { return player.rounds() == 3; }, 4));

    // ---- Round 3: lost line by line; the last life ends the game at once.
    EXPECT_EQ(RoundNo, 3);
    EXPECT_EQ(Score, afterRound2);
    ASSERT_TRUE(player.RunUntil(AllBallsCruising, 6));
    for (int life = 4; life >= 1; --life) {
      SCOPED_TRACE("life " + std::to_string(life));
      ASSERT_EQ(player.BreakLine(), TLineResult::Broken);
      EXPECT_EQ(Lives, life - 1);
      EXPECT_EQ(GameOverShown, life == 1);
    }
    EXPECT_EQ(Score, afterRound2 - 4 * 500);
    ASSERT_GT(Score, 0) << "the game must have earned a place";
    EXPECT_FALSE(GameRunning);
    EXPECT_EQ(PlaceInTop, 1);
    EXPECT_TRUE(NameEntry);
    finalScore = Score;

    // ---- End-of-game panel and the name entry.
    ASSERT_TRUE(player.RunUntil([] { return GameOverlays->GameOverFade >= 1; }, 1.5));
    player.Frames(10);
    shot("14-game-over");
    for (const char* c = "ACE PILOX"; *c; ++c) player.Key(static_cast<uint8_t>(*c));
    player.Key(8);  // Backspace
    player.Key('T');
    EXPECT_EQ(GameOverlays->TypedName, kName);
    shot("15-name-entry");
    player.Key(13);
    EXPECT_FALSE(NameEntry);
    EXPECT_EQ(HighScores[2][0].Name, kName);
    EXPECT_EQ(HighScores[2][0].Points, finalScore);
    EXPECT_EQ(HighScores[2][1].Name, "EMPTY");
    player.Frames(20);
    shot("16-top10-entered");

    // ---- BACK TO MENU, then the high scores of NORMAL.
    player.MenuClick(9.5f, 29.25f);
    ASSERT_EQ(ActiveScene, MainMenuScene);
    player.MenuClick(10, 10.75f);
    ASSERT_EQ(ActiveScene, HighScoreScene);
    player.MenuClick(5.5f, 17.75f);
    EXPECT_EQ(ShownDifficulty, 1);
    ASSERT_TRUE(player.RunUntil([] { return HighScoreRowsShown() == 9; }, 5));
    player.Frames(20);
    const std::string row = HighScoreRowText(0);
    EXPECT_TRUE(Has(row, kName)) << row;
    EXPECT_TRUE(Has(row, std::to_string(finalScore))) << row;
    shot("17-high-scores");
    player.Key(27);
    ASSERT_EQ(ActiveScene, MainMenuScene);

    // ---- Options: sound at half volume, earned points hidden.
    player.MenuClick(10, 6.25f);
    ASSERT_EQ(ActiveScene, OptionsScene);
    player.MenuClick(kHalfVolumeX, 2);
    EXPECT_EQ(GENSoundsVolume, kHalfVolume);
    player.MenuClick(6, 10);
    EXPECT_FALSE(ShowPopups);
    player.Frames(10);
    shot("18-options");
    player.MenuClick(10, -15);
    ASSERT_EQ(ActiveScene, MainMenuScene);

    // ---- EXIT, YES.
    player.MenuClick(10, -8);
    ASSERT_TRUE(MainMenuExitQuestion());
    player.Frames(10);
    shot("19-exit-question");
    player.MenuClick(10, 10.75f);
    player.Frame();
    EXPECT_TRUE(game.quitRequested());
    EXPECT_TRUE(Has(log(), "Terminate GENApplication..."));
  }

  // ---- What the game left behind: the tables and the four options.
  const std::string top10 = ReadFile(dir.path() + "data/user/top10.dat");
  EXPECT_FALSE(Has(top10, kName)) << "the file is scrambled";
  ResetHighScores();
  ParseHighScores(top10);
  EXPECT_EQ(HighScores[2][0].Name, kName);
  EXPECT_EQ(HighScores[2][0].Points, finalScore);
  EXPECT_EQ(HighScores[1][0].Points, 0);
  EXPECT_EQ(HighScores[3][0].Points, 0);
  const std::string cfg = ReadFile(dir.path() + "data/default.cfg");
  EXPECT_TRUE(Has(cfg, "GenSoundsVolume 50\r\n")) << cfg;
  EXPECT_TRUE(Has(cfg, "GenMusicVolume 100\r\n")) << cfg;
  EXPECT_TRUE(Has(cfg, "genSEP 0\r\n")) << cfg;
  EXPECT_TRUE(Has(cfg, "genAutochange 0\r\n")) << cfg;
  EXPECT_TRUE(Has(ReadFile(dir.path() + "log.txt"), "Begin save settings strings"));
  ResetHighScores();
}
