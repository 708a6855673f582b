// A game in progress survives the end of the program: closed during play, ended by a signal,
// killed right after a wall, or closed while a line grows, it comes back through CONTINUE
// exactly as it was, goes on through the countdown, and ends as any game does. The real loop
// runs in this process; each run of the program is one GameDriver on the same game folder.
#include <gtest/gtest.h>
#include <signal.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "difficulty_screen.h"
#include "field_player.h"
#include "game_ball.h"
#include "game_field.h"
#include "game_infopanel.h"
#include "game_resume.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genWindow.h"
#include "genInput.h"
#include "genSaveQueue.h"
#include "high_scores.h"
#include "main_menu_screen.h"
#include "play_screen.h"
#include "saved_game.h"
#include "saved_game_compare.h"
#include "test_files.h"

namespace {
constexpr uint32_t kSeed = 2200;
constexpr float kMenuX = 10;
constexpr float kFirstItemY = 15.25f;  // CONTINUE while a game is saved, else NEW GAME
constexpr float kSecondItemY = 10.75f;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool AllBallsCruising() {
  for (const auto& b : GameField->Balls)
    if (b->Speed > b->CruiseSpeed) return false;
  return !GameField->Balls.empty();
}

// One run of the program on the game folder `dir`.
class TProgramRun {
 public:
  explicit TProgramRun(const std::string& dir) : game_(Options(dir)), player_(game_, {166, 167}, kSeed) {}
  GameDriver& game() { return game_; }
  TFieldPlayer& player() { return player_; }

  void ToMainMenu() {
    ASSERT_TRUE(game_.started());
    ASSERT_TRUE(player_.RunUntil([] { return ActiveScene == MainMenuScene; }, 5));
    player_.Frames(5);
  }
  // NEW GAME, EASY, the countdown, and the balls slowed to their cruising speed.
  void StartEasyGame() {
    player_.MenuClick(kMenuX, kFirstItemY);
    ASSERT_EQ(ActiveScene, DifficultyScene);
    player_.MenuClick(kMenuX, kFirstItemY);
    ASSERT_EQ(ActiveScene, PlayScene);
    ASSERT_TRUE(player_.RunUntil([] { return !GetReady; }, 4.5));
    ASSERT_TRUE(player_.RunUntil(AllBallsCruising, 6));
  }
  // The window's close (a window manager, Alt+F4, SIGTERM as SDL gives it), taken at once.
  void Close() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The close posts the loop's own quit message, which the next turn takes.
    for (int turn = 0; turn < 3 && !game_.quitRequested(); ++turn) game_.Pump();
    ASSERT_TRUE(game_.quitRequested());
  }
  // CONTINUE, chosen with the mouse.
  void Continue() {
    ASSERT_TRUE(SavedGameAvailable());
    player_.MenuClick(kMenuX, kFirstItemY);
    ASSERT_EQ(ActiveScene, PlayScene);
    ASSERT_TRUE(GetReady);
  }

 private:
  static GameDriver::Options Options(const std::string& dir) {
    GameDriver::Options o;
    o.programDir = dir;
    o.seed = kSeed;
    return o;
  }
  GameDriver game_;
  TFieldPlayer player_;
};

TSavedGame FileGame(const std::string& dir) {
  TSavedGame g;
  std::string why;
  EXPECT_TRUE(ParseSavedGame(ReadFile(dir + "data/user/resume.dat"), g, why)) << why;
  return g;
}

// The game as the program left it, CONTINUE in the next run: the same game at once, the
// countdown, then play goes on and the player can cut on.
void ExpectContinuedAs(const TSavedGame& atClose, TProgramRun& next) {
  next.Continue();
  ExpectSameGame(atClose, CaptureGame(*GameField));
  next.player().Frame();
  // The panel shows the restored game from the countdown's first frame.
  EXPECT_EQ(RoundNo, atClose.roundNo);
  EXPECT_EQ(Lives, atClose.lives);
  EXPECT_EQ(TimeLeft, atClose.timeLeft);
  ASSERT_NE(GameField->InfoWin, nullptr);
  EXPECT_EQ(GameField->InfoWin->DisplayedScore, atClose.score);
  ASSERT_TRUE(next.player().RunUntil([] { return !GetReady; }, 4.5));
  EXPECT_TRUE(GameRunning);
  EXPECT_EQ(Score, atClose.score);
  EXPECT_EQ(GameField->Lines.size(), atClose.walls.size());
  EXPECT_EQ(GameField->Pieces.size(), atClose.pieces.size());
}
}  // namespace

