/*
 * Runs a round from countdown to win or game over, and turns clicks and finger gestures into new
 * split lines. Each update moves balls, growing lines and walls in that order, then measures the
 * revealed pieces to decide whether the next round starts. CloseOff does the scoring work: it
 * finds the rectangles beside a new wall, reveals those with too few balls and tests for a win.
 * Round starts, finished walls and lost lives only set checkpointDue_; the callback waits for the
 * end of Update, when no list is being walked. GetReady, GameRunning and GameOverShown together
 * gate updating, input and drawing.
 */
#include "game_field.h"

#include <cmath>
#include <numbers>

#include "game_ball.h"
#include "game_infopanel.h"
#include "game_particles.h"
#include "game_pictures.h"
#include "game_pieces.h"
#include "game_options.h"
#include "game_splitline.h"
#include "game_state.h"
#include "high_scores.h"
#include "genDevices.h"
#include "genDraw.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSounds.h"
#include "genTextures.h"
#include "genUtils.h"

// ---- Construction ----------------------------------------------------------------------------

TField::TField()
    : FieldBackground(GetTexture("fbg"), 10, 0, 70, 88),
      ContinueBlink(GetTexture("ctc"), 10, 0, 70, 88) {
  SetWidth(71);
  SetHeight(89);
  MouseInputOn = true;
  CaptionFont = GetFont("machines");
  MenuFont = GetFont("xenotron");
  if (MenuFont) MenuFont->Color = Vector4(1, 1, 1, 1);
  PopupFont = GetFont("xenotron");
}

TField::~TField() = default;

// World x -25..45 is field x -35..35 shifted by 10, so callers subtract 10 before asking the piece
// and wall tests.
bool InsideField(float x, float y) { return -25 < x && x < 45 && -44 < y && y < 44; }

// ---- Geometry --------------------------------------------------------------------------------

int TField::CountBallsIn(float xLeft, float yTop, float xRight, float yBottom) const {
  // The comparisons are strict, so a ball centred exactly on a new wall counts for neither side of
  // it.
  int n = 0;
  for (const auto& b : Balls)
    if (xLeft < b->X && b->X < xRight && yBottom < b->Y && b->Y < yTop) ++n;
  return n;
}

bool TField::PointInPiece(float x, float y) const {
  for (const auto& p : Pieces)
    if (p->Left - 0.25f <= x && x <= p->Right + 0.25f && p->Bottom - 0.25f <= y &&
        y <= p->Top + 0.25f)
      return true;
  return false;
}

// Relies on vertical walls running from top (Y1) to bottom (Y2) and horizontal ones from left (X1)
// to right (X2); a wall stored the other way round would not be found.
bool TField::PointOnLine(float x, float y) const {
  for (const auto& L : Lines) {
    if (L->Vertical()) {
      if (L->Y2 <= y && y <= L->Y1 && std::fabs(x - L->X1) <= 0.25f) return true;
    } else if (L->X1 <= x && x <= L->X2 && std::fabs(y - L->Y1) <= 0.25f) {
      return true;
    }
  }
  return false;
}

TFreePart& TField::RevealPiece(float xLeft, float yTop, float xRight, float yBottom) {
  // Points are a tenth of the area: the whole field gives 70 x 88 / 10 = 616. The returned
  // reference stays good while the piece is in Pieces, because the list holds pointers and may
  // grow without moving the piece.
  const int32_t points = RoundEven((static_cast<double>(xRight) - xLeft) *
                                   (static_cast<double>(yTop) - yBottom) / 10);
  ParticleSys->EmitScorePopup(points, 1, xLeft + 15, yTop - 10);
  auto piece = std::make_unique<TFreePart>(xLeft, yTop, xRight, yBottom);
  piece->Owner = this;
  Pieces.push_back(std::move(piece));
  Score += points;
  return *Pieces.back();
}

void TField::ExplodeTrappedBalls() {
  for (const auto& b : Balls) {
    // A burst ball stays in Balls until its next update, so the Dead test keeps it from scoring
    // twice.
    if (b->Dead || !PointInPiece(b->X, b->Y)) continue;
    b->Dead = true;
    const int32_t points = RoundEven(10.0 * b->HalfWidth * b->Speed);
    Score += points;
    ParticleSys->EmitScorePopup(points, 0, b->X + 10, b->Y);
    PlaySound("bexp", false);
  }
}

