#include "game_ball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game_field.h"
#include "game_splitline.h"
#include "game_state.h"
#include "game_particles.h"
#include "genDevices.h"
#include "genDraw.h"
#include "genGLRender.h"
#include "genSounds.h"
#include "genTextures.h"
#include "genUtils.h"

namespace {
// A substep may move the ball this share of its smaller collision radius: well under the
// width of the band in which a wall or a line catches it, and short of the wall's axis, so
// the push-out always leaves on the side the ball came from.
constexpr float kSubstepTravel = 0.75f;
// Push-out steps are twice a normal move; a slow ball in a short frame would need thousands
// of them (and a zero step never ends), so past this many the ball is placed outside at once.
constexpr int kMaxPushSteps = 64;

const TVector4 kWhite{1, 1, 1, 1};

// Moves v away from the wall axis `axis` until |v - axis| >= radius: in steps of `step` as a
// bounce always does, or, when those cannot get out (zero step, or too many), straight to the first
// float just outside, on the side the step points to (where v lies when the step is zero).
float PushOut(float v, float axis, float radius, float step) {
  for (int i = 0; i < kMaxPushSteps && std::fabs(v - axis) < radius; ++i) {
    if (step == 0) break;
    v += step;
  }
  if (std::fabs(v - axis) >= radius) return v;
  const float side = step != 0 ? step : v - axis;
  const float outward = side < 0 ? -INFINITY : INFINITY;
  v = side < 0 ? axis - radius : axis + radius;
  while (std::fabs(v - axis) < radius) v = std::nextafter(v, outward);
  return v;
}
}  // namespace

std::string LookTexture(uint8_t look) { return "ball" + std::to_string(look); }

TBALL::TBALL() {
  GlowScale = 1;
  GlowShrinking = true;
  const float dx = RandomFloat() - 0.5f;
  const float dy = RandomFloat() - 0.5f;
  Dir = Vector3(dx, dy, 0);
  Normalize3(Dir);
  Speed = 10;
  CruiseSpeed = RandomFloat() * Difficulty / 8 + RoundNo / 30.0f + BaseBallSpeed;
  Decel = -static_cast<float>(RandomInt(100) + 50);
  const float size = static_cast<float>(RandomInt(5) + 4);
  SetWidth(size);
  SetHeight(size);
  ShadowTexture = GetTexture("bshadow");
  Angle = (RandomFloat() - 0.5f) * 5;
  Spin = RandomFloat() > 0.5f ? 1.0f : -1.0f;
  Dead = false;
  Colour = Vector4(1, 1, 1, 1);
  Look = static_cast<uint8_t>(RandomInt(5));
  Texture = GetTexture(LookTexture(Look));
}

void TBALL::Update(uint32_t dt) {
  if (GetReady) return;
  if (Dead) {
    State = kDead;
    ParticleSys->EmitSplash(10, kWhite, X + 10, Y);
    return;
  }
  const float radius = std::min(HalfWidth * static_cast<float>(AspectFactor), HalfHeight);
  const double travelPerTick = std::max(Speed, CruiseSpeed) / 2000.0;
  const double limit = kSubstepTravel * radius;
  const double substeps = limit > 0 ? std::ceil(dt * travelPerTick / limit) : 1;
  if (substeps <= 1) {
    Step(dt);
    return;
  }
  const uint32_t n = static_cast<uint32_t>(std::min<double>(substeps, dt));
  const uint32_t base = dt / n, extra = dt % n;
  for (uint32_t i = 0; i < n; ++i) Step(base + (i < extra ? 1 : 0));
}

void TBALL::Step(uint32_t dt) {
  const float d = static_cast<float>(dt);
  Angle += d * Spin / 100;

  if (GlowShrinking)
    GlowScale -= d * Speed / 50000;
  else
    GlowScale += d * Speed / 50000;
  if (GlowScale < 0.6f) {
    GlowScale = 0.6f;
    GlowShrinking = false;
  } else if (GlowScale > 1.0f) {
    GlowScale = 1.0f;
    GlowShrinking = true;
  }

  X += d * Speed * Dir.x * 100 / 200000;
  Y += d * Speed * Dir.y * 100 / 200000;

  // Just beyond the border line, where no region counts the centre as inside.
  if (X < -35) X = -35.0001f;
  if (X > 35) X = 35.0001f;
  if (Y < -44) Y = -44.0001f;
  if (Y > 44) Y = 44.0001f;

  if (Speed > CruiseSpeed)
    Speed += d * Decel / 200000;
  else
    Speed = CruiseSpeed;

  BounceOffWalls(dt);
  TouchGrowingLines();
}

void TBALL::BounceOffWalls(uint32_t dt) {
  const float d = static_cast<float>(dt);
  const float rx = HalfWidth * static_cast<float>(AspectFactor);
  for (const auto& wall : Owner->Lines) {
    const TLINE& L = *wall;
    // Off a horizontal wall (for a vertical one only its top end meets this test).
    if (std::fabs(Y - L.Y1) < HalfHeight && std::fabs(L.X - X) < L.HalfWidth) {
      PlaySound("bo", false);
      Spin = Dir.y;
      Dir.y = -Dir.y;
      Y = PushOut(Y, L.Y1, HalfHeight, d * Speed * Dir.y / 1000);
    } else if (std::fabs(X - L.X1) < rx && std::fabs(L.Y - Y) < L.HalfHeight) {
      PlaySound("bo", false);
      Spin = Dir.x;
      Dir.x = -Dir.x;
      X = PushOut(X, L.X1, rx, d * Speed * Dir.x / 1000);
    }
  }
}

void TBALL::TouchGrowingLines() {
  const float bx = X + 10;
  const float rx = HalfWidth * static_cast<float>(AspectFactor);
  const float hh = HalfHeight;
  for (const auto& line : Owner->GrowingLines) {
    TDET& D = *line;
    if (D.Hit) continue;
    const bool across = std::fabs(Y - D.Y) < hh && D.X - D.ExtLeft <= bx + rx &&
                        D.X + D.ExtRight > bx - rx;
    const bool along = std::fabs(bx - D.X) < rx && D.Y - D.ExtDown < Y + hh &&
                       D.Y + D.ExtUp > Y - hh;
    if (!across && !along) continue;
    D.Hit = true;
    ParticleSys->EmitSplash(30, kWhite, bx, Y);
    StopSound("dgo");
    PlaySound("ob", false);
    RumblePad();  // felt in the hands, where the pad can
    Lives -= 1;
    Score -= 500;
    ParticleSys->EmitScorePopup(500, 2, bx, Y);
    ParticleSys->EmitScorePopup(500, 3, bx, Y);
    if (Lives == 0) Owner->GameOver();
  }
}

void TBALL::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  TTransformScope ball;
  Translate(X, Y);
  Scale(static_cast<float>(AspectFactor), 1);
  {
    TTransformScope glow;
    BindTexture(ShadowTexture);
    SetBlend(TBlend::Additive);
    Scale(GlowScale, GlowScale);
    DrawCentredRect(HalfWidth + 2, HalfHeight + 2);
    SetBlend(TBlend::Alpha);
  }
  BindTexture(Texture);
  Rotate(Angle);
  DrawCentredRect(HalfWidth, HalfHeight);
}
