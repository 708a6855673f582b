// game_state: the globals of a game in progress (difficulty, round, lives, score, clock, the
// round-flow flags and the won-round picture handshake). The field, the info panel, the
// overlays and the high-score entry all read and write them; this unit only holds them.
// Main thread only. ResetGameState puts every value back to its start-of-program value, so
// a test can begin from a known state.
#pragma once

#include <cstdint>

// Area of the whole field in square field units (70 x 88); the base of every percentage.
constexpr float kFieldArea = 6160.0f;

extern uint8_t Difficulty;  // 1 EASY, 2 NORMAL, 3 HARD
extern uint8_t RoundNo;     // 1-based; an 8-bit counter that may wrap
extern uint8_t Lives;       // lives left in the current round
extern int32_t Score;       // may go negative through line penalties
extern int64_t TimeLeft;    // ticks of 0.1 ms left in the round
extern int32_t WinPercent;  // share of the field to reveal
extern float LineSpeed;     // a split-line half grows 10 x LineSpeed units per second
extern float BaseBallSpeed;  // added to every ball's cruising speed; never changed

extern bool GetReady;       // the countdown before round 1 runs
extern bool GameRunning;    // play runs; false while paused or when no game is on
extern bool GameOverShown;  // the end-of-game panel is up
extern bool NameEntry;      // the player types a name for the top 10
extern bool LineGrowing;    // a split line grows; no second one may start

extern int32_t FrozenPercent;  // fill percent of a round won by percentage, -1 = none
extern float FilledArea;       // revealed area, square field units
extern float ShownArea;        // area of the pieces that have finished appearing
extern int32_t PlaceInTop;     // 1..10 = place reached in the top 10, 11 = none

// Won-round handshake: the whole-field piece waits for a click (WaitForClick), the click
// handler answers (ContinueClicked), the faded-out piece asks for the next picture
// (PictureChangePending).
extern bool PictureChangePending;
extern bool WaitForClick;
extern bool ContinueClicked;

// Mouse-button latches: a press counts once, on the first frame it is seen. The line start
// and the in-game menus share LeftWasDown.
extern bool LeftWasDown;
extern bool RightWasDown;
// Whether the system pointer is shown; the field hides it over the playing area.
extern bool SystemCursorShown;

extern const char* const DifficultyNames[4];  // [1] "EASY", [2] "NORMAL", [3] "HARD"

// The share of the field the round counts as revealed: the frozen percentage of a round won
// by percentage, else round(FilledArea / 6160 x 100), halves to even.
int32_t TargetPercent();

void ResetGameState();
