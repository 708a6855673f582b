// plat_softpresent: how a software GL driver's frames reach an X window cheaply.
//
// A software driver copies a finished picture into the window's buffer the way it draws a
// texture, sampling every pixel, and swaps that buffer onto the window; under llvmpipe the
// copy of the game's static layer alone cost about four times a clear and a swap. Between its
// own framebuffer objects the same copy is a plain memory copy. So while the driver renders
// in software into a window on X, each frame is drawn into a framebuffer object the size of
// the drawable, read back top row first in the window's own pixel layout into a shared-memory
// image, and put on the window; the GL buffers are never swapped. The pixels are the same.
//
// Anything that binds the default framebuffer binds PlatFrameFramebuffer() instead (plat_window).
// Used by the SDL window through native_window only. Main thread, with the window's GL context
// current.
#pragma once

#include <cstdint>

// Takes the path when the renderer is software, the game's window is on X (plat_x11), its
// visual is 24-bit colour in 32-bit pixels (blue in the lowest byte) and the server shares
// memory with us; otherwise leaves everything as it was.
void SoftPresentStart();
// Frees the framebuffer and the image; before the context goes.
void SoftPresentStop();
bool SoftPresentActive();
// The framebuffer frames are drawn into: 0 unless the path is taken and sized.
uint32_t SoftPresentFramebuffer();
// Before a frame is drawn: the framebuffer follows the drawable's size, and is bound. When
// it cannot be made, frames go through the GL buffers from then on.
void SoftPresentBeginFrame(int width, int height);
// Puts the drawn frame on the window; false when the path is not taken (swap as usual).
bool SoftPresentFrame();
