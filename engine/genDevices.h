// genDevices: game pads, held keys and touch, turned into what play and the menus read
// already (genInput): the cursor, MouseButtons[], LastNavKey and LastChar, plus touch
// gestures for play. Main thread only.
//
// Contract with the game:
// - Each frame the engine runs the device step first, before the key pass, with the frame's
//   dt. It works in one of two modes, chosen by PlayTakesDevices as the game left it since
//   the last step; the step then sets it back to false, so the game sets it true in every
//   frame in which play takes the devices (play running: no countdown, no pause menu, no end
//   panel, no name entry). Its update pass is the natural place. DevicesInPlay() tells the
//   mode the last step used.
// - In play: held arrow keys and a pad's d-pad and left stick move the cursor inside
//   PlayCursorBox (strictly inside, world units); Z and a pad's A hold the left button, X and
//   B the right one, through MouseButtons[] (HoldButton), so the field's press rules apply
//   unchanged. A left click with Ctrl held is a right click. The arrows' own navigation keys
//   are dropped: their repeats would pile up for the next menu. Fingers place the cursor and
//   give gestures (TakeTouchGesture) instead of clicks. A key tap moves kKeyStep; held, the
//   cursor starts gliding after kKeyHoldDelay and speeds up so that it crosses the field's
//   width in kKeyCrossSeconds. The stick has a dead zone of kStickDeadZone of full
//   deflection, then a squared curve; full deflection crosses the width in
//   kStickCrossSeconds. Speeds are the same on screen in every direction: a step up is
//   kKeyStep / YUnitInX() world units. A step takes at most 0.1 s of dt, so a stalled frame
//   does not fling the cursor.
// - In the menus (also the pause menu, the end panel and the name entry): the d-pad and the
//   stick are navigation keys (NavKeyPressed), repeated while held like keys (first after
//   kNavRepeatDelay, then every kNavRepeatEvery); A types 13 (Return), B 27 (Escape). A
//   finger tap is a click: the cursor moves there and the left button goes down and up (the
//   fast-tap hold-back shows one pass the press). Held arrows, Z and X do nothing of their own
//   and Ctrl+click is a plain click.
// - Start and Back type 19 (the pause key) in both modes.
// - Unplugging the pad used last calls the game's focusLost hook, as a lost focus does.
// - Pads: every pad SDL can map, with SDL_GAMECONTROLLERCONFIG and a gamecontrollerdb.txt
//   in the settings folder (one mapping a line; '#' lines, blank ones and other systems'
//   skipped; a line SDL refuses is logged with its number and skipped), read at the start.
//   Pads come and go at any time; the log names each one. A joystick SDL cannot map is
//   logged once and ignored. Pad messages reach the game only while its window has the
//   focus (SDL's rule).
// - Touch: positions are world units through the scene's viewport, as the mouse's.
//   Distances are measured on screen in world x units: a y distance counts YUnitInX() times
//   its world length. A finger has moved once it is kTouchMove (3 % of the field's width)
//   from where it came down.
#pragma once

#include <cstdint>

struct PlatEvent;

// ---- Play's share ----------------------------------------------------------------------------
// Set true by the game in each frame play takes the devices; reset by every device step.
extern bool PlayTakesDevices;
// The rectangle the devices keep the cursor in, world units; the cursor stays strictly
// inside (kCursorInset from each side). The play area unless the game says otherwise.
struct TCursorBox {
  float left = -25, bottom = -44, right = 45, top = 44;
};
extern TCursorBox PlayCursorBox;
// The mode of the last device step: true when play took the devices.
bool DevicesInPlay();

constexpr float kFieldWidth = 70;           // world units, the play area's width
constexpr float kCursorInset = 0.05f;       // world units
constexpr float kKeyStep = 0.4f;            // world x units per tap
constexpr double kKeyHoldDelay = 0.15;      // seconds held before the cursor glides
constexpr double kKeyRampSeconds = 0.5;     // from standing to full speed
constexpr double kKeyCrossSeconds = 1.5;    // held from the press: the step plus the glide
constexpr float kStickDeadZone = 0.2f;      // of full deflection
constexpr double kStickCrossSeconds = 1.0;  // at full deflection
constexpr double kNavRepeatDelay = 0.4;     // seconds
constexpr double kNavRepeatEvery = 0.12;    // seconds
constexpr float kTouchMove = 0.03f * kFieldWidth;  // world x units
// World y units in world x units as they stand on screen (0.75 for 100 x 100 units on 4:3).
float YUnitInX();

// ---- Pads ------------------------------------------------------------------------------------
// Pads open now.
int PadCount();
// One short rumble (about 0.2 s) on the pad used last, where that pad can.
void RumblePad();

// ---- Touch -----------------------------------------------------------------------------------
enum class TTouchGestureKind : uint8_t { None, Tap, Swipe, TwoFingerTap };
struct TTouchGesture {
  TTouchGestureKind kind = TTouchGestureKind::None;
  // Tap: where the finger lifted. Swipe: where it came down. TwoFingerTap: halfway between
  // where the two came down.
  float x = 0, y = 0;
  bool vertical = false;  // Swipe: moved more up or down than sideways (on screen)
};
// The gesture of this frame, once: a tap (one finger down and up without moving kTouchMove),
// a swipe (one finger alone that moved kTouchMove; reported as it gets there, once per touch),
// or a two-finger tap (two fingers down together and up without either moving kTouchMove).
// Gestures come only in play; one a frame, the next waiting its turn, and one nobody took in
// its frame is dropped, as navigation keys are.
bool TakeTouchGesture(TTouchGesture& out);
// While one finger alone is down: where it is and where it came down, whether it has moved
// kTouchMove, and which way (vertical: as a swipe would be) by its way from where it came
// down. False when no finger, or more than one, is down.
struct TTouchState {
  float x = 0, y = 0;    // now
  float x0 = 0, y0 = 0;  // where it came down
  bool moved = false;
  bool vertical = false;
};
bool TouchHeld(TTouchState& out);

// ---- For the engine's window and frame loop --------------------------------------------------
// After InitInput: pad mappings from the settings folder; the pads SDL knows come as events.
void InitDevices();
void DoneDevices();     // safe to call twice
void ResetDevices();    // all state back to zero (start-up and tests)
// Takes a pad or finger message, and an arrow's navigation key in play; false for anything
// else. focusLost: the game's hook, called when the pad used last is unplugged.
bool DeviceEvent(const PlatEvent& e, void (*focusLost)());
// A mouse button from the window: MouseButton, but for Ctrl+left in play.
void DeviceMouseButton(int index, bool down);
void DevicesFrame(uint32_t dt);  // the device step, before the key pass
void DevicesFrameDone();         // after InputFrameDone: the next gesture's turn
