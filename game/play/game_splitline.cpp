/*
 * Grows a line from a click point towards two stops and ends it as a wall or as dust. The global
 * LineGrowing allows one line at a time: StartLine sets it, and both endings in Update clear it
 * and mark the line dead for its host. The host owns the line once it is adopted, while the line
 * reaches walls, pieces and the close-off through Owner. Extents and start point use world x but
 * walls and stops use field x, so 10 is added or taken off wherever they meet.
 */
#include "game_splitline.h"

#include <memory>

#include "game_particles.h"
#include "game_state.h"
#include "game_wall.h"
#include "genDraw.h"
#include "genGLRender.h"
#include "genSounds.h"
#include "genTextures.h"
#include "genUtils.h"

TDET::TDET(bool horizontal, float x, float y) : StartX(x), StartY(y), Horizontal(horizontal) {
  Texture = GetTexture("sparticle");
  SetWidth(1.2f);
  SetHeight(static_cast<float>(1.2 / AspectFactor));
  X = x;
  Y = y;
}

namespace {
// Whether the field point just beyond a wall lies in an unrevealed region. Beyond a border
// there is no region at all: taking it for a free one would turn a click near a border into
// a line of zero length there, whose zero-height pieces reach across the field.
bool FreeBeyond(const TLineHost& field, float x, float y) {
  return -35 < x && x < 35 && -44 < y && y < 44 && !field.PointInPiece(x, y);
}
}  // namespace

// Starts from the field borders and moves each stop inwards to nearer walls, so the order of the
// walls does not matter. For a vertical line clicked at y = 0 with unrevealed space below walls at
// 30 and 20, StopA goes from 44 to 20 whichever comes first.
void TDET::ComputeStops() {
  const float x = StartX, y = StartY;
  if (!Horizontal) {
    StopA = 44;
    StopB = -44;
    for (const auto& wall : Owner->Walls()) {
      const TLINE& L = *wall;
      // The comparison is strict, so a wall that merely touches the axis with its end is passed
      // over: one from -35 to 0 does not stop a line at world x = 10.
      if (L.Y1 != L.Y2 || !(L.X1 + 10 < x && L.X2 + 10 > x)) continue;
      if (y - 0.5f < L.Y1 && L.Y1 < StopA && FreeBeyond(*Owner, x - 10, L.Y1 - 0.5f))
        StopA = L.Y1;
      else if (y + 0.5f > L.Y1 && L.Y1 > StopB && FreeBeyond(*Owner, x - 10, L.Y1 + 0.5f))
        StopB = L.Y1;
    }
  } else {
    StopA = -35;
    StopB = 35;
    for (const auto& wall : Owner->Walls()) {
      const TLINE& L = *wall;
      // Relies on vertical walls being stored top end first; with the ends swapped, no y would lie
      // between them.
      if (L.X1 != L.X2 || !(L.Y2 < y && y < L.Y1)) continue;
      if (L.X1 + 10 < x + 0.5f && L.X1 > StopA && FreeBeyond(*Owner, L.X1 + 0.5f, y))
        StopA = L.X1;
      else if (L.X1 + 10 > x - 0.5f && L.X1 < StopB && FreeBeyond(*Owner, L.X1 - 0.5f, y))
        StopB = L.X1;
    }
  }
}

