// sdl_pads: the game controllers behind plat_pads.h, for plat_window's event translation.
// Internal to platform/; main thread only. Nothing here logs.
#pragma once

#include <SDL.h>

struct PlatEvent;

// With the video subsystem: the game-controller subsystem (SDL reads SDL_GAMECONTROLLERCONFIG
// itself here). False when it did not start; the game then runs without pads.
bool PadsStart();
void PadsStop();  // every pad closed, the subsystem down
// Translates a joystick or controller event; false when `e` is none of those. A pad event
// that carries nothing for the game leaves out.kind Other.
bool PadTranslate(const SDL_Event& e, PlatEvent& out);
// What PlatFindPads found, one message at a time, ahead of SDL's queue.
bool PadTakePending(PlatEvent& out);
bool PadPending();
