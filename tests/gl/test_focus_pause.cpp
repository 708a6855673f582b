// Switching away from the window pauses a game in play; only the player resumes it.
#include <gtest/gtest.h>

#include "game_driver.h"
#include "game_field.h"
#include "play_screen.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genWindow.h"
#include "main_menu_screen.h"

namespace {
void Send(PlatEventKind kind) {
  PlatEvent e;
  e.kind = kind;
  WindowProc(e);
}
}  // namespace

TEST(FocusPause, LosingFocusOrMinimisingPausesPlay) {
  GameDriver game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 400));
  SetActiveScene(PlayScene);
  GameField->StartGame(2);

  Send(PlatEventKind::FocusLost);  // the countdown is not paused
  game.Frames(1);
  EXPECT_TRUE(GetReady);
  ASSERT_TRUE(game.FramesUntil([] { return !GetReady; }, 400));
  ASSERT_TRUE(GameRunning);

  for (PlatEventKind kind : {PlatEventKind::FocusLost, PlatEventKind::Minimized}) {
    Send(kind);
    const int64_t time = TimeLeft;
    game.Frames(60);
    EXPECT_FALSE(GameRunning);
    EXPECT_EQ(TimeLeft, time);  // the clock waits
    Send(PlatEventKind::FocusGained);  // coming back does not resume by itself
    game.Frames(5);
    EXPECT_FALSE(GameRunning);
    game.Type('p');  // the pause key resumes, on the pass after the one that saw it
    game.Frames(3);
    EXPECT_TRUE(GameRunning);
  }

  // Away from the game screen nothing happens to the game.
  SetActiveScene(MainMenuScene);
  Send(PlatEventKind::FocusLost);
  game.Frames(1);
  EXPECT_TRUE(GameRunning);
}
