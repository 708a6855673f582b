// The overlays in the real game: countdown, pause menu and its questions, RESTART and the
// end-of-game panel with the name entry, driven through the window messages of the real loop.
// Each screen is saved as a PNG with the test artifacts for a look.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "game_ball.h"
#include "game_driver.h"
#include "game_field.h"
#include "game_infopanel.h"
#include "game_pieces.h"
#include "play_screen.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genInput.h"
#include "high_scores.h"
#include "main_menu_screen.h"
#include "plat_window.h"
#include "test_screens_support.h"

namespace {
constexpr uint32_t kFrame = 166;  // 60 frames per second

class OverlayGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 300));
    ASSERT_NE(GameField, nullptr);
    GameField->ReseedFromClock = false;
  }
  // What the difficulty screen does: the game scene becomes active and a game starts.
  void StartGame(uint8_t difficulty) {
    SetActiveScene(PlayScene);
    GameField->StartGame(difficulty);
  }
  void StartPlaying(uint8_t difficulty = 2) {
    StartGame(difficulty);
    ASSERT_TRUE(game.FramesUntil([] { return !GetReady; }, 400, kFrame));
  }
  void Key(uint8_t c) {
    game.Type(c);
    game.Frames(1);
  }
  // Frames with the pointer resting over (x, y), so the hover starts and the item flickers.
  void Hover(float x, float y) {
    game.MoveMouse(x, y);
    game.Frames(3);
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(game.Screenshot(screens_test::ArtifactPath("overlay_" + name + ".png")));
  }
  // Pixels of a world rectangle of a fresh frame that pass `test` (r, g, b).
  template <class Test>
  static int CountPixels(float left, float top, float right, float bottom, Test test) {
    int w = 0, h = 0;
    const std::vector<uint8_t> px = GameDriver::ReadFrame(w, h);
    // World x and y run from -50 to 50; GL rows are bottom-up.
    auto column = [&](float x) { return static_cast<int>((x + 50) / 100 * static_cast<float>(w)); };
    auto row = [&](float y) { return static_cast<int>((y + 50) / 100 * static_cast<float>(h)); };
    int n = 0;
    for (int y = row(bottom); y <= row(top); ++y)
      for (int x = column(left); x <= column(right); ++x) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        if (test(p[0], p[1], p[2])) ++n;
      }
    return n;
  }
  // Text-bright pixels: every channel above 150.
  static int LitPixels(float left, float top, float right, float bottom) {
    return CountPixels(left, top, right, bottom,
                       [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; });
  }
  static int RedPixels(float left, float top, float right, float bottom) {
    return CountPixels(left, top, right, bottom,
                       [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; });
  }

  GameDriver game;
};
}  // namespace

TEST_F(OverlayGame, CountdownShowsDifficultyAndBestResult) {
  StartGame(3);
  game.Frames(8, kFrame);
  EXPECT_TRUE(GetReady);
  EXPECT_GT(LitPixels(-10, 12, 30, 8), 50);  // "GET READY...3"
  EXPECT_GT(LitPixels(-5, 4, 30, 2), 50);    // "GAME DIFFICULTY:   HARD"
  EXPECT_EQ(LitPixels(-5, 1, 30, -1), 0);    // no best result while the table is empty
  HighScores[3][0] = {"Ada", 4321};
  EXPECT_GT(LitPixels(-5, 1, 30, -1), 50);   // "BEST RESULT             :   4321"
  Shot("countdown");
}

TEST_F(OverlayGame, PauseMenuAndItsQuestions) {
  StartPlaying();
  Key(27);
  EXPECT_TRUE(GameRunning);  // toggles on the pass after the key
  game.Frames(1);
  ASSERT_FALSE(GameRunning);
  Hover(10, 7);
  Shot("pause_menu");

  game.Click(10, -1);  // BACK TO MENU
  ASSERT_TRUE(GameOverlays->ConfirmBackOpen);
  Hover(6, 1.5f);
  Shot("pause_back_question");
  game.Click(11.5f, 1.5f);  // NO
  EXPECT_FALSE(GameOverlays->ConfirmBackOpen);

  game.Click(10, -3.5f);  // EXIT GAME
  ASSERT_TRUE(GameOverlays->ConfirmExitOpen);
  Hover(11.5f, 1.5f);
  Shot("pause_exit_question");
  Key('p');  // a pause key closes the question and stays paused
  game.Frames(1);
  EXPECT_FALSE(GameOverlays->ConfirmExitOpen);
  EXPECT_FALSE(GameRunning);

  game.Click(10, -3.5f);
  game.Click(6, 1.5f);  // YES: the program ends
  game.Frames(1);
  EXPECT_TRUE(game.quitRequested());
}

