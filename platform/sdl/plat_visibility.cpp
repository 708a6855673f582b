#include "plat_visibility.h"

#include <SDL.h>

#include "native_window.h"

namespace {
bool minimised = false;
bool hidden = false;

void WindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
    case SDL_WINDOWEVENT_HIDDEN: hidden = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden = false; break;
    default: break;
  }
}

// Runs as each event is queued, so window events and the window system's visibility events are
// taken in the order they were sent (on X a window mapped again reports its visibility after
// the map).
int TakeEvent(void*, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT) WindowEvent(e->window);
  if (e->type != SDL_SYSWMEVENT) return 1;
  NativeSystemEvent(e->syswm.msg);
  return 0;
}
}  // namespace

void VisibilityWatch() {
  minimised = hidden = false;
  SDL_SetEventFilter(TakeEvent, nullptr);
}

void VisibilityForget() {
  SDL_SetEventFilter(nullptr, nullptr);
  minimised = hidden = false;
}

bool VisibilitySeen() { return !minimised && !hidden && !NativeWindowCovered(); }
