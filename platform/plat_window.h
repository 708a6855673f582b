// plat_window: the one game window, its GL context and display mode, window events translated
// into the engine's window-procedure actions, the cursor and the buffer swap. Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct PlatDisplayMode {
  int width = 0;
  int height = 0;
  int bits = 0;
  int refresh = 0;
};

bool PlatVideoInit();  // the window "class": video subsystem up
void PlatVideoQuit();
bool PlatGetDesktopMode(PlatDisplayMode& mode);
// True when the display offers exactly width x height (bits and 60 Hz preferred); the mode is
// remembered and applied when a full-screen window is created.
bool PlatSelectFullScreenMode(int width, int height, int bits);

struct PlatWindowRequest {
  std::string title;
  int x = 0, y = 0;          // top-left of the client area, screen pixels
  int width = 640, height = 480;  // client size
  bool fullScreen = false;
  bool keepOuterSize = false;  // shrink the client so the outer size is width x height
  int colourBits = 32;
  int depthBits = 24;
};
bool PlatCreateWindow(const PlatWindowRequest& req);  // hidden until PlatShowWindow
bool PlatCreateGLContext();  // creates and makes current; swap interval 1 (adaptive first)
void PlatDestroyGLContext();
void PlatDestroyWindow();
bool PlatHasWindow();
void PlatShowWindow();
void PlatRaiseWindow();
void PlatGetClientSize(int& width, int& height);
// Leaves full screen; SDL puts the desktop mode back. False when there was nothing to undo.
bool PlatRestoreDisplayMode();
// Swaps the buffers. Where swaps do not wait for the display (no vsync), sleeps to the
// display's refresh period (60 Hz when unknown) so an unpaced loop does not burn a core.
void PlatSwapBuffers();
// Tests that drive frames with chosen dt turn the sleep off.
void PlatSetFramePacing(bool on);

enum class PlatEventKind : uint8_t {
  None,          // nothing was waiting
  Other,         // a message with no action of its own
  Quit,          // the quit message posted by PlatPostQuit
  Close,         // close button, Alt+F4, SIGTERM
  Resized,       // restored or maximised client size in x, y
  Minimized,
  MouseMove,     // client pixels in x, y
  ButtonDown,    // button 0 left, 1 right, 2 middle
  ButtonUp,
  Char,          // ch: Latin-1 code, or 27, 13, 8, 9, 19, 1..26 from keys
  BringToFront,  // a second copy asked for the window
  FocusLost,
  FocusGained,
};
struct PlatEvent {
  PlatEventKind kind = PlatEventKind::None;
  int x = 0, y = 0;
  int button = 0;
  uint8_t ch = 0;
};
// Takes at most one waiting message; kind None when nothing waited.
PlatEvent PlatPollEvent();
// False while nothing of the window can be seen: minimised, hidden, or fully covered by other
// windows (where the window system tells). Follows the messages as they arrive.
bool PlatWindowSeen();
// Waits until a message is waiting or `seconds` have passed, without taking the message;
// true when one waits.
bool PlatWaitEvent(double seconds);
void PlatPostQuit();

void PlatGetCursorScreen(int& x, int& y);
void PlatSetCursorScreen(int x, int y);
void PlatShowCursor(bool show);
