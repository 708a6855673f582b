// The parts of plat_system that SDL gives on every system: the counter and the message box.
#include "plat_system.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

int64_t PlatPerformanceCounter() { return static_cast<int64_t>(SDL_GetPerformanceCounter()); }
int64_t PlatPerformanceFrequency() {
  return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}

void PlatSleepSeconds(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void PlatMessageBox(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr);
}
