#include "test_env.h"

#include <cstdlib>

#include "plat_system.h"

TEnvMap OffscreenEnv(const TEnvMap& extra) {
  TEnvMap env = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
  for (const auto& [k, v] : extra) env[k] = v;
  return env;
}

TEnvMap XDisplayEnv(const std::string& display, const TEnvMap& extra) {
  TEnvMap env = OffscreenEnv({{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}});
  for (const auto& [k, v] : extra) env[k] = v;
  return env;
}

void UseOffscreenEnv(bool replace) {
  TEnvMap env = OffscreenEnv({{"SDL_VIDEODRIVER", VORTIQ_TEST_VIDEO_DRIVER}});
  // Windows' own windows take the focus when shown: tests side by side on one desktop would
  // take it from each other, and a game that loses it pauses.
  if (env["SDL_VIDEODRIVER"] == "windows")
    env.emplace("SDL_WINDOW_NO_ACTIVATION_WHEN_SHOWN", "1");
  for (const auto& [k, v] : env)
    if (replace || !std::getenv(k.c_str())) PlatSetEnv(k.c_str(), v.c_str());
}
