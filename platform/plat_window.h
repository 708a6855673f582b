// plat_window: the one game window, its GL context and display mode, window events translated
// into the engine's window-procedure actions, the cursor and the buffer swap. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlatDisplayMode {
  int width = 0;
  int height = 0;
  int bits = 0;
  int refresh = 0;
};

// Video, event and game-controller subsystems up (pads are optional: without them the game
// runs on; PlatPadsAvailable tells), with touch and mouse kept apart: a finger makes no mouse
// messages and the mouse no finger ones. On X the X library's error handlers are replaced by
// ones that never end the game (PlatSetDisplayLostHandler). SDL's stand-in drivers
// (offscreen, dummy) are taken only when SDL_VIDEODRIVER names them: with no display SDL
// would otherwise run on one unseen, and false comes back instead.
bool PlatVideoInit();
// After a PlatVideoInit that failed: true when it was for want of a display (none named,
// or the one named cannot be opened); display is then the one named by DISPLAY, else
// WAYLAND_DISPLAY, "" when neither is set.
bool PlatVideoLackedDisplay(std::string& display);
void PlatVideoQuit();
bool PlatGetDesktopMode(PlatDisplayMode& mode);
// True when at least a corner of 64 x 64 pixels (or all of a smaller rectangle) of the
// rectangle lies on one of the displays: a window placed there can be seen and grabbed.
bool PlatRectOnScreen(int x, int y, int width, int height);

// The window is resizable; sizes and positions are in window units (pixels, or points on a
// scaled display), the drawable may hold more pixels (high DPI).
struct PlatWindowRequest {
  std::string title;
  // Top-left corner of the window on the screen: a window manager puts its frame there.
  int x = 0, y = 0;
  int width = 640, height = 480;  // client size as a window, also after leaving full screen
  int minWidth = 0, minHeight = 0;  // smallest client size the player can give it
  bool maximised = false;
  // A borderless window over the whole display it is on; the display mode is left alone.
  bool fullScreen = false;
  int colourBits = 32;
  int depthBits = 24;
};
// Software GL (llvmpipe) starts a rasteriser thread per core; at 60 frames a second waking and
// feeding them costs more than the few that measure cheapest. Unless LP_NUM_THREADS is set,
// asks for that few; to be called before the window is made, since the driver reads it when it
// first opens the display. Only llvmpipe reads the variable, and PlatCreateGLContext takes it
// back when the context turns out to be another driver's.
void PlatLimitSoftwareGLThreads();
// Colour and depth-buffer sizes in the order they are asked for: the requested ones, then
// every smaller common depth, then the same with 16-bit colour. Requests above what the driver
// has (a 33-bit depth) thus get the nearest format it can give.
struct PlatPixelFormat {
  int colourBits;
  int depthBits;
};
std::vector<PlatPixelFormat> PlatPixelFormatsToTry(int colourBits, int depthBits);

enum class PlatWindowResult : uint8_t { Created, NoWindow, NoPixelFormat };
// Hidden until PlatShowWindow; with the first pixel format of PlatPixelFormatsToTry that the
// driver gives.
PlatWindowResult PlatCreateWindow(const PlatWindowRequest& req);
bool PlatCreateGLContext();  // creates and makes current; swap interval 1 (adaptive first)
// A GL function of the current context past GL 1.1; null when it has none.
void* PlatGLProcAddress(const char* name);
void PlatDestroyGLContext();
void PlatDestroyWindow();
bool PlatHasWindow();
void PlatShowWindow();
void PlatRaiseWindow();
void PlatGetClientSize(int& width, int& height);  // the drawable, in pixels
// Full screen as PlatWindowRequest::fullScreen, or back to the window it came from; false
// when the window system refused.
bool PlatSetFullScreen(bool on);
bool PlatIsFullScreen();
// Size of the display the window is on (what full screen covers); false without a window.
bool PlatGetFullScreenSize(int& width, int& height);
// How the player left the window: the position (of its frame, as PlatWindowRequest takes
// it) and client size it last had as a normal window (neither maximised nor full screen),
// and whether it is maximised now.
struct PlatWindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool maximised = false;
};
PlatWindowPlacement PlatGetWindowPlacement();
// Where a frame is drawn: the default framebuffer (0), or under a software driver on X the
// offscreen one that PlatSwapBuffers puts on the window as a shared-memory image. Drawing that
// binds a framebuffer of its own binds this one back, never 0.
uint32_t PlatFrameFramebuffer();
// Before each frame is drawn: the frame's framebuffer follows the drawable and is bound.
void PlatBeginFrame();
// Whether frames reach the window as shared-memory images rather than by a buffer swap.
bool PlatFramesAsImages();
// Frames go through the GL buffers from now on, whatever the driver, until the next context:
// for a program measured against the game that shows its frames as any SDL program does.
void PlatStopFramesAsImages();
// Shows the frame: swaps the buffers (or puts the offscreen frame on the window). Where that
// does not wait for the display (no vsync), sleeps to the display's refresh period (60 Hz
// when unknown) so an unpaced loop does not burn a core.
void PlatSwapBuffers();
// Tests that drive frames with chosen dt turn the sleep off.
void PlatSetFramePacing(bool on);

