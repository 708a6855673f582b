// The SDL window's window system on X: error handlers and the watched window (plat_x11),
// frames as shared-memory images (plat_softpresent), and coverage from X's visibility events,
// which SDL does not ask for: the window's event mask is widened and the events come through
// SDL's system events.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "native_window.h"
#include "plat_softpresent.h"
#include "plat_x11.h"

namespace {
::Window coveredWatch = 0;  // the window whose visibility events are asked for
bool covered = false;

void WatchVisibility(SDL_Window* window) {
  covered = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* d = info.info.x11.display;
  coveredWatch = info.info.x11.window;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, coveredWatch, &a)) return;
  XSelectInput(d, coveredWatch, a.your_event_mask | VisibilityChangeMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void ForgetVisibility() {
  if (coveredWatch != 0) SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  coveredWatch = 0;
  covered = false;
}
}  // namespace

void NativeVideoStarted() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && SDL_strcmp(driver, "x11") == 0) PlatX11InstallHandlers();
}

void NativeSetDisplayLostHandler(void (*onLost)()) { PlatX11SetDisplayLostHandler(onLost); }

void NativeWatchWindow(SDL_Window* window) {
  WatchVisibility(window);
  PlatX11WatchWindow(window);
}

void NativeSystemEvent(const SDL_SysWMmsg* m) {
  if (!m || m->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = m->msg.x11.event;
  if (x.type == VisibilityNotify && x.xvisibility.window == coveredWatch)
    covered = x.xvisibility.state == VisibilityFullyObscured;
}

bool NativeWindowCovered() { return covered; }
bool NativeTakeWindowLost() { return PlatX11TakeWindowLost(); }

void NativeBeforeDestroy() {
  ForgetVisibility();
  PlatX11BeforeDestroy();
}

void NativeWindowDestroyed() { PlatX11WindowDestroyed(); }

void NativeFramesStart() { SoftPresentStart(); }
void NativeFramesStop() { SoftPresentStop(); }
bool NativeFramesAsImages() { return SoftPresentActive(); }
uint32_t NativeFrameFramebuffer() { return SoftPresentFramebuffer(); }
void NativeBeginFrame(int width, int height) { SoftPresentBeginFrame(width, height); }
bool NativePresentFrame() { return SoftPresentFrame(); }
