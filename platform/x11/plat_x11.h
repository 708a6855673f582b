// plat_x11: what the X library does when the game's window or the X server goes away. Its
// own handlers print and end the process, which would lose the player's results; these turn
// a destroyed window into a close request and a lost server into a last save. Used by the
// SDL window through native_window only, on the x11 video driver. Main thread only.
#pragma once

// Replaces the X library's error handlers; the video subsystem must already be up.
void PlatX11InstallHandlers();
struct SDL_Window;
struct _XDisplay;
using Display = _XDisplay;
// The window whose loss ends the game.
void PlatX11WatchWindow(SDL_Window* window);
// The X connection and window of the watched window; false when it is not on X.
bool PlatX11Window(Display*& display, unsigned long& window);
// Just before the watched window is destroyed; lets that finish when the window is already
// gone.
void PlatX11BeforeDestroy();
// After the watched window was destroyed: waits for the server's answers, so errors about the
// window arrive while these handlers are still in place (SDL puts the X library's own back
// when the video subsystem quits).
void PlatX11WindowDestroyed();
// True once, after an X error showed that the watched window no longer exists.
bool PlatX11TakeWindowLost();
// Called when the server connection is gone; the process ends as soon as it returns.
void PlatX11SetDisplayLostHandler(void (*onLost)());
