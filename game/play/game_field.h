// game_field: the playing field. TLINE is a finished wall; TField owns the balls, the walls,
// the growing split lines and the revealed pieces, answers the geometric questions about
// them, decides what a new wall closes off, and runs the round flow in its update.
//
// Coordinates: the field spans x -35..35 and y -44..44 (area 6160, y up). Balls, walls and
// pieces hold field coordinates and are drawn under a translation of (+10, 0); growing lines,
// the cursor, particles and pop-ups hold world coordinates (field x + 10). Rectangles are
// passed as (xLeft, yTop, xRight, yBottom). Time is ticks of 0.1 ms.
//
// The field's objects live in its four lists and nowhere else: one leaves its list, and is
// destroyed, when the list is cleared or right after an update that left it dead. Update
// never calls GL; Draw never changes game state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game_cursor.h"
#include "gen2DScene.h"
#include "genGeneralObjects.h"

// The field's area in world coordinates.
constexpr TWorldRect kFieldWorld{-25, -44, 45, 44};

class FontObj;
class TBALL;
class TDET;
class TFreePart;
class TInfoWin;

// A finished wall. Vertical when X1 == X2 (stored top end first, Y1 > Y2), else horizontal
// (left end first, X1 < X2). Its size is fixed when it is made: 1 x AspectFactor thick and
// 0.25 longer than its ends for a vertical wall, 1 thick and 0.25 x AspectFactor longer for a
// horizontal one; the ball collision reads those half sizes.
class TLINE : public TGENBase2DSceneObject {
 public:
  TLINE(float x1, float y1, float x2, float y2);
  bool Vertical() const { return X1 == X2; }
  void Draw() override;
  void Update(uint32_t dt) override;  // nothing

  float X1, Y1, X2, Y2;
};

class TField : public TGENBase2DSceneObject {
 public:
  TField();  // also stores the pop-ups' font handle (PopupFont)
  ~TField() override;

  void Draw() override;
  // While play runs the field's background stays the same (DrawStaticPart); the overlays of
  // the countdown, the pause and the game's end share nothing.
  TStaticShare StaticShare(TLayerKey& key) const override;
  void DrawStaticPart() override;
  void DrawRest() override;
  // The round flow, in this order: countdown; end-of-game panel; pause menu; else play:
  // clock, caption, balls, growing lines, walls, cursor, shown area (next round once the
  // whole picture is done), pieces, frozen percent, picture change.
  void Update(uint32_t dt) override;
  // Cursor follow, menus, and during play the click on the whole picture, the cursor trail
  // and the start of split lines.
  void MouseInput() override;
  void KeyInput() override;

  // ---- Geometry (field coordinates) ----
  // Balls (destroyed ones not yet removed included) whose centre lies strictly inside.
  int CountBallsIn(float xLeft, float yTop, float xRight, float yBottom) const;
  // Within 0.25 of some piece (edges included).
  bool PointInPiece(float x, float y) const;
  // Within 0.25 of some wall's axis, between its ends.
  bool PointOnLine(float x, float y) const;
  // Adds the piece (showing GamePicture) and its points round(width x height / 10).
  TFreePart& RevealPiece(float xLeft, float yTop, float xRight, float yBottom);
  // Every live ball whose centre is in a piece bursts, for round(10 x HalfWidth x Speed).
  void ExplodeTrappedBalls();
  int LiveBallCount() const;
  // Sets FilledArea to the area of all pieces; returns the area of the pieces that are Done.
  float MeasurePieces();
  // Runs right after the wall (x1, y1, x2, y2) has been put at the front of Lines: reveals
  // each side holding fewer than two balls, bursts the balls trapped in pieces, and wins the
  // round when no live ball is left or the revealed share reaches WinPercent. True = won.
  bool CloseOff(float x1, float y1, float x2, float y2);

  // ---- Round flow ----
  void StartGame(uint8_t difficulty);  // countdown first; the round starts after 4 s
  void StartRound();  // walls, balls, clock and targets from Difficulty and RoundNo
  void NextRound();   // RoundNo + 1, then StartRound
  void GameOver();    // clock and play stop; the end-of-game panel and the top-10 entry
  void SetBorders();  // Lines := the four borders: top, bottom, left, right

  TStaticImage FieldBackground;
  TSMouse Cursor;
  // Never drawn: the alpha of its Colour is the blink of "- CLICK TO CONTINUE -".
  TStaticImage ContinueBlink;
  std::vector<std::unique_ptr<TBALL>> Balls;
  float AngleStep = 0;
  uint32_t ReadyTimer = 0;  // ticks since the countdown began
  float CaptionAlpha = 1;   // not reset by a round start: round 1 starts fully visible
  std::vector<std::unique_ptr<TLINE>> Lines;  // new walls go to the front
  std::vector<std::unique_ptr<TDET>> GrowingLines;  // at most one
  std::vector<std::unique_ptr<TFreePart>> Pieces;
  uint32_t TrailTimer = 0;  // ticks since the last cursor-trail particle
  FontObj* CaptionFont = nullptr;
  bool CaptionFading = false;
  TInfoWin* InfoWin = nullptr;  // the information panel, set by BuildPlayScene

  // State of the end-of-game panel, the name entry and the pause menu, drawn and driven by
  // the overlays (play_overlays.h). The top-10 entry in progress is the high-score unit's.
  TStaticImage GameOverTitle;
  TStaticImage GameOverPanel;
  float GameOverFade = 0;
  FontObj* MenuFont = nullptr;
  float CaretAlpha = 1;
  bool CaretFading = false;
  std::string TypedName;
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
  bool ConfirmBackOpen = false;
  bool ConfirmExitOpen = false;
  bool HoverBack = false;
  float AlphaBack = 1;
  TStaticImage PausePanel;
  FontObj* ListFont = nullptr;

  // Round starts reseed the random generator from the clock; tests that replay a seeded game
  // turn this off.
  bool ReseedFromClock = true;

 private:
  void UpdateCountdown(uint32_t dt);
  void UpdateCaption(uint32_t dt);
  void DrawFieldBackground();
  void PlayMouseInput();
};

// The playing area in world coordinates, strictly inside the border.
bool InsideField(float worldX, float worldY);
