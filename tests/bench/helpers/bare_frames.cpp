// The bare program the game's costs are compared with: the same window (640 x 480 unless told
// otherwise) and GL context through the platform layer, paced the same way, and each frame
// only a clear and a buffer swap, as any SDL program does it (never the game's shared-memory
// frames). Ends on a close or SIGTERM.
#include <GL/gl.h>

#include <cstdlib>

#include "plat_window.h"

int main(int argc, char** argv) {
  if (!PlatVideoInit()) return 1;
  PlatWindowRequest req;
  req.title = "bare frames";
  if (argc > 2) {
    req.width = std::atoi(argv[1]);
    req.height = std::atoi(argv[2]);
  }
  if (PlatCreateWindow(req) != PlatWindowResult::Created || !PlatCreateGLContext()) return 1;
  PlatStopFramesAsImages();  // a bare program swaps its buffers, whatever the driver
  PlatShowWindow();
  glClearColor(0, 0, 0, 1);
  for (;;) {
    bool close = false;
    for (PlatEvent e = PlatPollEvent(); e.kind != PlatEventKind::None; e = PlatPollEvent())
      close = close || e.kind == PlatEventKind::Close || e.kind == PlatEventKind::Quit;
    if (close) break;
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    PlatSwapBuffers();
  }
  PlatDestroyGLContext();
  PlatDestroyWindow();
  PlatVideoQuit();
  return 0;
}
