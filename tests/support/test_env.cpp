#include "test_env.h"

#include <cstdlib>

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
  for (const auto& [k, v] : OffscreenEnv()) setenv(k.c_str(), v.c_str(), replace ? 1 : 0);
}