int TField::LiveBallCount() const {
  int n = 0;
  for (const auto& b : Balls)
    if (!b->Dead) ++n;
  return n;
}

float TField::MeasurePieces() {
  float all = 0, shown = 0;
  for (const auto& p : Pieces) {
    const float area = (p->Right - p->Left) * (p->Top - p->Bottom);
    all += area;
    if (p->Done) shown += area;
  }
  FilledArea = all;
  return shown;
}

namespace {
// Ten points for each second left: 450 000 ticks give 450.
int32_t TimeBonus() { return static_cast<int32_t>(10 * (TimeLeft / 10000)); }

// Each difficulty step costs 5 s and every second round 1 s more: difficulty 2 in round 5 gives 1
// 010 000 - 100 000 - 20 000 = 890 000 ticks, or 89 s.
int64_t RoundTime() {
  return 1010000 - 50000 * static_cast<int64_t>(Difficulty) -
         10000 * static_cast<int64_t>(RoundNo / 2);
}
}  // namespace

bool TField::CloseOff(float x1, float y1, float x2, float y2) {
  if (x1 == x2) {
    // The nearest vertical walls on each side that span the new wall's whole length.
    float left = -35, right = 35;
    // The new wall is already in Lines, but the strict comparisons with x1 pass over it. With a
    // full-height wall at -10 and a new one at 5, left becomes -10 and right stays at the border,
    // 35. Shorter walls that do not span the new one are ignored.
    for (const auto& L : Lines) {
      if (!L->Vertical() || !(L->Y1 >= y1 && L->Y2 <= y2)) continue;
      if (L->X1 > left && L->X1 < x1) left = L->X1;
      if (L->X1 < right && L->X1 > x1) right = L->X1;
    }
    // One ball is few enough, so a side can be revealed with a ball in it; both sides are revealed
    // when each holds at most one. The bursting waits until both are in Pieces.
    if (CountBallsIn(left, y1, x1, y2) < 2) RevealPiece(left, y1, x1, y2);
    if (CountBallsIn(x1, y1, right, y2) < 2) RevealPiece(x1, y1, right, y2);
  } else {
    float upper = 44, lower = -44;
    for (const auto& L : Lines) {
      if (L->Vertical() || !(L->X1 <= x1 && L->X2 >= x2)) continue;
      if (L->Y1 < upper && L->Y1 > y1) upper = L->Y1;
      if (L->Y1 > lower && L->Y1 < y1) lower = L->Y1;
    }
    if (CountBallsIn(x1, upper, x2, y1) < 2) RevealPiece(x1, upper, x2, y1);
    if (CountBallsIn(x1, y1, x2, lower) < 2) RevealPiece(x1, y1, x2, lower);
  }
  ExplodeTrappedBalls();

  // Balls is left alone here: the burst ones still need an update to splash and leave, and
  // UpdatePlay starts the next round only when the list is empty.
  if (LiveBallCount() == 0) {
    Pieces.clear();
    RevealPiece(-35, 44, 35, -44);
    PlaySound("ma", false);
    Lines.clear();
    Score += TimeBonus();
    return true;
  }
  MeasurePieces();
  // The share is rounded before the test, so an area of 5520 of 6160, 89.6 percent, already meets
  // a target of 90.
  const int32_t percent = RoundEven(static_cast<double>(FilledArea) / kFieldArea * 100);
  if (percent < WinPercent) return false;
  // Kept before the single whole-field piece replaces the others, since the next MeasurePieces
  // will count the full area.
  FrozenPercent = percent;
  Pieces.clear();
  Balls.clear();  // the balls still alive vanish without points or effects
  RevealPiece(-35, 44, 35, -44);
  PlaySound("ma", false);
  Score += TimeBonus();
  Lines.clear();
  return true;
}

// ---- Round flow ------------------------------------------------------------------------------

void TField::SetBorders() {
  // Ends are given top to bottom and left to right, the order that PointOnLine and CloseOff depend
  // on.
  Lines.clear();
  Lines.push_back(std::make_unique<TLINE>(-35, 44, 35, 44));
  Lines.push_back(std::make_unique<TLINE>(-35, -44, 35, -44));
  Lines.push_back(std::make_unique<TLINE>(-35, 44, -35, -44));
  Lines.push_back(std::make_unique<TLINE>(35, 44, 35, -44));
}