TEST(Resume, ClosedDuringPlayThenContinuedAndPlayedToItsEnd) {
  TempDir dir;
  CopyGameTo(dir.path());
  TSavedGame atClose;
  {
    TProgramRun run(dir.path());
    run.ToMainMenu();
    EXPECT_FALSE(SavedGameAvailable());
    run.StartEasyGame();
    ASSERT_EQ(run.player().Cut(TCutGoal::Reveal, 20), TLineResult::Wall);
    run.player().Frames(40);
    atClose = CaptureGame(*GameField);
    EXPECT_EQ(atClose.pieces.size(), 1u);
    EXPECT_GT(atClose.score, 0);
    run.Close();
  }
  EXPECT_TRUE(Has(ReadFile(dir.path() + "log.txt"), "Terminate GENApplication..."));
  ExpectSameGame(atClose, FileGame(dir.path()));

  int32_t finalScore = 0;
  {
    TProgramRun run(dir.path());
    run.ToMainMenu();
    ExpectContinuedAs(atClose, run);
    ASSERT_EQ(run.player().Cut(TCutGoal::Reveal, 20), TLineResult::Wall);
    EXPECT_EQ(GameField->Pieces.size(), 2u);
    // The game ends as any game does (here by its clock): its result enters the top 10, and
    // the save goes.
    TimeLeft = 1;
    run.player().Frame();
    ASSERT_TRUE(GameOverShown);
    finalScore = Score;
    ASSERT_GT(finalScore, 0);
    ASSERT_TRUE(NameEntry);
    EXPECT_TRUE(FileExists(dir.path() + "data/user/resume.dat"))
        << "kept until the result is safe";
    ASSERT_TRUE(run.player().RunUntil([] { return GameOverlays->GameOverFade >= 1; }, 2));
    for (char c : std::string("RESUMED")) run.player().Key(static_cast<uint8_t>(c));
    run.player().Key(13);
    EXPECT_FALSE(NameEntry);
    EXPECT_EQ(HighScores[1][0].Name, "RESUMED");
    EXPECT_EQ(HighScores[1][0].Points, finalScore);
    EXPECT_FALSE(SavedGameAvailable());
    FlushFileSaves();
    EXPECT_FALSE(FileExists(dir.path() + "data/user/resume.dat"));
  }
  // Continued once: the next run offers nothing, and NEW GAME goes straight on.
  TProgramRun run(dir.path());
  run.ToMainMenu();
  EXPECT_FALSE(SavedGameAvailable());
  run.player().MenuClick(kMenuX, kFirstItemY);
  EXPECT_EQ(ActiveScene, DifficultyScene);
}

// Windows has neither these signals nor fork and SIGKILL: its quit events come from the
// console, and a kill would need a second process started by other means.
#ifndef _WIN32
TEST(Resume, TheQuitSignalsKeepTheGame) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    CopyGameTo(dir.path());
    TSavedGame atSignal;
    {
      TProgramRun run(dir.path());
      run.ToMainMenu();
      run.StartEasyGame();
      ASSERT_EQ(run.player().Cut(TCutGoal::Reveal, 20), TLineResult::Wall);
      run.player().Frames(20);
      atSignal = CaptureGame(*GameField);
      raise(sig);
      for (int i = 0; i < 20 && !run.game().quitRequested(); ++i) {
        SDL_Delay(5);
        run.game().Pump();
      }
      ASSERT_TRUE(run.game().quitRequested());
    }
    TProgramRun run(dir.path());
    run.ToMainMenu();
    ExpectContinuedAs(atSignal, run);
  }
}

// A kill leaves no time for a shut-down: what is on disk is the game as the last wall left
// it, saved by the field's own checkpoint. The killed run is this test program started once
// more (a fresh process, as a forked copy of one that has run other tests would inherit
// their threads' locks), which finds its game folder in VORTIQ_KILLED_RUN.
constexpr const char* kKilledRun = "VORTIQ_KILLED_RUN";

void PlayUntilAWallThenDie(const std::string& dir) {
  TProgramRun run(dir);
  run.ToMainMenu();
  run.StartEasyGame();
  std::string atCheckpoint;
  GameField->OnCheckpoint = [&] {
    KeepGame(*GameField);
    atCheckpoint = SavedGameText(CaptureGame(*GameField));
  };
  const bool broken = run.player().BreakLine() == TLineResult::Broken;
  const bool wall = broken && run.player().Cut(TCutGoal::Reveal, 20) == TLineResult::Wall;
  FlushFileSaves();  // the writer's flush to disk, as it runs by itself a moment later
  WriteFile(dir + "expected.txt", wall ? atCheckpoint : "no wall");
  raise(SIGKILL);
}