void TDET::Update(uint32_t dt) {
  // Tested before the done flags, so a line that is hit after both halves stopped still turns to
  // dust and not into a wall.
  if (Hit) {
    // Dust along the whole line, a random 0 to 4 units apart.
    if (!Horizontal) {
      for (float v = StartY - ExtDown; v < StartY + ExtUp; v += RandomInt(5))
        ParticleSys->EmitDet(10, StartX, v);
    } else {
      for (float v = StartX - ExtLeft; v < StartX + ExtRight; v += RandomInt(5))
        ParticleSys->EmitDet(10, v, StartY);
    }
    LineGrowing = false;
    State = kDead;
    return;
  }

  if (UpRightDone && DownLeftDone) {
    LineGrowing = false;
    auto wall = Horizontal ? std::make_unique<TLINE>(StopA, StartY, StopB, StartY)
                           : std::make_unique<TLINE>(StartX - 10, StopA, StartX - 10, StopB);
    const TLINE& w = *wall;
    // Copied before the wall is handed over, because from then on its lifetime is up to the host.
    const float x1 = w.X1, y1 = w.Y1, x2 = w.X2, y2 = w.Y2;
    Owner->AddWall(std::move(wall));
    StopSound("dgo");
    PlaySound("ladd", false);
    State = kDead;
    // If the round goes on, the code below still runs once. Both done flags keep the extents
    // fixed, so it only emits the tip particles.
    if (Owner->CloseOff(x1, y1, x2, y2)) return;
  }

  const float d = static_cast<float>(dt);
  if (!Horizontal) {
    if (!UpRightDone) ExtUp += d * LineSpeed / 1000;
    ParticleSys->EmitDet(4, StartX, StartY + ExtUp);
    if (!DownLeftDone) ExtDown += d * LineSpeed / 1000;
    ParticleSys->EmitDet(4, StartX, StartY - ExtDown);
    if (StartY + ExtUp >= StopA) {
      ExtUp = StopA - StartY;
      UpRightDone = true;
    }
    if (StartY - ExtDown <= StopB) {
      ExtDown = StartY - StopB;
      DownLeftDone = true;
    }
  } else {
    // One unit of y looks as long as AspectFactor units of x, so this factor makes both kinds of
    // line grow equally fast on screen.
    const float growth = d * static_cast<float>(AspectFactor) * LineSpeed / 1000;
    if (!UpRightDone) ExtRight += growth;
    ParticleSys->EmitDet(4, StartX + ExtRight, StartY);
    if (!DownLeftDone) ExtLeft += growth;
    ParticleSys->EmitDet(4, StartX - ExtLeft, StartY);
    // Cuts off any overshoot. From world x = 15 with StopB = 20, the stop lies at world 30, so an
    // extent of 15.3 becomes 15.
    if (StartX + ExtRight >= StopB + 10) {
      ExtRight = StopB + 10 - StartX;
      UpRightDone = true;
    }
    if (StartX - ExtLeft <= StopA + 10) {
      ExtLeft = StartX - StopA - 10;
      DownLeftDone = true;
    }
  }
}

void TDET::Draw() {
  TGENBase2DSceneObject::Draw();
  SetBlend(TBlend::Additive);
  const auto sprite = [this](float x, float y) {
    DrawTexturedRect(x - HalfWidth, y + HalfHeight, x + HalfWidth, y - HalfHeight);
  };
  // All four loops run for either direction; the extents across the line stay 0, so their loops
  // end before drawing anything.
  for (float y = StartY; y < StartY + ExtUp; y += 1.4f) sprite(StartX, y);
  for (float y = StartY; y > StartY - ExtDown; y -= 1.4f) sprite(StartX, y);
  for (float x = StartX; x < StartX + ExtRight; x += 1.2f) sprite(x, StartY);
  for (float x = StartX; x > StartX - ExtLeft; x -= 1.2f) sprite(x, StartY);
  // The blend mode outlasts this call, so alpha blending is put back for whatever is drawn next.
  SetBlend(TBlend::Alpha);
}

void StartLine(TLineHost& field, bool horizontal, float x, float y) {
  if (LineGrowing) return;
  PlaySound("dstart", false);
  PlaySound("dgo", true);
  auto line = std::make_unique<TDET>(horizontal, x, y);
  // ComputeStops reads the walls through Owner, so it has to be set first.
  line->Owner = &field;
  line->ComputeStops();
  field.AdoptGrowingLine(std::move(line));
  LineGrowing = true;
}
