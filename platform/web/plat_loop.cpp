// The browser's loop: one call a page animation frame, and the page's leave handlers.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "plat_loop.h"

namespace {
PlatLoop current;

void Frame() {
  if (current.animationFrame()) return;
  emscripten_cancel_main_loop();
  if (current.ended) current.ended();
}

EM_BOOL Hidden(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden && current.leave) current.leave();
  return EM_FALSE;
}

const char* Unloading(int, const void*, void*) {
  if (current.leave) current.leave();
  return nullptr;  // never a "leave this page?" question
}
}  // namespace

bool PlatShutDownFollows() { return false; }

void PlatRunLoop(const PlatLoop& loop) {
  current = loop;
  // A phone's tab switch or a closed laptop hides the page; a closed tab may never say more.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, Hidden);
  emscripten_set_beforeunload_callback(nullptr, Unloading);
  // 0: the browser's own frame rate (requestAnimationFrame); never returns here.
  emscripten_set_main_loop(Frame, 0, 1);
}
