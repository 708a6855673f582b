// plat_visibility: whether anything of the game window can be seen, for plat_window only.
// Minimised and hidden come from SDL's window events; fully covered by other windows comes from
// X's visibility events, which SDL does not ask for: the window's event mask is widened and the
// events are taken through SDL's system-event hook (and dropped there, so the loop never sees
// them as messages). Without X (the offscreen driver, Wayland) covered is never reported.
#pragma once

#include <SDL.h>

// After the window exists: follows its window events (through SDL's event filter, as they are
// queued) and its X visibility events.
void VisibilityWatch(SDL_Window* window);
void VisibilityForget();  // before the window goes
bool VisibilitySeen();