TEST_F(OverlayGame, BackToMenuKeepsTheGamePaused) {
  StartPlaying();
  Key(27);
  game.Frames(1);
  game.Click(10, -1);
  game.Click(6, 1.5f);  // YES
  EXPECT_EQ(ActiveScene, MainMenuScene);
  EXPECT_FALSE(GameRunning);
  EXPECT_FALSE(GetReady);
}

TEST_F(OverlayGame, RestartShowsTheDifficultyCaptionWithoutCountdown) {
  StartPlaying(1);
  game.Frames(200, kFrame);  // into the round: the caption has faded
  Key(27);
  game.Frames(1);
  game.Click(9, 0.75f);  // RESTART
  EXPECT_TRUE(GameRunning);
  EXPECT_FALSE(GetReady);
  EXPECT_EQ(RoundNo, 1);
  EXPECT_EQ(Score, 0);
  game.Frames(60, kFrame);  // the round 1 caption takes a second to rise
  Shot("after_restart");
  EXPECT_GT(LitPixels(-4, 22, 24, 20), 50);  // "GAME DIFFICULTY: EASY" over the field
}

TEST_F(OverlayGame, EndOfGamePanelWithNameEntry) {
  HighScores[2][0] = {"Ada", 900};
  HighScores[2][1] = {"Bob", 500};
  StartPlaying(2);
  Score = 700;
  GameField->GameOver();
  ASSERT_TRUE(NameEntry);
  game.Frames(3, kFrame);
  Shot("game_over_fading");
  game.Frames(60, kFrame);
  for (char c : std::string("Vortiq|."))  // "|" refused, "." deletes the "q"
    Key(static_cast<uint8_t>(c));
  EXPECT_EQ(GameOverlays->TypedName, "Vorti");
  Shot("game_over_name_entry");

  for (int i = 0; i < 30; ++i) Key('x');
  ASSERT_EQ(GameOverlays->TypedName.size(), 26u);
  screens_test::ResetSoundProbe();
  Key('y');  // the 27th character is refused but still clicks
  EXPECT_EQ(GameOverlays->TypedName.size(), 26u);
  EXPECT_EQ(screens_test::SoundsSinceProbe(), 1);
  for (int i = 0; i < 21; ++i) Key(8);
  EXPECT_EQ(GameOverlays->TypedName, "Vorti");

  Key(13);
  EXPECT_FALSE(NameEntry);
  EXPECT_EQ(HighScores[2][1].Name, "Vorti");
  game.Frames(20, kFrame);
  Hover(10, 33);
  Shot("game_over_panel");

  game.Click(10, 33);  // PLAY AGAIN: a new game at the same difficulty
  EXPECT_TRUE(GetReady);
  EXPECT_FALSE(GameOverShown);
  EXPECT_EQ(Difficulty, 2);
}

TEST_F(OverlayGame, EscapeConfirmsTheNameAndLeavesOnTheNextFrame) {
  StartPlaying(1);
  Score = 250;
  GameField->GameOver();
  game.Frames(70, kFrame);
  game.Type(27);
  game.Frames(1);
  EXPECT_EQ(HighScores[1][0].Name, "Unknown");
  EXPECT_EQ(ActiveScene, PlayScene);
  game.Frames(1);
  EXPECT_EQ(ActiveScene, MainMenuScene);
}

TEST_F(OverlayGame, InfoPanelWarnsInRedAndShowsTheTimeBonus) {
  StartPlaying(2);
  TimeLeft = 95000;
  Lives = 1;
  GameField->Balls.clear();
  GameField->RevealPiece(-35, 44, -5, -44);  // 42.86 %
  game.Frames(60, kFrame);
  TInfoWin& panel = *GameField->InfoWin;
  EXPECT_EQ(panel.DisplayedPercent, 43);
  panel.TimeHidden = false;
  Shot("info_panel_warning");
  EXPECT_GT(RedPixels(-42, -6.6f, -30, -9.5f), 20);  // the clock under 10 s
  EXPECT_GT(RedPixels(-38.6f, 8.4f, -36, 5.5f), 5);     // the last life
  Key(27);
  game.Frames(1);
  EXPECT_EQ(RedPixels(-42, -6.6f, -30, -9.5f), 0);  // white while paused
  EXPECT_EQ(RedPixels(-38.6f, 8.4f, -36, 5.5f), 0);

  Key(27);
  game.Frames(1);
  GameField->Pieces.clear();  // a won round whose bonus is still counted up
  GameField->RevealPiece(-35, 44, 35, -44);
  FrozenPercent = 93;
  Score = panel.DisplayedScore + 2000;
  game.Frames(1);
  EXPECT_GT(LitPixels(-44, 34, -34, 32.5f), 20);  // "TIME BONUS"
  Shot("info_panel_time_bonus");
}
