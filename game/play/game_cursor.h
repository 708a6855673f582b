// game_cursor: two small in-game objects in scene coordinates. TSMouse is the on-field cursor
// sprite, owned by the field, which shows it while the pointer is over the playing area.
// TLDEtParticle is a score pop-up: a label on a plate that rises (a lost life: sinks) for
// about 1.17 s; only TParticleSystem::EmitScorePopup creates them.
#pragma once

#include <cstdint>
#include <string>

#include "Math3D.h"
#include "gen2DScene.h"

class FontObj;

// The pop-ups' font, a second handle to `xenotron` that the field stores when it is built.
// nullptr: the pop-ups draw their plates only.
extern FontObj* PopupFont;

// Shows or hides the system pointer (SystemCursorShown), calling the window system only when
// that changes.
void SetSystemCursor(bool shown);

class TSMouse : public TGENBase2DSceneObject {
 public:
  TSMouse();  // texture `mouse`, 3.5 x AspectFactor by 3.5, at (0, 0), visible
  void Draw() override;  // nothing while invisible or without a texture
  void Update(uint32_t dt) override;  // nothing
  void MouseInput() override;  // follows the pointer (CursorX, CursorY)

  bool Visible = true;
  // The kind of line a tap gives: vertical until a swipe says otherwise. While a finger is
  // down the cursor shows it (or the kind its swipe will give) as a short bar through it.
  bool TouchVertical = true;

 private:
  TGLName barV_ = 0, barH_ = 0;
};

// Kinds: 0 a trapped ball exploded, 1 a piece revealed, 2 points lost to a broken line,
// 3 the life lost with it.
class TLDEtParticle : public TGENBase2DSceneObject {
 public:
  TLDEtParticle(int32_t value, float x, float y, uint8_t kind);
  void Draw() override;
  // Remaining falls by e / 13000; below 0.1 it becomes 0 and the pop-up is dead.
  void Update(uint32_t e) override;

  std::string Text;
  TVector3 Direction{0, 1, 0};
  float Remaining = 1;
  uint8_t Kind = 0;
};
