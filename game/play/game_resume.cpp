/*
 * Copies a game out of the field and the global game values into a plain record, and rebuilds the
 * field and the globals from one. Restoring sets the globals, then the picture, then replaces
 * walls, pieces, balls and growing lines, and last fills in what depends on them. The order
 * counts, because a piece takes the picture current at its construction and building a ball uses
 * up random numbers. A value added to one direction needs its counterpart in the other.
 */
#include "game_resume.h"

#include <memory>

#include "game_ball.h"
#include "game_field.h"
#include "game_infopanel.h"
#include "game_pictures.h"
#include "game_pieces.h"
#include "game_splitline.h"
#include "game_state.h"
#include "genInput.h"
#include "genSounds.h"
#include "genTextures.h"
#include "genUtils.h"

TSavedGame CaptureGame(const TField& field) {
  TSavedGame g;
  g.difficulty = Difficulty;
  g.roundNo = RoundNo;
  g.lives = Lives;
  g.score = Score;
  g.timeLeft = TimeLeft;
  g.winPercent = WinPercent;
  g.lineSpeed = LineSpeed;
  g.frozenPercent = FrozenPercent;
  g.waitForClick = WaitForClick;
  g.continueClicked = ContinueClicked;
  g.pictureChangePending = PictureChangePending;
  g.randSeed = RandSeed;
  g.picture = CurrentPictureName();
  for (const auto& L : field.Lines) g.walls.push_back({L->X1, L->Y1, L->X2, L->Y2});
  for (const auto& p : field.Pieces)
    g.pieces.push_back({p->Left, p->Top, p->Right, p->Bottom, p->IsWholeField, p->PictureShown,
                        p->Done, p->BorderFadingOut, p->PictureAlpha, p->BorderAlpha});
  for (const auto& b : field.Balls) {
    TSavedBall s;
    s.x = b->X;
    s.y = b->Y;
    s.dirX = b->Dir.x;
    s.dirY = b->Dir.y;
    s.speed = b->Speed;
    s.cruiseSpeed = b->CruiseSpeed;
    s.decel = b->Decel;
    // One number is enough for the size, since restoring gives it to both width and height.
    s.size = b->Width;
    s.angle = b->Angle;
    s.spin = b->Spin;
    s.glowScale = b->GlowScale;
    s.glowShrinking = b->GlowShrinking;
    s.dead = b->Dead;
    s.look = b->Look;
    g.balls.push_back(s);
  }
  for (const auto& l : field.GrowingLines) {
    // A dead line has already broken up or become a wall, which is saved above. State is not part
    // of the record, so a restored copy with both halves done would add its wall a second time.
    if (l->State == kDead) continue;
    // Filled by position, so the order here has to match the members of the saved line.
    g.lines.push_back({l->Horizontal, l->Hit, l->UpRightDone, l->DownLeftDone, l->StartX,
                       l->StartY, l->ExtRight, l->ExtUp, l->ExtLeft, l->ExtDown, l->StopA,
                       l->StopB});
  }
  return g;
}

void RestoreGame(TField& f, const TSavedGame& g) {
  LastChar = 0;
  // The lines of the game being replaced are dropped below without another update, so the sound
  // StartLine began for one of them has to be ended here.
  StopSound("dgo");
  StopSound("ma");
  Difficulty = g.difficulty;
  RoundNo = g.roundNo;
  Lives = g.lives;
  Score = g.score;
  TimeLeft = g.timeLeft;
  WinPercent = g.winPercent;
  LineSpeed = g.lineSpeed;
  FrozenPercent = g.frozenPercent;
  WaitForClick = g.waitForClick;
  ContinueClicked = g.continueClicked;
  PictureChangePending = g.pictureChangePending;
  // These three are not in the record. KeepGame stores nothing while GameOverShown is set, so a
  // game it kept is always one still in play.
  GameOverShown = false;
  NameEntry = false;
  GameRunning = true;

  // The pieces show the picture that is current when they are made.
  ResumePicture(g.picture);

  f.Lines.clear();
  for (const TSavedWall& w : g.walls) f.Lines.push_back(std::make_unique<TLINE>(w.x1, w.y1, w.x2, w.y2));
  f.Pieces.clear();
  for (const TSavedPiece& s : g.pieces) {
    auto p = std::make_unique<TFreePart>(s.left, s.top, s.right, s.bottom);
    p->Owner = &f;
    p->IsWholeField = s.wholeField;
    p->PictureShown = s.pictureShown;
    p->Done = s.done;
    p->BorderFadingOut = s.borderFadingOut;
    p->PictureAlpha = s.pictureAlpha;
    p->BorderAlpha = s.borderAlpha;
    f.Pieces.push_back(std::move(p));
  }
  f.Balls.clear();
  for (const TSavedBall& s : g.balls) {
    auto b = std::make_unique<TBALL>();  // its random draws are undone below
    b->Owner = &f;
    b->X = s.x;
    b->Y = s.y;
    b->Dir = Vector3(s.dirX, s.dirY, 0);
    b->Speed = s.speed;
    b->CruiseSpeed = s.cruiseSpeed;
    b->Decel = s.decel;
    b->SetWidth(s.size);
    b->SetHeight(s.size);
    b->Angle = s.angle;
    b->Spin = s.spin;
    b->GlowScale = s.glowScale;
    b->GlowShrinking = s.glowShrinking;
    b->Dead = s.dead;
    b->Look = s.look;
    // A texture name means nothing in a later run, so the record holds the look and the texture is
    // looked up again.
    b->Texture = GetTexture(LookTexture(s.look));
    f.Balls.push_back(std::move(b));
  }
  f.GrowingLines.clear();
  for (const TSavedLine& s : g.lines) {
    // ComputeStops is not called: the line keeps the stops it started with, which match its saved
    // extents and done flags.
    auto l = std::make_unique<TDET>(s.horizontal, s.startX, s.startY);
    l->Owner = &f;
    l->Hit = s.hit;
    l->UpRightDone = s.upRightDone;
    l->DownLeftDone = s.downLeftDone;
    l->ExtRight = s.extRight;
    l->ExtUp = s.extUp;
    l->ExtLeft = s.extLeft;
    l->ExtDown = s.extDown;
    l->StopA = s.stopA;
    l->StopB = s.stopB;
    f.GrowingLines.push_back(std::move(l));
  }
  // Derived rather than saved. With a restored line still growing, StartLine refuses a second one.
  LineGrowing = !f.GrowingLines.empty();
  // Measured from the restored pieces, so it has to follow the loop that makes them.
  ShownArea = f.MeasurePieces();
  // Set after the objects are built, or the draws made by the ball constructor would shift the
  // random sequence.
  RandSeed = g.randSeed;

  // The round's caption comes back as at a round start, so the player sees where they are.
  f.CaptionAlpha = 0;
  f.CaptionFading = false;
  f.ReadyTimer = 0;
  f.ResumeAfterCountdown = true;
  f.InProgress = true;
  GetReady = true;
  if (f.InfoWin) {
    f.InfoWin->DisplayedScore = Score;
    f.InfoWin->TimeHidden = false;
  }
}

// GameOverShown blocks storing too, so a call made while the end of a game is on show leaves the
// stored game as it was.
void KeepGame(const TField& field) {
  if (!field.InProgress || GetReady || GameOverShown) return;
  StoreSavedGame(CaptureGame(field));
}
