// Preloaded into a program (LD_PRELOAD) to count its frames from outside: every buffer swap,
// or shared-memory image put on a window, is timed, and the count of frames and of frames
// that took longer than 20 ms are kept in the file VORTIQ_FRAME_STATS names (two unsigned
// 64-bit counts), which the bench reads while the program runs.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {
struct TFrameStats {
  uint64_t frames;
  uint64_t over20ms;
};

TFrameStats* Stats() {
  static TFrameStats* stats = [] {
    const char* path = std::getenv("VORTIQ_FRAME_STATS");
    if (!path) return static_cast<TFrameStats*>(nullptr);
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ftruncate(fd, sizeof(TFrameStats)) != 0) return static_cast<TFrameStats*>(nullptr);
    void* p = mmap(nullptr, sizeof(TFrameStats), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<TFrameStats*>(p);
  }();
  return stats;
}

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One frame shown, now.
void FrameShown() {
  static double last = 0;
  const double now = Now();
  if (TFrameStats* s = Stats(); s && last > 0) {
    ++s->frames;
    if (now - last > 0.020) ++s->over20ms;
  }
  last = now;
}

// A software driver's swap puts a shared-memory image itself: that one is the swap's frame.
thread_local bool inSwap = false;
}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using TSwap = void (*)(SDL_Window*);
  static const auto real = reinterpret_cast<TSwap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  inSwap = true;
  real(window);
  inSwap = false;
  FrameShown();
}

// Under a software driver the game shows its frames as shared-memory images instead.
extern "C" Bool XShmPutImage(Display* d, Drawable w, GC gc, XImage* image, int srcX, int srcY,
                             int dstX, int dstY, unsigned width, unsigned height, Bool sendEvent) {
  using TPut = Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned,
                        Bool);
  static const auto real = reinterpret_cast<TPut>(dlsym(RTLD_NEXT, "XShmPutImage"));
  const Bool done = real(d, w, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
  if (!inSwap) FrameShown();
  return done;
}
