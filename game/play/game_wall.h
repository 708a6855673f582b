// game_wall: TLINE, a finished wall, and TLineHost, what a growing split line needs of the
// field it grows in. The field implements TLineHost; the split line sees only this, so a line
// that stops hands its wall over and asks for the close-off without knowing the field.
// Coordinates are field coordinates (x -35..35, y -44..44); see game_field.h.
#pragma once

#include <memory>
#include <vector>

#include "gen2DScene.h"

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
using TWalls = std::vector<std::unique_ptr<TLINE>>;

class TDET;

class TLineHost {
 public:
  virtual ~TLineHost() = default;
  virtual const TWalls& Walls() const = 0;
  // Within 0.25 of some revealed piece (edges included).
  virtual bool PointInPiece(float x, float y) const = 0;
  // A line just started: the host keeps and updates it until it is dead.
  virtual void AdoptGrowingLine(std::unique_ptr<TDET> line) = 0;
  // A stopped line's wall goes to the front of the walls.
  virtual void AddWall(std::unique_ptr<TLINE> wall) = 0;
  // Runs right after AddWall; true when the new wall won the round.
  virtual bool CloseOff(float x1, float y1, float x2, float y2) = 0;
};
