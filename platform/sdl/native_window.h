// native_window: what the SDL window needs from the window system under SDL, where SDL itself
// does not go far enough: windows covered by others, a window or server that goes away, and
// frames put on the window as images. x11/ gives it on X; none/ stands in where the game is
// built without X (nothing covered, nothing lost, frames always through the GL buffers).
// Every call is fine whichever SDL video driver runs: on another one it does nothing.
// Internal to platform/; main thread only. Nothing here logs.
#pragma once

#include <cstdint>

struct SDL_Window;
struct SDL_SysWMmsg;

// After the video subsystem is up: the window system's own error handlers are replaced by
// ones that never end the game (see PlatSetDisplayLostHandler).
void NativeVideoStarted();
void NativeSetDisplayLostHandler(void (*onLost)());

// After the window is made: its coverage and its loss are followed from now on. Coverage
// arrives as system events, which the SDL window hands to NativeSystemEvent as they are queued.
void NativeWatchWindow(SDL_Window* window);
void NativeSystemEvent(const SDL_SysWMmsg* msg);
bool NativeWindowCovered();  // entirely under other windows
// True once, after the window turned out to be destroyed from outside.
bool NativeTakeWindowLost();
// Just before the window is destroyed, and just after.
void NativeBeforeDestroy();
void NativeWindowDestroyed();

// Frames as images (with the window's GL context current): started with the context, stopped
// before it goes. While active, frames are drawn into NativeFrameFramebuffer(), which
// NativeBeginFrame sizes to the drawable, and NativePresentFrame puts them on the window in
// place of a buffer swap (false: swap as usual).
void NativeFramesStart();
void NativeFramesStop();
bool NativeFramesAsImages();
uint32_t NativeFrameFramebuffer();
void NativeBeginFrame(int width, int height);
bool NativePresentFrame();
