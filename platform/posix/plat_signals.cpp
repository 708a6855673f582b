// The parts of plat_system that POSIX signals give: the quit signals turned into a flag that
// the event poll reads. The handler does nothing else, since almost nothing is safe in it.
#include <signal.h>

#include "plat_system.h"

namespace {
volatile sig_atomic_t quitMarked = 0;
bool caught = false;

void MarkQuit(int) { quitMarked = 1; }
}  // namespace

void PlatCatchQuitSignals() {
  struct sigaction action{};
  action.sa_handler = MarkQuit;
  sigemptyset(&action.sa_mask);
  // Restarted calls: a signal never shows up as EINTR in a file write of the shut-down.
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction old{};
    // Started under nohup, or in the background by a shell: the starter's wish holds.
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
  caught = true;
}

bool PlatQuitSignalsCaught() { return caught; }

bool PlatTakeQuitSignal() {
  if (!quitMarked) return false;
  quitMarked = 0;  // a signal between the test and here still quits: it asked the same
  return true;
}

bool PlatQuitSignalMarked() { return quitMarked != 0; }
