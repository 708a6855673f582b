#include "genInput.h"

#include <algorithm>
#include <array>
#include <climits>

#include "genSettings.h"
#include "genUtils.h"
#include "plat_window.h"

int32_t CursorPixelX = 0, CursorPixelY = 0;
float CursorX = 0, CursorY = 0;
uint8_t MouseButtons[3] = {0, 0, 0};
uint8_t LastChar = 0;
TNavKey LastNavKey = TNavKey::None;
TInputDevice LastDevice = TInputDevice::Mouse;

namespace {
bool downSinceFrame[3] = {false, false, false};
bool releasePending[3] = {false, false, false};
bool keysHoldHighlight = false;
bool pointerSeen = false;
// Bit per TButtonHolder holding each button.
uint8_t holders[3] = {0, 0, 0};
// The pointer's last reported place: while another device owns the cursor, a report of the
// pointer standing where it stood (a window raised or entered) is no move of the mouse.
int32_t pointerX = INT32_MIN, pointerY = INT32_MIN;
bool deviceCursor = false;

uint8_t HolderBit(TButtonHolder by) {
  return static_cast<uint8_t>(1u << static_cast<unsigned>(by));
}

TGENViewport ViewportOrConfigured(const TGENViewport& viewport) {
  if (viewport.width > 0 && viewport.height > 0) return viewport;
  return {0, 0, GENSettings.genWindowWidth, GENSettings.genWindowHeight};
}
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

bool CursorMovedByDevice() { return deviceCursor; }

void PixelToWorld(float px, float py, const TGENViewport& viewport, float& x, float& y) {
  const TGENViewport v = ViewportOrConfigured(viewport);
  const float vx = px - static_cast<float>(v.x), vy = py - static_cast<float>(v.y);
  const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
  const int r = GENSettings.cg2DRight, t = GENSettings.cg2DTop;
  if (GENSettings.cgCenterXY) {
    x = vx / w * static_cast<float>(r) - static_cast<float>(r / 2);
    y = static_cast<float>(t / 2) - vy / h * static_cast<float>(t);
  } else {
    x = vx / w * static_cast<float>(r);
    y = vy / h * static_cast<float>(t);
  }
}

void WorldToPixel(float x, float y, const TGENViewport& viewport, float& px, float& py) {
  const TGENViewport v = ViewportOrConfigured(viewport);
  const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
  const float r = static_cast<float>(GENSettings.cg2DRight);
  const float t = static_cast<float>(GENSettings.cg2DTop);
  if (r <= 0 || t <= 0) {
    px = static_cast<float>(v.x);
    py = static_cast<float>(v.y);
    return;
  }
  if (GENSettings.cgCenterXY) {
    const float halfR = static_cast<float>(GENSettings.cg2DRight / 2);
    const float halfT = static_cast<float>(GENSettings.cg2DTop / 2);
    px = static_cast<float>(v.x) + (x + halfR) / r * w;
    py = static_cast<float>(v.y) + (halfT - y) / t * h;
  } else {
    px = static_cast<float>(v.x) + x / r * w;
    py = static_cast<float>(v.y) + y / t * h;
  }
}

void MouseMoved(int32_t px, int32_t py, const TGENViewport& viewport) {
  if (deviceCursor && px == pointerX && py == pointerY) return;
  deviceCursor = false;
  LastDevice = TInputDevice::Mouse;
  pointerX = px;
  pointerY = py;
  // Only a real move takes the highlight back: window systems also report the cursor
  // standing still, when the window is entered or raised.
  if (px != CursorPixelX || py != CursorPixelY) keysHoldHighlight = false;
  pointerSeen = true;
  CursorPixelX = px;
  CursorPixelY = py;
  PixelToWorld(static_cast<float>(px), static_cast<float>(py), viewport, CursorX, CursorY);
}

void PlaceCursor(float x, float y, TInputDevice by, const TGENViewport& viewport) {
  CursorX = x;
  CursorY = y;
  float px = 0, py = 0;
  WorldToPixel(x, y, viewport, px, py);
  CursorPixelX = static_cast<int32_t>(px >= 0 ? px + 0.5f : px - 0.5f);
  CursorPixelY = static_cast<int32_t>(py >= 0 ? py + 0.5f : py - 0.5f);
  LastDevice = by;
  deviceCursor = by != TInputDevice::Mouse;
}

void HoldButton(int index, bool down, TButtonHolder by) {
  if (index < 0 || index >= 3) return;
  const uint8_t bit = HolderBit(by);
  if (down) {
    holders[index] |= bit;
    MouseButtons[index] = 1;
    downSinceFrame[index] = true;
    releasePending[index] = false;
    return;
  }
  if (!(holders[index] & bit)) return;
  holders[index] &= static_cast<uint8_t>(~bit);
  if (holders[index] != 0) return;
  if (downSinceFrame[index])
    releasePending[index] = true;
  else
    MouseButtons[index] = 0;
}

bool ButtonHeldBy(int index, TButtonHolder by) {
  return index >= 0 && index < 3 && (holders[index] & HolderBit(by)) != 0;
}

void MouseButton(int index, bool down) {
  if (index < 0 || index >= 3) return;
  pointerSeen = true;
  if (down) keysHoldHighlight = false;
  const uint8_t mouse = HolderBit(TButtonHolder::Mouse);
  // A release the window system reports without its press still lets the button go.
  if (!down) holders[index] |= mouse;
  HoldButton(index, down, TButtonHolder::Mouse);
}

void InputFrameDone() {
  for (int i = 0; i < 3; ++i) {
    downSinceFrame[i] = false;
    if (releasePending[i] && holders[i] == 0) MouseButtons[i] = 0;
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
    holders[i] = 0;
    downSinceFrame[i] = releasePending[i] = false;
  }
  LastChar = 0;
  LastNavKey = TNavKey::None;
  navQueued = 0;
  keysHoldHighlight = false;
  pointerSeen = false;
  LastDevice = TInputDevice::Mouse;
  pointerX = pointerY = INT32_MIN;
  deviceCursor = false;
}

void ShowSystemPointer(bool shown) { PlatShowCursor(shown); }