TEST(Resume, KilledRightAfterAWallLosesNothingOfIt) {
  if (const char* dir = std::getenv(kKilledRun)) return PlayUntilAWallThenDie(dir);
  TempDir dir;
  CopyGameTo(dir.path());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv(kKilledRun, dir.path().c_str(), 1);
    execl("/proc/self/exe", "gl_tests", "--gtest_filter=Resume.KilledRightAfterAWallLosesNothingOfIt",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  const std::string want = ReadFile(dir.path() + "expected.txt");
  ASSERT_NE(want, "no wall");
  EXPECT_EQ(ReadFile(dir.path() + "data/user/resume.dat"), want);
  TSavedGame afterWall;
  std::string why;
  ASSERT_TRUE(ParseSavedGame(want, afterWall, why)) << why;
  EXPECT_EQ(afterWall.pieces.size(), 1u);
  EXPECT_TRUE(afterWall.lines.empty());
  EXPECT_EQ(afterWall.walls.size(), 5u);
  EXPECT_EQ(afterWall.lives, 4) << "the life lost before the wall";

  TProgramRun run(dir.path());
  run.ToMainMenu();
  ExpectContinuedAs(afterWall, run);
}
#endif  // _WIN32

TEST(Resume, ALineGrowingAtTheCloseGrowsOnIntoItsWall) {
  TempDir dir;
  CopyGameTo(dir.path());
  TSavedGame atClose;
  {
    TProgramRun run(dir.path());
    run.ToMainMenu();
    run.StartEasyGame();
    TCutPlan plan;
    ASSERT_TRUE(run.player().RunUntil(
        [&] { return run.player().PlanCut(TCutGoal::Reveal, 3.0f, plan); }, 20));
    run.player().ClickAt(plan.worldX, plan.worldY, plan.horizontal ? 1 : 0);
    ASSERT_TRUE(LineGrowing);
    run.player().Frames(3);
    ASSERT_TRUE(LineGrowing);
    atClose = CaptureGame(*GameField);
    ASSERT_EQ(atClose.lines.size(), 1u);
    run.Close();
  }
  TProgramRun run(dir.path());
  run.ToMainMenu();
  ExpectContinuedAs(atClose, run);
  EXPECT_TRUE(LineGrowing);
  const TSavedLine& line = atClose.lines[0];
  const size_t walls = GameField->Lines.size();
  ASSERT_TRUE(run.player().RunUntil([] { return !LineGrowing; }, 10));
  ASSERT_EQ(GameField->Lines.size(), walls + 1) << "the line became a wall, no ball broke it";
  const TLINE& wall = *GameField->Lines.front();
  if (line.horizontal) {
    EXPECT_EQ(wall.Y1, line.startY);
    EXPECT_EQ(wall.X1, line.stopA);
    EXPECT_EQ(wall.X2, line.stopB);
  } else {
    EXPECT_EQ(wall.X1, line.startX - 10);
    EXPECT_EQ(wall.Y1, line.stopA);
    EXPECT_EQ(wall.Y2, line.stopB);
  }
}

// The main menu while a game is saved: CONTINUE first in the menu's look (the first Down
// highlights it), NEW GAME asks before the saved game is lost, and the pause menu's BACK TO
// MENU gives the game up.
TEST(Resume, TheMainMenuOffersTheSavedGameAndAsksBeforeLosingIt) {
  TempDir dir;
  CopyGameTo(dir.path());
  {
    TProgramRun run(dir.path());
    run.ToMainMenu();
    EXPECT_TRUE(run.game().Screenshot(ArtifactDir("resume") + "menu_without_save.png"));
    run.StartEasyGame();
    run.player().Frames(10);
    run.Close();
  }
  TProgramRun run(dir.path());
  run.ToMainMenu();
  ASSERT_TRUE(SavedGameAvailable());
  run.player().Frames(30);
  EXPECT_TRUE(run.game().Screenshot(ArtifactDir("resume") + "menu_with_continue.png"));

  // NEW GAME is now the second item; it asks, and NO (key N) keeps the game.
  run.player().MenuClick(kMenuX, kSecondItemY);
  EXPECT_EQ(ActiveScene, MainMenuScene);
  run.player().Frames(10);
  EXPECT_TRUE(run.game().Screenshot(ArtifactDir("resume") + "new_game_question.png"));
  run.player().Key('n');
  EXPECT_TRUE(SavedGameAvailable());
  EXPECT_TRUE(FileExists(dir.path() + "data/user/resume.dat"));

}

TEST(Resume, TheKeysReachContinueFirstAndNewGameSecond) {
  TempDir dir;
  CopyGameTo(dir.path());
  {
    TProgramRun run(dir.path());
    run.ToMainMenu();
    run.StartEasyGame();
    run.Close();
  }
  {
    // Down, Return: the saved game goes on.
    TProgramRun run(dir.path());
    run.ToMainMenu();
    run.game().PressNavKey(PlatNavKey::Down);
    run.player().Frame();
    run.player().Key(13);
    EXPECT_EQ(ActiveScene, PlayScene);
    EXPECT_TRUE(GetReady && GameField->ResumeAfterCountdown);
    run.Close();
  }
  // Down, Down, Return: NEW GAME asks; Y answers, and the saved game is gone.
  TProgramRun run(dir.path());
  run.ToMainMenu();
  run.game().PressNavKey(PlatNavKey::Down);
  run.player().Frame();
  run.game().PressNavKey(PlatNavKey::Down);
  run.player().Frame();
  run.player().Key(13);
  EXPECT_EQ(ActiveScene, MainMenuScene);
  run.player().Key('y');
  EXPECT_EQ(ActiveScene, DifficultyScene);
  EXPECT_FALSE(SavedGameAvailable());
  FlushFileSaves();
  EXPECT_FALSE(FileExists(dir.path() + "data/user/resume.dat"));

  // A new game is kept from its first round on; BACK TO MENU in the pause menu gives it up.
  run.player().MenuClick(kMenuX, kFirstItemY);  // EASY
  ASSERT_TRUE(run.player().RunUntil([] { return !GetReady; }, 4.5));
  run.player().Frame();
  EXPECT_TRUE(SavedGameAvailable());
  run.player().Key('p');
  run.player().Frame();
  ASSERT_FALSE(GameRunning);
  run.player().MenuClick(9.75f, -1.25f);  // BACK TO MENU
  run.player().MenuClick(6.75f, 1.5f);    // YES
  EXPECT_EQ(ActiveScene, MainMenuScene);
  EXPECT_FALSE(SavedGameAvailable());
  FlushFileSaves();
  EXPECT_FALSE(FileExists(dir.path() + "data/user/resume.dat"));
}

TEST(Resume, ABadFileIsSetAsideWithOneLogLine) {
  TempDir dir;
  CopyGameTo(dir.path());
  const std::string path = dir.path() + "data/user/resume.dat";
  WriteFile(path, "VORTIQ ARENA SAVED GAME 1\ngame 1 2 3\n");
  TProgramRun run(dir.path());
  run.ToMainMenu();
  EXPECT_FALSE(SavedGameAvailable());
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(ReadFile(path + ".bad"), "VORTIQ ARENA SAVED GAME 1\ngame 1 2 3\n");
  const std::string log = ReadFile(dir.path() + "log.txt");
  EXPECT_TRUE(Has(log, "resume.dat cut short; set aside as resume.dat.bad")) << log;
  run.player().MenuClick(kMenuX, kFirstItemY);
  EXPECT_EQ(ActiveScene, DifficultyScene) << "no CONTINUE: the first item is NEW GAME";
}

// The saved game's picture was removed between the runs: the game goes on with the next one.
TEST(Resume, AGonePictureGivesWayToTheNextOne) {
  TempDir dir;
  CopyGameTo(dir.path());
  TSavedGame atClose;
  {
    TProgramRun run(dir.path());
    run.ToMainMenu();
    run.StartEasyGame();
    atClose = CaptureGame(*GameField);
    run.Close();
  }
  ASSERT_FALSE(atClose.picture.empty());
  std::filesystem::remove(dir.path() + atClose.picture);
  TProgramRun run(dir.path());
  run.ToMainMenu();
  run.Continue();
  const TSavedGame now = CaptureGame(*GameField);
  EXPECT_NE(now.picture, atClose.picture);
  EXPECT_FALSE(now.picture.empty());
  EXPECT_EQ(now.score, atClose.score);
  EXPECT_TRUE(Has(ReadFile(dir.path() + "log.txt"), "is gone; playing on with the next picture"));
}
