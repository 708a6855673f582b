// game_ball: TBALL, a ball of the round. It starts at the field centre at speed 10, slows to
// its cruising speed, bounces off the field's walls, spins, pulses its halo, and breaks a
// growing split line it touches (a life and 500 points). Field coordinates; positions handed
// to the particle system get 10 added to x. No collision between balls.
#pragma once

#include <cstdint>
#include <string>

#include "Math3D.h"
#include "gen2DScene.h"

class TField;

// The texture key of a ball look, 0..4.
std::string LookTexture(uint8_t look);

class TBALL : public TGENBase2DSceneObject {
 public:
  // Random direction, size 4..8, cruising speed RandomFloat x Difficulty / 8 + RoundNo / 30
  // + BaseBallSpeed, deceleration -50..-149 per 200 000 ticks, one of five textures.
  TBALL();
  void Draw() override;
  // A large dt is split into substeps that each move the ball at most 3/4 of its smaller
  // collision radius, with the wall and growing-line tests in every substep, so a stalled
  // frame cannot carry a ball through a wall or past a line. A frame short enough for one
  // substep is exactly one ordinary step.
  void Update(uint32_t dt) override;

  TField* Owner = nullptr;
  TVector3 Dir{1, 0, 0};  // unit direction; z always 0
  float Speed = 10;       // moves 5 x Speed field units per second
  float CruiseSpeed = 1;
  float Decel = -50;  // change of Speed per 200 000 ticks
  bool Dead = false;  // bursts and leaves on its next update
  TGLName ShadowTexture = 0;
  float Angle = 0;  // degrees
  float Spin = 1;   // Angle grows by 100 x Spin degrees per second
  float GlowScale = 1;
  bool GlowShrinking = true;
  uint8_t Look = 0;  // which of the five ball textures

 private:
  void Step(uint32_t dt);
  void BounceOffWalls(uint32_t dt);
  void TouchGrowingLines();
};
