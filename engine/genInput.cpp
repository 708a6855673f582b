#include "genInput.h"

#include <algorithm>
#include <array>

#include "genSettings.h"
#include "genUtils.h"
#include "plat_window.h"

int32_t CursorPixelX = 0, CursorPixelY = 0;
float CursorX = 0, CursorY = 0;
uint8_t MouseButtons[3] = {0, 0, 0};
uint8_t LastChar = 0;
TNavKey LastNavKey = TNavKey::None;

namespace {
bool downSinceFrame[3] = {false, false, false};
bool releasePending[3] = {false, false, false};
bool keysHoldHighlight = false;
bool pointerSeen = false;
constexpr size_t kNavQueue = 32;  // a burst of key repeats through a stalled frame
std::array<TNavKey, kNavQueue> navQueue{};  // behind LastNavKey
size_t navQueued = 0;
}  // namespace

void KeysTookHighlight() { keysHoldHighlight = true; }
bool MouseHasHighlight() { return !keysHoldHighlight; }
bool PointerSeen() { return pointerSeen; }

bool InitInput() {
  // The window system delivers the mouse itself; the steps are kept so the log reads the same
  // on every platform.
  Log("Creating directinput...");
  if (!GENSettings.devMouse) return true;
  Log("Creating mouse...");
  Log("Set mouse format data...");
  Log("Set Cooperative Level for mouse...");
  Log("Acquire mouse...");
  return true;
}

void DoneInput() {}

// Button and cursor state arrive with the window messages; there is no device to read.
void PollMouse() {}

void MouseMoved(int32_t px, int32_t py, const TGENViewport& viewport) {
  // Only a real move takes the highlight back: window systems also report the cursor
  // standing still, when the window is entered or raised.
  if (px != CursorPixelX || py != CursorPixelY) keysHoldHighlight = false;
  pointerSeen = true;
  CursorPixelX = px;
  CursorPixelY = py;
  TGENViewport v = viewport;
  if (v.width <= 0 || v.height <= 0)
    v = {0, 0, GENSettings.genWindowWidth, GENSettings.genWindowHeight};
  const float x = static_cast<float>(px - v.x), y = static_cast<float>(py - v.y);
  const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
  const int r = GENSettings.cg2DRight, t = GENSettings.cg2DTop;
  if (GENSettings.cgCenterXY) {
    CursorX = x / w * static_cast<float>(r) - static_cast<float>(r / 2);
    CursorY = static_cast<float>(t / 2) - y / h * static_cast<float>(t);
  } else {
    CursorX = x / w * static_cast<float>(r);
    CursorY = y / h * static_cast<float>(t);
  }
}

void MouseButton(int index, bool down) {
  if (index < 0 || index >= 3) return;
  pointerSeen = true;
  if (down) {
    keysHoldHighlight = false;
    MouseButtons[index] = 1;
    downSinceFrame[index] = true;
    releasePending[index] = false;
  } else if (downSinceFrame[index]) {
    releasePending[index] = true;
  } else {
    MouseButtons[index] = 0;
  }
}

void InputFrameDone() {
  for (int i = 0; i < 3; ++i) {
    downSinceFrame[i] = false;
    if (releasePending[i]) MouseButtons[i] = 0;
    releasePending[i] = false;
  }
  // A key nobody took in its frame is dropped: it would surprise a later screen.
  LastNavKey = navQueued > 0 ? navQueue[0] : TNavKey::None;
  if (navQueued > 0) {
    std::rotate(navQueue.begin(), navQueue.begin() + 1, navQueue.begin() + navQueued);
    --navQueued;
  }
}

void CharTyped(uint8_t ch) { LastChar = ch; }
void NavKeyPressed(TNavKey key) {
  if (LastNavKey == TNavKey::None && navQueued == 0)
    LastNavKey = key;
  else if (navQueued < kNavQueue)
    navQueue[navQueued++] = key;
}

void ResetInput() {
  CursorPixelX = CursorPixelY = 0;
  CursorX = CursorY = 0;
  for (int i = 0; i < 3; ++i) {
    MouseButtons[i] = 0;
    downSinceFrame[i] = releasePending[i] = false;
  }
  LastChar = 0;
  LastNavKey = TNavKey::None;
  navQueued = 0;
  keysHoldHighlight = false;
  pointerSeen = false;
}

void ShowSystemPointer(bool shown) { PlatShowCursor(shown); }
