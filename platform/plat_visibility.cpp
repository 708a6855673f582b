/*
 * Three flags start false, change while SDL queues events, and together give the answer: one that
 * is set is enough to count the window as unseen. Watching clears them and installs the filter,
 * forgetting removes the filter and clears them again, so nothing carries over to a later window.
 */
#include "plat_visibility.h"

#include <SDL_syswm.h>

namespace {
bool minimised = false;
bool hidden = false;
bool covered = false;
#if defined(SDL_VIDEO_DRIVER_X11)
::Window xWindow = 0;
#endif

void WindowEvent(const SDL_WindowEvent& e) {
  // Each flag has its own ending event: a window hidden while minimised and then shown stays
  // unseen until restored or maximised.
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
    case SDL_WINDOWEVENT_HIDDEN: hidden = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden = false; break;
    default: break;
  }
}

// Runs as each event is queued, so window events and X's visibility events are taken in the
// order X sent them (a window mapped again reports its visibility after the map).
int TakeEvent(void*, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT) WindowEvent(e->window);
  // SDL queues an event when the filter returns 1 and drops it on 0.
  if (e->type != SDL_SYSWMEVENT) return 1;
#if defined(SDL_VIDEO_DRIVER_X11)
  const SDL_SysWMmsg* m = e->syswm.msg;
  if (m && m->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = m->msg.x11.event;
    // A partly covered window counts as seen, since any state but fully obscured clears the flag.
    if (x.type == VisibilityNotify && x.xvisibility.window == xWindow)
      covered = x.xvisibility.state == VisibilityFullyObscured;
  }
#endif
  return 0;
}
}  // namespace

void VisibilityWatch(SDL_Window* window) {
  minimised = hidden = covered = false;
  SDL_SetEventFilter(TakeEvent, nullptr);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* d = info.info.x11.display;
  xWindow = info.info.x11.window;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, xWindow, &a)) return;
  // XSelectInput replaces this client's whole mask, so SDL's own choices are read first and kept.
  XSelectInput(d, xWindow, a.your_event_mask | VisibilityChangeMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
  (void)window;
#endif
}

void VisibilityForget() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (xWindow != 0) SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  xWindow = 0;
#endif
  SDL_SetEventFilter(nullptr, nullptr);
  minimised = hidden = covered = false;
}

bool VisibilitySeen() { return !minimised && !hidden && !covered; }
