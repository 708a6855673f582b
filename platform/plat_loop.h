// plat_loop: who drives the frame loop. A desktop program runs its own loop until the player
// quits. A browser page must hand control back to the page after every animation frame, so
// the page's frame callback drives the loop instead, and no shut-down follows the last frame
// of a page that is closed or reloaded. Main thread only.
#pragma once

struct PlatLoop {
  // Desktop: one turn of the loop (a message or a frame); false once the program quits.
  bool (*turn)() = nullptr;
  // Browser: what one animation frame does (the waiting messages, then a frame); false once
  // the program quits.
  bool (*animationFrame)() = nullptr;
  // Browser: the page is being hidden or left. Whatever must outlive the page is kept now, at
  // once, since the page may be gone before the next frame.
  void (*leave)() = nullptr;
  // Browser: the last animation frame returned false; the program's own shut-down runs here.
  void (*ended)() = nullptr;
};

// Whether the program's shut-down follows its loop: true on a desktop; false in a browser,
// whose page may be closed at any moment, so what the player changes must be kept as it
// changes.
bool PlatShutDownFollows();
// Desktop: runs turn until it returns false, then returns. Browser: hands the loop to the
// page's animation frames and never returns to the caller.
void PlatRunLoop(const PlatLoop& loop);
