// Frames always go through the GL buffers where no window system below SDL takes images: built
// without X, and on Windows.
#include "native_window.h"

void NativeFramesStart() {}
void NativeFramesStop() {}
bool NativeFramesAsImages() { return false; }
uint32_t NativeFrameFramebuffer() { return 0; }
void NativeBeginFrame(int, int) {}
bool NativePresentFrame() { return false; }
