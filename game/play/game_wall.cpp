/*
 * Turns two end points into one textured rectangle centred between them. Size and position are
 * worked out only in the constructor, so changing an end later would not move the drawn wall.
 */
#include "game_wall.h"

#include <cmath>

#include "genDraw.h"
#include "genGLRender.h"
#include "genTextures.h"

TLINE::TLINE(float x1, float y1, float x2, float y2) : X1(x1), Y1(y1), X2(x2), Y2(y2) {
  const float af = static_cast<float>(AspectFactor);
  if (Vertical()) {
    Texture = GetTexture("linev");
    SetWidth(1.0f * af);
    // Ends at 44 and -44 give a height of 88.25 centred on 0, which reaches 0.125 past each end.
    SetHeight(std::fabs(y2 - y1) + 0.25f);
    X = x1;
    Y = (y1 + y2) / 2;
  } else {
    Texture = GetTexture("lineh");
    SetHeight(1.0f);
    SetWidth(std::fabs(x2 - x1) + 0.25f * af);
    X = (x1 + x2) / 2;
    Y = y1;
  }
}

void TLINE::Draw() {
  TGENBase2DSceneObject::Draw();
  DrawTexturedRect(X - HalfWidth, Y + HalfHeight, X + HalfWidth, Y - HalfHeight);
}

void TLINE::Update(uint32_t) {}
