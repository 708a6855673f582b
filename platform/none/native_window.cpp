// The SDL window without a window system of its own below it (built without X): SDL's events
// are all there is, so no window is ever covered or lost (frames: native_frames.cpp).
#include "native_window.h"

void NativeVideoStarted() {}
void NativeSetDisplayLostHandler(void (*)()) {}
void NativeWatchWindow(SDL_Window*) {}
void NativeSystemEvent(const SDL_SysWMmsg*) {}
bool NativeWindowCovered() { return false; }
bool NativeTakeWindowLost() { return false; }
void NativeBeforeDestroy() {}
void NativeWindowDestroyed() {}
