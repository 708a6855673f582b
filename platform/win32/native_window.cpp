// The SDL window on Windows: SDL's events tell minimised and restored, so no window counts as
// covered or lost, and frames always go through the GL buffers (none/native_frames.cpp). What SDL lacks is the single
// running copy's part: the window is marked so a second copy finds it, and the message that
// copy posts is taken from SDL's message loop.
#include "native_window.h"

#include <windows.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include "win32_text.h"

namespace {
HWND gameWindow = nullptr;

void SDLCALL WatchMessage(void*, void* hwnd, unsigned int message, Uint64, Sint64) {
  if (hwnd != gameWindow || message != BringToFrontMessage()) return;
  // The foreground never restores a minimised window, and the player asked to see the game.
  if (IsIconic(gameWindow)) ShowWindow(gameWindow, SW_RESTORE);
  MarkBringToFront();
}
}  // namespace

void NativeVideoStarted() { SDL_SetWindowsMessageHook(WatchMessage, nullptr); }
void NativeSetDisplayLostHandler(void (*)()) {}

void NativeWatchWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  gameWindow = info.info.win.window;
  SetPropW(gameWindow, kWindowProperty, reinterpret_cast<HANDLE>(1));
}

void NativeSystemEvent(const SDL_SysWMmsg*) {}
bool NativeWindowCovered() { return false; }
bool NativeTakeWindowLost() { return false; }

void NativeBeforeDestroy() {
  if (gameWindow) RemovePropW(gameWindow, kWindowProperty);
}
void NativeWindowDestroyed() { gameWindow = nullptr; }