void TField::StartGame(uint8_t difficulty) {
  LastChar = 0;
  RoundNo = 1;
  StopSound("dgo");
  StopSound("ma");
  GameRunning = true;
  LineGrowing = false;
  Score = 0;
  GameOverShown = false;
  NameEntry = false;
  Difficulty = difficulty;
  GetReady = true;
  ReadyTimer = 0;
  ResumeAfterCountdown = false;
  InProgress = false;  // until its first round starts
  PictureIndex = 0;
  // What round 1 will start with, so the panel never shows the last game's during the
  // countdown.
  Lives = static_cast<uint8_t>(6 - Difficulty);
  // RoundTime reads Difficulty and RoundNo, so both must be set before this.
  TimeLeft = RoundTime();
  FilledArea = 0;
  FrozenPercent = -1;
}

void TField::StartRound() {
  // Comes before the shuffle and the balls, which both draw on the random generator.
  if (ReseedFromClock) Randomize();
  StopSound("ma");
  GameOverShown = false;
  if (RoundNo == 1) ShufflePictures();
  SetBorders();
  GrowingLines.clear();
  if (CaptionFont) CaptionFont->Color = Vector4(1, 1, 1, 0);
  CaptionFading = false;
  Lives = static_cast<uint8_t>(6 - Difficulty);
  if (RoundNo == 1) Score = 0;

  // Difficulty 2 in round 5 gives 0 or 1, plus 2 + 3 + 2, so 7 or 8 balls. The constant 3 keeps n
  // above zero for the division below.
  const uint32_t n = RandomInt(Difficulty) + Difficulty + 3 + RoundNo / 2;
  AngleStep = static_cast<float>(2 * std::numbers::pi / n);
  Balls.clear();
  for (uint32_t i = 0; i < n; ++i) {
    auto ball = std::make_unique<TBALL>();
    ball->Owner = this;
    const float a = static_cast<float>(i) * AngleStep;
    // Replaces the random direction from the constructor, so the balls fan out evenly from the
    // centre: 8 balls leave 45 degrees apart.
    ball->Dir = Vector3(std::cos(a), std::sin(a), 0);
    Normalize3(ball->Dir);
    Balls.push_back(std::move(ball));
  }

  TimeLeft = RoundTime();
  Pieces.clear();
  // A round left while its whole picture waited (RESTART, a new game) must not hand the
  // latched wait or click on to the next picture.
  WaitForClick = false;
  ContinueClicked = false;
  GameRunning = true;
  WinPercent = 90 + Difficulty;
  LineSpeed = static_cast<float>(6 - Difficulty);
  if (InfoWin) {
    InfoWin->DisplayedScore = Score;
    InfoWin->TimeHidden = false;
  }
  PlaySound("rgo", false);
  InProgress = true;
  checkpointDue_ = true;
}

void TField::NextRound() {
  // Raised first, because StartRound derives the ball count and the clock from it.
  RoundNo += 1;
  StartRound();
}

void TField::GameOver() {
  StopSound("dgo");
  StopSound("ma");
  GameRunning = false;
  LineGrowing = false;
  GameOverShown = true;
  InProgress = false;
  BeginEntry(Difficulty, Score);  // Top10Copy, Place, NameEntry, PlaceInTop
  // Called last, so the panel finds the flags and the top-10 entry already set.
  if (OnGameOver) OnGameOver();
}

// ---- Update ----------------------------------------------------------------------------------

