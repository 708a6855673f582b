#include "genInput.h"

#include "genSettings.h"
#include "genUtils.h"

int32_t CursorPixelX = 0, CursorPixelY = 0;
float CursorX = 0, CursorY = 0;
uint8_t MouseButtons[3] = {0, 0, 0};
uint8_t LastChar = 0;

namespace {
bool downSinceFrame[3] = {false, false, false};
bool releasePending[3] = {false, false, false};
}  // namespace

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
  if (down) {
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
}

void CharTyped(uint8_t ch) { LastChar = ch; }

void ResetInput() {
  CursorPixelX = CursorPixelY = 0;
  CursorX = CursorY = 0;
  for (int i = 0; i < 3; ++i) {
    MouseButtons[i] = 0;
    downSinceFrame[i] = releasePending[i] = false;
  }
  LastChar = 0;
}
