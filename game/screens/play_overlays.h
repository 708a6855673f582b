// play_overlays: what the field shows over itself and the in-game menus: the countdown screen,
// the pause menu with its two questions ("BACK TO MAIN MENU?", "EXIT GAME?"), and the
// end-of-game panel with the top 10 and the name entry. The field owns the slots and the
// state (hover flags and alphas, GameOverFade, TypedName, the caret); it calls in here:
//
//   Draw         countdown: DrawCountdown; game over: DrawGameOverPanel; paused: DrawPauseMenu
//   Update       game over: AnimateGameOverPanel; paused: AnimatePauseMenu
//   MouseInput   game over: GameOverMouseInput; paused: PauseMenuMouseInput
//   KeyInput     OverlayKeyInput, in every state
//
// Menu items are hit as boxes in world units, bounds included. Hovering an item plays "bon"
// as the hover starts; a click is the release of the left button over the item (LeftWasDown
// holds the button state of the previous pass) and plays "le". A hovered item flickers: its
// alpha falls by dt / 5000 and jumps back to 1.0 below 0.3.
//
// Keys: Escape, "p", "P" or Pause open and close the pause menu on the key pass after the one
// that saw the key, which also closes an open question without resuming. In the name entry
// "|" is refused, Backspace and "." delete, at most 26 characters are taken (a refused one
// still clicks), Return or Escape confirm (an empty name is stored as "Unknown"); an Escape
// that confirmed also leaves for the main menu on the next pass.
//
// The menu keys of menu_common (Up, Down, Tab, Shift+Tab, Return, Space) move and activate the
// same hover flags in the pause menu, its questions and the end-of-game panel once its items
// take clicks; the key that confirmed a name is not taken as one.
//
// The top-10 entry in progress is the high-score unit's (Top10Copy, Place). Draw functions call
// GL and change only presentation (font colours, the title's alpha); the others never call GL.
#pragma once

#include <cstdint>
#include <string>

class TField;
struct THighScoreEntry;

// A pause key was seen; the menu toggles on the first key pass without one.
extern bool PauseKeyLatch;
void ResetOverlays();  // PauseKeyLatch and the name entry's end back to 0 (start-up and tests)

void DrawCountdown(TField& f);
void DrawGameOverPanel(TField& f);
void DrawPauseMenu(TField& f);

// The panel's one-second fade-in, then the item flicker and the caret blink.
void AnimateGameOverPanel(TField& f, uint32_t dt);
// The flicker of the hovered items of the menu or of the open question.
void AnimatePauseMenu(TField& f, uint32_t dt);

// "PLAY AGAIN" (a new game at the same difficulty) and "BACK TO MENU"; they take no click
// while a name is typed or before the panel has faded in. The system pointer is shown.
void GameOverMouseInput(TField& f);
// "RESUME GAME", "OPTIONS", "RESTART" (round 1 at once, no countdown), "BACK TO MENU" and
// "EXIT GAME" (each asks first, YES / NO). The system pointer is shown.
void PauseMenuMouseInput(TField& f);

// The name entry while the end-of-game panel is up, else the pause key. Consumes LastChar,
// except while the panel fades in and when an Escape or Return confirms a name.
void OverlayKeyInput(TField& f);

// The program ends while a name is typed: the result is kept with the name typed so far
// ("Unknown" when empty), without the effects of a confirmation.
void CommitNameInProgress(TField& f);

// The text of top-10 row `row` (0-based) into s: number, ". ", name, dots, points, where name,
// dots and points fill 35 characters (no dots when they are longer).
void BuildTopTenRow(std::string& s, int row, const THighScoreEntry& e);
