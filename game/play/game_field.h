// game_field: the playing field. TField owns the balls, the walls (game_wall.h), the growing
// split lines and the revealed pieces, answers the geometric questions about them, decides
// what a new wall closes off, and runs the round flow. The play screen owns the field and
// draws the countdown, the pause menu and the end-of-game panel over it; the field's own
// passes are those of the countdown and of play.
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_cursor.h"
#include "game_wall.h"
#include "gen2DScene.h"
#include "genGeneralObjects.h"

// The field's area in world coordinates.
constexpr TWorldRect kFieldWorld{-25, -44, 45, 44};

class FontObj;
class TBALL;
class TDET;
class TFreePart;
class TInfoWin;

class TField : public TGENBase2DSceneObject, public TLineHost {
 public:
  TField();  // also stores the pop-ups' font handle (PopupFont)
  ~TField() override;

  // Play: the field's background, then the rest of DrawRest.
  void Draw() override;
  // While play runs the field's background stays the same (DrawStaticPart); the overlays of
  // the countdown, the pause and the game's end share nothing.
  TStaticShare StaticShare(TLayerKey& key) const override;
  void DrawStaticPart() override;
  void DrawRest() override;
  // The countdown before round 1 (or before a saved game goes on): "bon" at each second, the
  // first round (or the saved game) after 4 s.
  void UpdateCountdown(uint32_t dt);
  // The countdown, or play: clock, caption, balls, growing lines, walls, cursor, shown area
  // (next round once the whole picture is done), pieces, frozen percent, picture change.
  // Then OnCheckpoint when a round started, a wall was finished or a life lost.
  void Update(uint32_t dt) override;
  // Play: the click (or touch) on the whole picture, the cursor trail and the start of split
  // lines by buttons, Z and X, pad buttons and touch gestures.
  void MouseInput() override;

  // ---- Geometry (field coordinates) ----
  // Balls (destroyed ones not yet removed included) whose centre lies strictly inside.
  int CountBallsIn(float xLeft, float yTop, float xRight, float yBottom) const;
  // Within 0.25 of some piece (edges included).
  bool PointInPiece(float x, float y) const override;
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
  bool CloseOff(float x1, float y1, float x2, float y2) override;

  // ---- What a growing line hands over ----
  const TWalls& Walls() const override { return Lines; }
  void AdoptGrowingLine(std::unique_ptr<TDET> line) override;
  void AddWall(std::unique_ptr<TLINE> wall) override;

  // ---- Round flow ----
  // Countdown first; the round starts after 4 s. The panel shows round 1's values at once.
  void StartGame(uint8_t difficulty);
  void StartRound();  // walls, balls, clock and targets from Difficulty and RoundNo
  void NextRound();   // RoundNo + 1, then StartRound
  // Clock and play stop; the top-10 entry begins, then OnGameOver (the end-of-game panel).
  void GameOver();
  void SetBorders();  // Lines := the four borders: top, bottom, left, right

  TStaticImage FieldBackground;
  TSMouse Cursor;
  // Never drawn: the alpha of its Colour is the blink of "- CLICK TO CONTINUE -".
  TStaticImage ContinueBlink;
  std::vector<std::unique_ptr<TBALL>> Balls;
  float AngleStep = 0;
  uint32_t ReadyTimer = 0;  // ticks since the countdown began
  float CaptionAlpha = 1;   // not reset by a round start: round 1 starts fully visible
  TWalls Lines;  // new walls go to the front
  std::vector<std::unique_ptr<TDET>> GrowingLines;  // at most one
  std::vector<std::unique_ptr<TFreePart>> Pieces;
  uint32_t TrailTimer = 0;  // ticks since the last cursor-trail particle
  FontObj* CaptionFont = nullptr;
  FontObj* MenuFont = nullptr;  // the pieces' "- CLICK TO CONTINUE -" and the overlays' menus
  bool CaptionFading = false;
  TInfoWin* InfoWin = nullptr;  // the information panel, set by the play screen
  // The end-of-game panel's own state starts here; set by the play screen.
  std::function<void()> OnGameOver;
  // A moment worth keeping: a round began, a wall was finished or a life was lost; called at
  // the end of that update, with every list settled. Set by the play screen.
  std::function<void()> OnCheckpoint;
  // A round has started since the last game ended or was given up (a new game's countdown,
  // the game's end and the pause menu's way back to the main menu clear it): there is a game
  // to keep.
  bool InProgress = false;
  // The countdown leads back into a saved game instead of round 1.
  bool ResumeAfterCountdown = false;

  // Round starts reseed the random generator from the clock; tests that replay a seeded game
  // turn this off.
  bool ReseedFromClock = true;

 private:
  void UpdatePlay(uint32_t dt);
  void UpdateCaption(uint32_t dt);
  bool checkpointDue_ = false;
  void DrawFieldBackground();
  // A finger's gesture: a swipe starts a line where it came down, its way choosing the kind;
  // a tap starts one of the kind used last; two fingers pause.
  void TouchInput();
};

// The playing area in world coordinates, strictly inside the border.
bool InsideField(float worldX, float worldY);
