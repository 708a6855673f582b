// What every desktop system does alike and a browser page does otherwise: the program runs
// its own loop, its files last once written, its log is a file, and pictures come from the
// command line.
#include "plat_loop.h"
#include "plat_system.h"

void PlatRunLoop(const PlatLoop& loop) {
  while (loop.turn()) {
  }
}

bool PlatShutDownFollows() { return true; }

void PlatFilesChanged() {}

std::string PlatStorageTrouble() { return {}; }

void PlatEchoLogLine(const std::string&) {}

bool PlatTakeGivenPictures(std::string&) { return false; }
