/*
 * Draws the sprite that marks the pointer on the field and the labels that drift away where points
 * or a life change. MouseInput copies the pointer position into the sprite, so its Update has
 * nothing to do. A label takes its text, plate and direction from its kind when it is built;
 * Update then moves and ages it until it is dead. SystemCursorShown has to match what was last
 * asked of the window system, since SetSystemCursor skips the call when the two agree.
 */
#include "game_cursor.h"

#include "game_state.h"
#include "genDevices.h"
#include "genDraw.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genTextures.h"
#include "genUtils.h"

FontObj* PopupFont = nullptr;

void SetSystemCursor(bool shown) {
  if (shown == SystemCursorShown) return;
  ShowSystemPointer(shown);
  SystemCursorShown = shown;
}

// ---- Cursor ----------------------------------------------------------------------------------

TSMouse::TSMouse() {
  SetWidth(static_cast<float>(3.5 * AspectFactor));
  SetHeight(3.5f);
  MouseInputOn = true;
  Texture = GetTexture("mouse");
  barV_ = GetTexture("linev");
  barH_ = GetTexture("lineh");
}

void TSMouse::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0 || !Visible) return;
  TTransformScope at;
  Translate(X, Y);
  TTouchState touch;
  if (TouchHeld(touch)) {
    const bool vertical = touch.moved ? touch.vertical : TouchVertical;
    const float af = static_cast<float>(AspectFactor);
    BindTexture(vertical ? barV_ : barH_);
    if (vertical)
      DrawCentredRect(0.5f * af, 4);
    else
      DrawCentredRect(4 * af, 0.5f);
    // The bar left its own texture bound, so the sprite's must be bound again for the rectangle
    // below.
    BindTexture(Texture);
  }
  DrawCentredRect(HalfWidth, HalfHeight);
}

void TSMouse::Update(uint32_t) {}

void TSMouse::MouseInput() {
  X = CursorX;
  Y = CursorY;
}

// ---- Score pop-up ----------------------------------------------------------------------------

namespace {
struct TPopupLook {
  float width;
  const char* texture;
  float textX, textY;  // text offset from the centre
};
constexpr TPopupLook kLooks[4] = {
    {5, "points_bg", -1.9f, 0.8f},
    {7, "points_bg2", -2.5f, 0.8f},
    {7, "points_bg3", -2.5f, 0.8f},
    {8, "points_bg3", -3, 0.8f},
};

// Sideways drift of at most about 1/6: a RandomFloat of 0 gives 0.167, one near 1 gives -0.167.
float Drift() { return (0.5f - RandomFloat()) / 3; }
}  // namespace

TLDEtParticle::TLDEtParticle(int32_t value, float x, float y, uint8_t kind) {
  X = x;
  Y = y;
  Direction = Vector3(Drift(), 1, 0);
  Kind = kind;
  // The mask keeps the index within the four looks whatever kind is passed.
  const TPopupLook& look = kLooks[kind & 3];
  SetWidth(look.width);
  SetHeight(2);
  Texture = GetTexture(look.texture);
  switch (kind) {
    case 0:
    case 1:
      Text = "+" + IntToStr(value);
      break;
    case 2:
      Text = "-" + IntToStr(value);
      break;
    default:
      Text = "-1 LIFE";
      Direction = Vector3(Drift(), -1, 0);
      break;
  }
}

void TLDEtParticle::Update(uint32_t e) {
  const float ef = static_cast<float>(e);
  // Remaining goes from 1 to 0.1 in 11 700 ticks, in which a rising label climbs 11 700 / 1500 =
  // 7.8 units.
  Remaining -= ef / 13000;
  X += ef * Direction.x / 1500;
  Y += ef * Direction.y / 1500;
  if (Remaining < 0.1f) {
    Remaining = 0;
    State = kDead;
  }
}

void TLDEtParticle::Draw() {
  TGENBase2DSceneObject::Draw();
  if (State == kDead) return;
  BindTexture(Texture);  // texture 0: an untextured plate
  {
    TTransformScope plate;
    Translate(X, Y);
    DrawCentredRect(HalfWidth, HalfHeight);
  }
  if (!PopupFont) return;
  const TPopupLook& look = kLooks[Kind & 3];
  TTransformScope text;
  Translate(X + look.textX, Y + look.textY);
  Scale(0.32f, 0.5f);
  PopupFont->Color = Vector4(1, 1, 1, 1);
  PopupFont->DrawText(Text, 0, 0, 0);
}
