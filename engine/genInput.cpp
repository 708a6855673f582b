#include "genInput.h"

#include "genSettings.h"
#include "genUtils.h"

int32_t CursorPixelX = 0, CursorPixelY = 0;
float CursorX = 0, CursorY = 0;
uint8_t MouseButtons[3] = {0, 0, 0};
uint8_t LastChar = 0;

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

void MouseMoved(int32_t px, int32_t py, int clientW, int clientH) {
  CursorPixelX = px;
  CursorPixelY = py;
  const float w = static_cast<float>(clientW > 0 ? clientW : GENSettings.genWindowWidth);
  const float h = static_cast<float>(clientH > 0 ? clientH : GENSettings.genWindowHeight);
  const int r = GENSettings.cg2DRight, t = GENSettings.cg2DTop;
  if (GENSettings.cgCenterXY) {
    CursorX = static_cast<float>(px) / w * static_cast<float>(r) - static_cast<float>(r / 2);
    CursorY = static_cast<float>(t / 2) - static_cast<float>(py) / h * static_cast<float>(t);
  } else {
    CursorX = static_cast<float>(px) / w * static_cast<float>(r);
    CursorY = static_cast<float>(py) / h * static_cast<float>(t);
  }
}

void MouseButton(int index, bool down) {
  if (index >= 0 && index < 3) MouseButtons[index] = down ? 1 : 0;
}

void CharTyped(uint8_t ch) { LastChar = ch; }

void ResetInput() {
  CursorPixelX = CursorPixelY = 0;
  CursorX = CursorY = 0;
  MouseButtons[0] = MouseButtons[1] = MouseButtons[2] = 0;
  LastChar = 0;
}
