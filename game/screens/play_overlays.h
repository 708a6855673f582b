// play_overlays: what the field shows over itself and the in-game menus: the countdown screen,
// the pause menu with its two questions ("BACK TO MAIN MENU?", "EXIT GAME?"), and the
// end-of-game panel with the top 10 and the name entry. Their state (TPlayOverlays: panels,
// hover flags and alphas, GameOverFade, TypedName, the caret) belongs to the play screen,
// which calls in here after the field's own pass:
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
// that confirmed also leaves for the main menu on the next pass. A pad (its d-pad arrives as
// the arrows, A as Return) spells the name arcade-style: Up and Down step the letter before
// the caret through A-Z, 0-9 and the space, round the ends (no letter yet counts as the
// space), Right adds an "A", Left takes the last letter away.
//
// The menu keys of menu_common (Up, Down, Tab, Shift+Tab, Return, Space) move and activate the
// same hover flags in the pause menu, its questions and the end-of-game panel once its items
// take clicks; the key that confirmed a name is not taken as one. Y and N answer either
// question. As in menu_common, the keys' highlight does not flicker, the items it is not on
// rest dimmer and the lit one has a bar behind it; a menu or question a key opens (the pause
// key, a Return, a confirmed name) starts on its first item, and so does one that comes up by
// itself while the keys hold the highlight (a lost focus, the end of a game played with them).
//
// The top-10 entry in progress is the high-score unit's (Top10Copy, Place). Draw functions call
// GL and change only presentation (font colours, the title's alpha); the others never call GL.
#pragma once

#include <cstdint>
#include <string>

#include "genGeneralObjects.h"

class FontObj;
class TField;
struct THighScoreEntry;

struct TPlayOverlays {
  TPlayOverlays();  // the panels' textures and the list font, by key
  // The game just ended: the panel fades in from nothing, the caret blinks, no name typed.
  void GameEnded();

  TStaticImage GameOverTitle;
  TStaticImage GameOverPanel;
  TStaticImage PausePanel;
  float GameOverFade = 0;
  FontObj* ListFont = nullptr;
  float CaretAlpha = 1;
  bool CaretFading = false;
  std::string TypedName;
  // One flag and alpha per place: the pause menu and the end panel share RESTART / PLAY AGAIN
  // and BACK TO MENU, the two questions YES and NO.
  bool HoverRestart = false;
  float AlphaRestart = 1;
  bool HoverOptions = false;
  float AlphaOptions = 1;
  bool HoverResume = false;
  float AlphaResume = 1;
  bool HoverExit = false;
  float AlphaExit = 1;
  bool HoverYes = false;
  float AlphaYes = 1;
  bool HoverNo = false;
  float AlphaNo = 1;
  bool HoverBack = false;
  float AlphaBack = 1;
  bool ConfirmBackOpen = false;
  bool ConfirmExitOpen = false;
};

// A pause key was seen; the menu toggles on the first key pass without one.
extern bool PauseKeyLatch;
void ResetOverlays();  // PauseKeyLatch and the name entry's end back to 0 (start-up and tests)

void DrawCountdown(TPlayOverlays& o, TField& f);
void DrawGameOverPanel(TPlayOverlays& o, TField& f);
void DrawPauseMenu(TPlayOverlays& o, TField& f);

// The panel's one-second fade-in, then the item flicker and the caret blink.
void AnimateGameOverPanel(TPlayOverlays& o, uint32_t dt);
// The flicker of the hovered items of the menu or of the open question.
void AnimatePauseMenu(TPlayOverlays& o, uint32_t dt);

// "PLAY AGAIN" (a new game at the same difficulty) and "BACK TO MENU"; they take no click
// while a name is typed or before the panel has faded in. The system pointer is shown.
void GameOverMouseInput(TPlayOverlays& o, TField& f);
// "RESUME GAME", "OPTIONS", "RESTART" (round 1 at once, no countdown), "BACK TO MENU" and
// "EXIT GAME" (each asks first, YES / NO). The system pointer is shown.
void PauseMenuMouseInput(TPlayOverlays& o, TField& f);

// The name entry while the end-of-game panel is up, else the pause key. Consumes LastChar,
// except while the panel fades in and when an Escape or Return confirms a name.
void OverlayKeyInput(TPlayOverlays& o, TField& f);

// The program ends while a name is typed: the result is kept with the name typed so far
// ("Unknown" when empty), without the effects of a confirmation.
void CommitNameInProgress(TPlayOverlays& o);

// The text of top-10 row `row` (0-based) into s: number, ". ", name, dots, points, where name,
// dots and points fill 35 characters (no dots when they are longer).
void BuildTopTenRow(std::string& s, int row, const THighScoreEntry& e);
