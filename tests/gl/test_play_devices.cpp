// Whole games through the real loop with a pad alone and with fingers alone: from the main
// menu into a game, lines of both kinds, the pause, a pad unplugged in play, and a name spelt
// by the pad at the end.
#include <gtest/gtest.h>

#include <string>

#include "difficulty_screen.h"
#include "game_field.h"
#include "game_splitline.h"
#include "game_state.h"
#include "genInput.h"
#include "high_scores.h"
#include "play_overlays.h"
#include "play_screen.h"
#include "seeded_round.h"
#include "test_files.h"
#include "test_screens_support.h"

namespace {
using screens_test::ScreensTest;

class PlayDevices : public ScreensTest {
 protected:
  void Button(PlatPadButton b) {
    game->PadButton(b, true);
    game->Frames(1);
    game->PadButton(b, false);
    game->Frames(1);
  }
  // A line has just been started at the cursor, of the given kind.
  static bool LineStarted(bool horizontal) {
    return GameField && !GameField->GrowingLines.empty() &&
           GameField->GrowingLines.back()->Horizontal == horizontal;
  }
  // Where a click would start a line: no wall or revealed piece there.
  static bool FreeSpot(float worldX, float worldY) {
    return !GameField->PointOnLine(worldX - 10, worldY) &&
           !GameField->PointInPiece(worldX - 10, worldY);
  }
  // Until no line grows (it became a wall or broke); at most 20 s of game time.
  void FinishLine() { game->FramesUntil([] { return !LineGrowing; }, 1200); }
  std::string Log() const { return ReadFile(game->dir() + "log.txt"); }
  // Into play: the countdown run out.
  bool InPlay() {
    return game->FramesUntil([] { return ActiveScene == PlayScene && !GetReady && GameRunning; },
                             600);
  }
};

TEST_F(PlayDevices, APadAloneFromTheMenuToANameInTheTopTen) {
  SeedField(*GameField, 7);
  ASSERT_TRUE(game->AttachPad());
  game->Frames(1);
  EXPECT_NE(Log().find("Game pad added"), std::string::npos) << Log();

  Button(PlatPadButton::DpadDown);  // NEW GAME
  Button(PlatPadButton::A);
  ASSERT_EQ(ActiveScene, DifficultyScene);
  Button(PlatPadButton::A);  // opened by the pad, the screen starts on its first item, EASY
  ASSERT_TRUE(InPlay());
  EXPECT_EQ(Difficulty, 1);

  // The stick steers the cursor into the field; A starts a vertical line, B a horizontal one.
  const float x0 = CursorX;
  game->PadAxis(PlatPadAxis::LeftX, 1.0f);
  game->Frames(24);  // 0.4 s of a 1 s crossing
  game->PadAxis(PlatPadAxis::LeftX, 0.0f);
  game->Frames(1);
  EXPECT_GT(CursorX, x0 + 5);
  EXPECT_LT(CursorX, x0 + 40);
  EXPECT_EQ(LastDevice, TInputDevice::Pad);
  game->PadButton(PlatPadButton::A, true);
  game->Frames(1);
  EXPECT_TRUE(LineStarted(false));
  game->PadButton(PlatPadButton::A, false);
  FinishLine();
  game->PadAxis(PlatPadAxis::LeftX, -1.0f);  // off the new wall, then up
  game->Frames(10);
  game->PadAxis(PlatPadAxis::LeftX, 0.0f);
  game->PadAxis(PlatPadAxis::LeftY, -1.0f);
  game->Frames(20);
  game->PadAxis(PlatPadAxis::LeftY, 0.0f);
  game->Frames(1);
  for (int i = 0; i < 40 && !FreeSpot(CursorX, CursorY); ++i) {  // past a revealed piece
    game->PadButton(PlatPadButton::DpadRight, true);
    game->Frames(3);
    game->PadButton(PlatPadButton::DpadRight, false);
    game->Frames(1);
  }
  ASSERT_TRUE(FreeSpot(CursorX, CursorY));
  game->PadButton(PlatPadButton::B, true);
  game->Frames(1);
  EXPECT_TRUE(LineStarted(true)) << "B in play draws a horizontal line";
  game->PadButton(PlatPadButton::B, false);
  FinishLine();
  ASSERT_TRUE(GameRunning);

  // Start pauses and resumes, as the pause key does; B there does not draw.
  Button(PlatPadButton::Start);
  game->Frames(2);
  EXPECT_FALSE(GameRunning);
  Button(PlatPadButton::Start);
  game->Frames(2);
  EXPECT_TRUE(GameRunning);

  // Unplugged in play: the game waits, as it does when the window loses the focus.
  game->DetachPad();
  game->Frames(2);
  EXPECT_FALSE(GameRunning);
  EXPECT_NE(Log().find("Game pad removed"), std::string::npos);
  ASSERT_TRUE(game->AttachPad());
  Button(PlatPadButton::Start);
  game->Frames(2);
  ASSERT_TRUE(GameRunning);

  // The clock runs out on a score for the top 10; the pad spells "ABC" arcade-style and A
  // confirms it.
  Score = 50000;
  TimeLeft = 1;
  ASSERT_TRUE(game->FramesUntil([] { return GameOverShown; }, 60));
  ASSERT_TRUE(game->FramesUntil([] { return GameOverlays->GameOverFade >= 1.0f; }, 200));
  ASSERT_TRUE(NameEntry);
  for (PlatPadButton b : {PlatPadButton::DpadUp, PlatPadButton::DpadRight, PlatPadButton::DpadUp,
                          PlatPadButton::DpadRight, PlatPadButton::DpadUp,
                          PlatPadButton::DpadUp})
    Button(b);
  EXPECT_EQ(GameOverlays->TypedName, "ABC");
  Button(PlatPadButton::A);
  game->Frames(2);
  EXPECT_FALSE(NameEntry);
  bool found = false;
  for (const THighScoreEntry& e : HighScores[1]) found = found || e.Name == "ABC";
  EXPECT_TRUE(found) << "the name is in the EASY table";
}

TEST_F(PlayDevices, FingersSwipeBothKindsOfLineTapAMenuItemAndPauseWithTwo) {
  SeedField(*GameField, 7);
  // A tap on NEW GAME is a click there.
  game->Finger(GameDriver::FingerAction::Down, 1, 10, 15.25f);
  game->Frames(1);
  game->Finger(GameDriver::FingerAction::Up, 1, 10, 15.25f);
  game->Frames(3);
  ASSERT_EQ(ActiveScene, DifficultyScene);
  game->Finger(GameDriver::FingerAction::Down, 1, 10, 15.25f);  // EASY
  game->Frames(1);
  game->Finger(GameDriver::FingerAction::Up, 1, 10, 15.25f);
  ASSERT_TRUE(InPlay());
  EXPECT_EQ(LastDevice, TInputDevice::Touch);

  // A mostly vertical swipe starts a vertical line where the finger came down.
  game->Finger(GameDriver::FingerAction::Down, 2, 0, 10);
  game->Frames(1);
  game->Finger(GameDriver::FingerAction::Move, 2, 0.5f, 20);
  game->Frames(1);
  ASSERT_TRUE(LineStarted(false)) << "vertical swipe";
  EXPECT_FLOAT_EQ(GameField->GrowingLines.back()->StartX, 0);
  EXPECT_FLOAT_EQ(GameField->GrowingLines.back()->StartY, 10);
  game->Finger(GameDriver::FingerAction::Up, 2, 0.5f, 20);
  FinishLine();

  // A mostly horizontal one, a horizontal line; a tap after it repeats that kind.
  game->Finger(GameDriver::FingerAction::Down, 3, 30, -20);
  game->Frames(1);
  game->Finger(GameDriver::FingerAction::Move, 3, 38, -21);
  game->Frames(1);
  ASSERT_TRUE(LineStarted(true)) << "horizontal swipe";
  game->Finger(GameDriver::FingerAction::Up, 3, 38, -21);
  FinishLine();
  ASSERT_TRUE(FreeSpot(30, 25));
  game->Finger(GameDriver::FingerAction::Down, 4, 30, 25);
  game->Frames(1);
  game->Finger(GameDriver::FingerAction::Up, 4, 30, 25);
  game->Frames(1);
  EXPECT_TRUE(LineStarted(true)) << "a tap gives the kind last swiped";
  FinishLine();
  ASSERT_TRUE(GameRunning);

  // Two fingers together pause.
  game->Finger(GameDriver::FingerAction::Down, 5, 0, 0);
  game->Finger(GameDriver::FingerAction::Down, 6, 10, 0);
  game->Frames(1);
  game->Finger(GameDriver::FingerAction::Up, 5, 0, 0);
  game->Finger(GameDriver::FingerAction::Up, 6, 10, 0);
  game->Frames(4);
  EXPECT_FALSE(GameRunning);
}
}  // namespace
