// genInput: the input state scene objects read in their MouseInput and KeyInput: the cursor
// in client pixels and world units, the three mouse buttons, the last typed character and the
// last navigation key. Written only from window messages on the main thread; readers clear
// LastChar once used, and a navigation key lasts one frame.
#pragma once

#include <cstdint>

#include "genGLRender.h"

extern int32_t CursorPixelX, CursorPixelY;
extern float CursorX, CursorY;
extern uint8_t MouseButtons[3];  // 0 left, 1 right, 2 middle; 1 while held
extern uint8_t LastChar;         // 0 when none is pending

// Which device moved the cursor or pressed a button last. Keys and pads move the cursor only
// in play (genDevices); a finger moves it in play and clicks in menus. A real mouse move gives
// the cursor back to the mouse.
enum class TInputDevice : uint8_t { Mouse, Keys, Pad, Touch };
extern TInputDevice LastDevice;
// True while keys, a pad or a finger put the cursor where it is, rather than the pointer:
// the system pointer stands elsewhere then and is best hidden.
bool CursorMovedByDevice();

// Keys without a character, for moving through menus.
enum class TNavKey : uint8_t { None, Up, Down, Left, Right, BackTab };
// The navigation key of this frame, None when there is none. Keys pressed faster than the
// frames wait their turn, one per frame (up to a burst of 32), so none is lost or reordered.
extern TNavKey LastNavKey;

// Mouse and keys share one menu highlight: the keys hold it from KeysTookHighlight until the
// mouse next moves or a button goes down. Until then the menus leave their hover flags alone.
void KeysTookHighlight();
bool MouseHasHighlight();
// Whether the window system has told of the pointer at all. Before that the cursor is only the
// world's centre, where no player pointed.
bool PointerSeen();

// Opens the mouse "device" (logging each step); false on failure.
bool InitInput();
void DoneInput();  // safe to call twice
void PollMouse();

// Window-message updates. px, py are drawable pixels; the world position is mapped through
// the viewport the scene is drawn in, so any window keeps the cursor where it is seen (a
// point in the black bars lies outside the world). An empty viewport (before the first
// resize) stands for the configured size; at that size this is exactly the configured mapping.
void MouseMoved(int32_t px, int32_t py, const TGENViewport& viewport);
// A press and its release that both arrive between two frames (a fast tap) still show the
// button down to one mouse pass: the release is held back until InputFrameDone.
void MouseButton(int index, bool down);
// The buttons are held by the mouse, by keys (Z, X) and by pads (A, B) alike: MouseButtons[i]
// is 1 while any of them holds it, with the same hold-back for a fast tap. MouseButton is the
// mouse's share; a release by one holder leaves a button that another still holds.
enum class TButtonHolder : uint8_t { Mouse, Keys, Pad };
void HoldButton(int index, bool down, TButtonHolder by);
bool ButtonHeldBy(int index, TButtonHolder by);
// The cursor put on a world point by keys, a pad or a finger; the pixels follow through the
// viewport as MouseMoved maps them. LastDevice becomes `by`.
void PlaceCursor(float x, float y, TInputDevice by, const TGENViewport& viewport);
// MouseMoved's mapping alone: drawable pixels to world units and back.
void PixelToWorld(float px, float py, const TGENViewport& viewport, float& x, float& y);
void WorldToPixel(float x, float y, const TGENViewport& viewport, float& px, float& py);
void InputFrameDone();  // after each frame's mouse pass; the next navigation key's turn
void CharTyped(uint8_t ch);
void NavKeyPressed(TNavKey key);
void ResetInput();  // all state back to zero (start-up and tests)
// Shows or hides the system pointer over the window.
void ShowSystemPointer(bool shown);
