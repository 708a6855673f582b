// game_splitline: TDET, a growing split line. A click starts it at the pointer (left button:
// vertical, right button: horizontal); its two halves grow from the click point until each
// meets the wall computed once at the start (ComputeStops); on the update after both have
// stopped it becomes a wall (TLINE) and the field's close-off runs. A ball touching it first
// marks it Hit and it breaks up into dust on its next update. Position and extents are world
// coordinates (field x + 10); the stops are field coordinates.
#pragma once

#include <cstdint>

#include "gen2DScene.h"

class TLineHost;

class TDET : public TGENBase2DSceneObject {
 public:
  TDET(bool horizontal, float x, float y);  // texture `sparticle`, a square sprite on screen
  // Nearest wall on each side that crosses the line's axis, skipping a wall whose side facing
  // the click is revealed; a wall less than 0.5 below (horizontal line: right of) the click
  // whose far side is not revealed becomes the top (left) stop. Beyond a border nothing
  // counts as unrevealed, so a click near a border gives an ordinary line.
  void ComputeStops();
  void Draw() override;
  // Breaks up when Hit; makes the wall when both halves are done (and ends the update when
  // that wins the round); else grows each open half by dt x LineSpeed / 1000 (horizontal:
  // x AspectFactor) and emits a dust particle at each tip.
  void Update(uint32_t dt) override;

  TLineHost* Owner = nullptr;
  float ExtRight = 0, ExtUp = 0, ExtLeft = 0, ExtDown = 0;
  float StopB = 0;  // bottom end (vertical) or right end (horizontal)
  float StopA = 0;  // top end (vertical) or left end (horizontal)
  bool UpRightDone = false;
  bool DownLeftDone = false;
  float StartX = 0, StartY = 0;
  bool Horizontal = false;
  bool Hit = false;
};

// Starts a line at world (x, y) unless one grows already (then nothing, not even a sound).
void StartLine(TLineHost& field, bool horizontal, float x, float y);