namespace {
// Updates each object in list order; one left dead by its own update is destroyed at once.
template <class T>
void UpdateAll(std::vector<std::unique_ptr<T>>& list, uint32_t dt) {
  // The list is checked again after each update, so State is read only if the object still sits at
  // i. After an erase i stays put, because the next object has moved into that place.
  for (size_t i = 0; i < list.size();) {
    T* o = list[i].get();
    o->Update(dt);
    if (i < list.size() && list[i].get() == o && o->State == kDead)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}
}  // namespace

void TField::UpdateCountdown(uint32_t dt) {
  const uint64_t before = ReadyTimer / 10000;
  // Beeps when a whole second is crossed: from 9900 with dt 160 the quotient goes from 0 to 1. The
  // crossing at 4 s is silent, as before is then 3. The sum is widened so that it cannot wrap.
  const uint64_t after = (static_cast<uint64_t>(ReadyTimer) + dt) / 10000;
  if (before < after && before != 3) PlaySound("bon", false);
  ReadyTimer += dt;
  if (ResumeAfterCountdown) {
    if (ReadyTimer <= 40000) return;
    GetReady = false;
    ResumeAfterCountdown = false;
    GameRunning = true;  // a pause key during the countdown has nothing to pause
    if (LineGrowing) PlaySound("dgo", true);
    return;
  }
  if (ReadyTimer > 40000) {
    GetReady = false;
    StartRound();
  }
  // Held at their starting values for a new game; a resumed game has returned above, so its score
  // and round survive.
  Score = 0;
  RoundNo = 1;
}

void TField::UpdateCaption(uint32_t dt) {
  const float d = static_cast<float>(dt);
  // In round 1 the caption takes 1 s to appear and 3 s to fade, later 0.5 s and 1 s. StartRound
  // clears CaptionFading, which lets the alpha climb again from where the last fade left it.
  if (CaptionFading)
    CaptionAlpha -= RoundNo > 1 ? d / 10000 : d / 30000;
  else
    CaptionAlpha += RoundNo > 1 ? d / 5000 : d / 10000;
  if (CaptionAlpha >= 1.0f) CaptionFading = true;
  if (CaptionFading && CaptionAlpha < 0) CaptionAlpha = 0;
}

void TField::Update(uint32_t dt) {
  // Compared after the update to notice a lost life; a round start that refills Lives is not
  // mistaken for one.
  const uint8_t lives = Lives;
  if (GetReady)
    UpdateCountdown(dt);
  else
    UpdatePlay(dt);
  if (Lives < lives && !GameOverShown) checkpointDue_ = true;
  if (!checkpointDue_) return;
  checkpointDue_ = false;
  if (OnCheckpoint && !GameOverShown) OnCheckpoint();
}

void TField::UpdatePlay(uint32_t dt) {
  if (LineGrowing && !GameRunning) StopSound("dgo");
  if (GameOverShown || !GameRunning) return;
  PlayTakesDevices = true;  // keys, pads and fingers steer the cursor in the next frame

  // The clock stops once the round counts as won (the whole picture is up).
  if (TargetPercent() < WinPercent) {
    TimeLeft -= dt;
    if (TimeLeft < 0) {
      GameOver();
      return;
    }
  }
  UpdateCaption(dt);
  TrailTimer += dt;

  UpdateAll(Balls, dt);
  UpdateAll(GrowingLines, dt);
  UpdateAll(Lines, dt);
  Cursor.Update(dt);

  ShownArea = MeasurePieces();
  // Only Done pieces count towards ShownArea, so a won round lasts until its whole-field piece is
  // finished and the last burst ball has gone.
  if (ShownArea / kFieldArea * 100 > 99 && Balls.empty()) {
    Balls.clear();
    NextRound();
  }
  UpdateAll(Pieces, dt);
  // After a win FilledArea is 6160 and the frozen value stays; once a new round has emptied Pieces
  // it is 0, so a frozen 92 is dropped.
  if (FrozenPercent > 0 && FrozenPercent > FilledArea) FrozenPercent = -1;
  if (PictureChangePending) AdvancePicture();
}

// ---- Input -----------------------------------------------------------------------------------

void TField::AdoptGrowingLine(std::unique_ptr<TDET> line) {
  GrowingLines.push_back(std::move(line));
}

void TField::AddWall(std::unique_ptr<TLINE> wall) {
  // Inserting moves the other entries, so this must not be called while Lines is being walked.
  Lines.insert(Lines.begin(), std::move(wall));
  checkpointDue_ = true;
}

namespace {
constexpr uint8_t kPauseChar = 19;
}  // namespace

void TField::TouchInput() {
  TTouchGesture g;
  if (!TakeTouchGesture(g)) return;
  if (g.kind == TTouchGestureKind::TwoFingerTap) {
    CharTyped(kPauseChar);  // the pause key's own way, so resuming works the same
    return;
  }
  if (!AutoContinue && WaitForClick) {
    WaitForClick = false;
    ContinueClicked = true;
  }
  if (g.kind == TTouchGestureKind::Swipe) Cursor.TouchVertical = g.vertical;
  // A line starts as a click would start it there: on a free spot inside the field.
  if (!InsideField(g.x, g.y) || PointInPiece(g.x - 10, g.y) || PointOnLine(g.x - 10, g.y))
    return;
  // The flag asks for a horizontal line, hence the negation; likewise the left button below passes
  // false for a vertical one and the right button true.
  StartLine(*this, !Cursor.TouchVertical, g.x, g.y);
}

void TField::MouseInput() {
  // Done before the early return, so the sprite keeps following the pointer while play is stopped.
  Cursor.MouseInput();
  if (GetReady || GameOverShown || !GameRunning) return;
  TouchInput();
  const float x = CursorX, y = CursorY;
  if (!AutoContinue && (MouseButtons[0] || MouseButtons[1] || MouseButtons[2]) &&
      WaitForClick) {
    WaitForClick = false;
    ContinueClicked = true;
  }
  if (!InsideField(x, y)) {
    SetSystemCursor(true);
    Cursor.Visible = false;
    return;
  }
  Cursor.Visible = true;
  SetSystemCursor(false);
  // UpdatePlay advances the timer, so the trail gets a particle at most every 20 ms, and none
  // while a line grows.
  if (!LineGrowing && TrailTimer > 200) {
    ParticleSys->EmitDet(2, x, y);
    TrailTimer = 0;
  }

  // A press counts where the cursor first stands on a free spot while the button is held.
  if (PointInPiece(x - 10, y) || PointOnLine(x - 10, y)) return;
  // The latch lets one press start one line however long the button is held; seeing it released on
  // a free spot arms it again.
  if (MouseButtons[0]) {
    if (!LeftWasDown) {
      StartLine(*this, false, x, y);
      LeftWasDown = true;
    }
  } else {
    LeftWasDown = false;
  }
  if (MouseButtons[1]) {
    if (!RightWasDown) {
      StartLine(*this, true, x, y);
      RightWasDown = true;
    }
  } else {
    RightWasDown = false;
  }
}

// ---- Draw ------------------------------------------------------------------------------------

void TField::Draw() {
  TGENBase2DSceneObject::Draw();
  if (GetReady || GameOverShown || !GameRunning) return;
  DrawFieldBackground();
  DrawRest();
}

TStaticShare TField::StaticShare(TLayerKey& key) const {
  if (GetReady || GameOverShown || !GameRunning) return {};
  // The key must cover everything DrawStaticPart depends on; a new input to the background that is
  // not added here would leave an outdated picture in use.
  key.Add(static_cast<float>(FieldBackground.Texture));
  key.Add(Colour);
  return {TLayerPart::Part, kFieldWorld};
}

void TField::DrawStaticPart() {
  TGENBase2DSceneObject::Draw();
  DrawFieldBackground();
}

void TField::DrawFieldBackground() {
  if (FieldBackground.Texture != 0) {
    // fbg repeats 5 times across and 6 times down the field.
    BindTexture(FieldBackground.Texture);
    TTransformScope shifted;
    Translate(10, 0);
    DrawTexturedRect(-35, 44, 35, -44, {0, 0, 5, 6});
  }
}

// The rest of a frame in play.
void TField::DrawRest() {
  if (!SystemCursorShown) Cursor.Draw();

  if (CaptionFont) {
    TTransformScope scaled;
    Scale(0.4f, 0.5f);
    CaptionFont->Color.w = CaptionAlpha;
    if (RoundNo == 1)
      CaptionFont->DrawText(std::string("GAME DIFFICULTY: ") + DifficultyNames[Difficulty & 3],
                            -80, 220, 0);
    CaptionFont->DrawText("ROUND " + IntToStr(RoundNo), 45, 170, 0);
  }

  {
    TTransformScope shifted;  // balls, walls and pieces hold field coordinates
    Translate(10, 0);
    for (const auto& L : Lines) L->Draw();
    for (const auto& p : Pieces) p->Draw();
    for (const auto& b : Balls) b->Draw();
  }
  // These already hold world x, so they are drawn after the shift has ended; inside it they would
  // appear 10 units too far right.
  for (const auto& g : GrowingLines) g->Draw();
  Cursor.Draw();
}
