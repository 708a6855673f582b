// The environment of a run without display or sound card: SDL's offscreen video driver and
// its dummy audio driver, for the game started as a process (GameProcess, XvfbGame) or for
// this process itself (GameDriver, the GL fixture). Logs nothing.
#pragma once

#include <map>
#include <string>

using TEnvMap = std::map<std::string, std::string>;

// SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy; `extra` adds to or replaces them.
TEnvMap OffscreenEnv(const TEnvMap& extra = {});
// The same on the X server `display`: DISPLAY=display and SDL_VIDEODRIVER=x11.
TEnvMap XDisplayEnv(const std::string& display, const TEnvMap& extra = {});
// Puts OffscreenEnv() into this process's own environment; `replace`: over variables that
// are set already too, else only where they are not. On Windows, whose offscreen driver has
// no GL, the video driver is SDL's windows one instead (under wine on the run's X display),
// whose windows come up without taking the focus.
void UseOffscreenEnv(bool replace);
