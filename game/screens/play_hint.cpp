#include "play_hint.h"

#include <algorithm>
#include <string>

#include "game_field.h"
#include "game_state.h"
#include "genInput.h"
#include "menu_common.h"

namespace {
constexpr uint32_t kStand = 40000;  // ticks at full before the fade
constexpr uint32_t kFade = 10000;   // ticks from full to nothing
constexpr float kAlpha = 0.85f;     // at full, as bright as the countdown's captions
constexpr float kScaleX = 0.24f, kScaleY = 0.45f;
constexpr float kCentreX = (kFieldWorld.left + kFieldWorld.right) / 2;
constexpr float kFirstTop = kFieldWorld.bottom + 7.5f;  // world y of each line's top
constexpr float kLineGap = 3.2f;
constexpr float kMaxWidth = kFieldWorld.right - kFieldWorld.left - 4;

constexpr float kSpaceWidth = 12;  // font units; the font's own space is too narrow here

// By device: how lines start, then how the game pauses (and a tap's own rule).
constexpr const char* kLines[4][2] = {
    {"LEFT BUTTON: VERTICAL LINE   RIGHT BUTTON: HORIZONTAL LINE", "ESCAPE OR P: PAUSE"},
    {"ARROWS: MOVE   Z / X: VERTICAL / HORIZONTAL LINE", "P OR ESCAPE: PAUSE"},
    {"STICK OR D-PAD: MOVE   A / B: VERTICAL / HORIZONTAL LINE", "START: PAUSE"},
    {"SWIPE UP OR DOWN: VERTICAL LINE   LEFT OR RIGHT: HORIZONTAL LINE",
     "TAP: THE LAST DIRECTION AGAIN   TWO FINGERS: PAUSE"},
};

bool due = true;  // not yet shown in this run
bool up = false;
bool fading = false;
uint32_t shownFor = 0;
float alpha = 0;

void End() {
  up = false;
  alpha = 0;
}

// A keyboard player who never touched another device since the pointer entered the window
// still reads as the mouse: the keys holding the menus' highlight tell them apart.
TInputDevice Device() {
  if (LastDevice == TInputDevice::Mouse && !MouseHasHighlight()) return TInputDevice::Keys;
  return LastDevice;
}

bool Playing() { return GameRunning && !GetReady && !GameOverShown; }
}  // namespace

void ResetPlayHint() {
  due = true;
  fading = false;
  shownFor = 0;
  End();
}

void UpdatePlayHint(uint32_t dt) {
  if (due && Playing() && RoundNo == 1) {
    due = false;
    up = true;
    fading = false;
    shownFor = 0;
    alpha = 1;
  }
  if (!up) return;
  if (GetReady || GameOverShown || RoundNo != 1) {
    End();
    return;
  }
  if (!GameRunning) return;  // paused: it waits
  shownFor += dt;
  if (LineGrowing || shownFor > kStand) fading = true;
  if (fading) {
    alpha -= static_cast<float>(dt) / kFade;
    if (alpha <= 0) End();
  }
}

float PlayHintAlpha() { return up ? alpha : 0; }

const char* PlayHintLine(int line) {
  return kLines[static_cast<int>(Device())][std::clamp(line, 0, 1)];
}

void DrawPlayHint(FontObj* font) {
  if (!up || !Playing() || !font) return;
  static std::string text;  // kept, so a frame allocates nothing
  const float keptSpace = font->SpaceWidth;
  font->SpaceWidth = kSpaceWidth;
  for (int line = 0; line < 2; ++line) {
    text = PlayHintLine(line);
    float sx = kScaleX;
    const float width = TextAdvance(font, text) * sx / 5;
    if (width > kMaxWidth) sx *= kMaxWidth / width;  // a wide line shrinks to the field
    const float penX = (kCentreX - TextAdvance(font, text) * sx / 10) / (sx / 5);
    const float penY = (kFirstTop - kLineGap * static_cast<float>(line)) / (kScaleY / 5);
    DrawMenuText(font, text, penX, penY, sx, kScaleY, Vector4(1, 1, 1, kAlpha * alpha));
  }
  font->SpaceWidth = keptSpace;
}
