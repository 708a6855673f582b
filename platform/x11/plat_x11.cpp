#include "plat_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace {
Display* display = nullptr;  // SDL's connection
unsigned long watched = 0;   // X id of the game's window
bool windowLost = false;
bool lossReported = false;
void (*displayLost)() = nullptr;

// Errors are reported by the server long after the call that caused them, so none of them
// may end the game. Only the loss of our own window changes anything: every later call on it
// fails, and the player asked for it to go (or something took it away).
int OnError(Display* d, XErrorEvent* e) {
  if (watched != 0 && e->resourceid == watched &&
      (e->error_code == BadWindow || e->error_code == BadDrawable))
    windowLost = true;
  char text[256] = "";
  XGetErrorText(d, e->error_code, text, sizeof text);
  std::fprintf(stderr, "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text,
               e->request_code, e->minor_code, e->resourceid);
  return 0;
}

// The connection is gone and the X library will not go on: it ends the process when this
// returns, so the last save happens here and the exit is ours.
int OnIOError(Display*) {
  static bool once = false;
  if (!once) {
    once = true;
    if (displayLost) displayLost();
  }
  _exit(0);
}
}  // namespace

void PlatX11InstallHandlers() {
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnIOError);
}

void PlatX11WatchWindow(SDL_Window* window) {
  watched = 0;
  windowLost = lossReported = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display = info.info.x11.display;
    watched = info.info.x11.window;
  }
}

bool PlatX11Window(Display*& d, unsigned long& window) {
  d = display;
  window = watched;
  return display && watched != 0;
}

void PlatX11BeforeDestroy() {
  if (!display || watched == 0) return;
  XWindowAttributes attr;
  if (XGetWindowAttributes(display, watched, &attr) != 0) return;
  // SDL hides a window before destroying it and on X waits until the server reports it
  // unmapped. A window that someone else destroyed is never reported again (its unmapping may
  // long have been read), so that wait would never end: the report is put back for it.
  XEvent unmapped{};
  unmapped.type = UnmapNotify;
  unmapped.xunmap.display = display;
  unmapped.xunmap.event = unmapped.xunmap.window = watched;
  XPutBackEvent(display, &unmapped);
}

void PlatX11WindowDestroyed() {
  if (display) XSync(display, False);
  display = nullptr;
  watched = 0;
}

bool PlatX11TakeWindowLost() {
  if (!windowLost || lossReported) return false;
  lossReported = true;
  return true;
}

void PlatX11SetDisplayLostHandler(void (*onLost)()) { displayLost = onLost; }