enum class PlatEventKind : uint8_t {
  None,          // nothing was waiting
  Other,         // a message with no action of its own
  Quit,          // the quit message posted by PlatPostQuit
  Close,         // close button, Alt+F4, a quit signal, the window destroyed from outside
  Resized,       // restored or maximised drawable size in x, y
  Minimized,
  MouseMove,     // drawable pixels in x, y
  ButtonDown,    // button 0 left, 1 right, 2 middle
  ButtonUp,
  Char,          // ch: Latin-1 code, or 27, 13, 8, 9, 19, 1..26 from keys
  NavKey,        // nav: an arrow key or Shift+Tab, which have no character
  BringToFront,  // a second copy asked for the window
  FocusLost,
  FocusGained,
  ToggleFullScreen,  // F11 or Alt+Enter
  PadAdded,      // id: the pad, text: its name; the pad is open
  PadRemoved,    // id, text; the pad is closed
  PadUnmapped,   // a joystick SDL has no mapping for, text: its name; never opened
  PadButton,     // id, button: a PlatPadButton, down
  PadAxis,       // id, button: a PlatPadAxis, value: -1..1 (sticks: +x right, +y down)
  FingerDown,    // id: the finger, fx, fy: drawable pixels (fractions kept)
  FingerMove,
  FingerUp,
};
enum class PlatNavKey : uint8_t { None, Up, Down, Left, Right, BackTab };
// A pad's buttons and axes in the standard layout (A at the bottom of the four).
enum class PlatPadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, Other
};
enum class PlatPadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
struct PlatEvent {
  PlatEventKind kind = PlatEventKind::None;
  int x = 0, y = 0;
  int button = 0;
  uint8_t ch = 0;
  PlatNavKey nav = PlatNavKey::None;
  bool down = false;
  float value = 0;
  float fx = 0, fy = 0;
  int64_t id = 0;  // pads: SDL's instance id; fingers: unique while the finger is down
  std::string text{};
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
// The display is gone for good (the X server ended): onLost saves what must survive and
// returns, then the process ends at once. No window, GL or sound call may be made in it.
void PlatSetDisplayLostHandler(void (*onLost)());

// Keys whose holding matters, followed from the key messages taken by PlatPollEvent (so a
// message pushed into the queue counts as the keyboard's own); all let go when the window
// loses the focus. Letters by the symbol on the key.
enum class PlatHeldKey : uint8_t { Up, Down, Left, Right, Z, X, Ctrl };
constexpr int kPlatHeldKeys = 7;
struct PlatKeyState {
  bool held = false;
  int presses = 0;  // went down since the last PlatTakeKey of this key (repeats not counted)
};
PlatKeyState PlatTakeKey(PlatHeldKey key);
bool PlatKeyHeld(PlatHeldKey key);
void PlatReleaseKeys();  // all keys up, no presses pending

void PlatGetCursorScreen(int& x, int& y);
void PlatSetCursorScreen(int x, int y);
void PlatShowCursor(bool show);
