/*
 * Holds the shared state of the game in progress and gives it its first values. The constant at
 * the end runs ResetGameState during static initialisation, before main, so the values set there
 * are also the program's start values; a new global needs its line in that function.
 */
#include "game_state.h"

#include "genUtils.h"

uint8_t Difficulty;
uint8_t RoundNo;
uint8_t Lives;
int32_t Score;
int64_t TimeLeft;
int32_t WinPercent;
float LineSpeed;
float BaseBallSpeed;
bool GetReady;
bool GameRunning;
bool GameOverShown;
bool NameEntry;
bool LineGrowing;
int32_t FrozenPercent;
float FilledArea;
float ShownArea;
int32_t PlaceInTop;
bool PictureChangePending;
bool WaitForClick;
bool ContinueClicked;
bool LeftWasDown;
bool RightWasDown;
bool SystemCursorShown;

const char* const DifficultyNames[4] = {"", "EASY", "NORMAL", "HARD"};

int32_t TargetPercent() {
  if (FrozenPercent >= 0) return FrozenPercent;
  // An area of 770 gives 12.5, which rounds to the even 12.
  return RoundEven(static_cast<double>(FilledArea) / kFieldArea * 100);
}

void ResetGameState() {
  Difficulty = 2;
  RoundNo = 1;
  Lives = 0;
  Score = 0;
  TimeLeft = 0;
  WinPercent = 91;
  LineSpeed = 3.0f;
  BaseBallSpeed = 1.0f;
  GetReady = false;
  GameRunning = false;
  GameOverShown = false;
  NameEntry = false;
  LineGrowing = false;
  // Not 0, which TargetPercent would take as a frozen percentage.
  FrozenPercent = -1;
  FilledArea = 0;
  ShownArea = 0;
  PlaceInTop = 11;
  PictureChangePending = false;
  WaitForClick = false;
  ContinueClicked = false;
  LeftWasDown = false;
  RightWasDown = false;
  SystemCursorShown = true;
}

namespace {
// Start-of-program values without a start-up call: the state is usable before any game.
[[maybe_unused]] const bool initialised = (ResetGameState(), true);
}  // namespace
