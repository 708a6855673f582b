#include "plat_softpresent.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#include "plat_x11.h"

#ifndef GL_PACK_INVERT_MESA
#define GL_PACK_INVERT_MESA 0x8758
#endif

namespace {
bool active = false;
Display* display = nullptr;
Window xwindow = 0;
Visual* visual = nullptr;
GC gc = nullptr;
GLuint framebuffer = 0, picture = 0;
int frameWidth = 0, frameHeight = 0;
XImage* image = nullptr;
XShmSegmentInfo segment{};
bool attachFailed = false;

int TrapAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

bool SoftwareRenderer() {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r && (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe"));
}

bool HasExtension(const char* name) {
  const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(all, name); p; p = std::strstr(p + n, name))
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

void FreeImage() {
  if (!image) return;
  XShmDetach(display, &segment);
  XDestroyImage(image);  // the structure only: a shared image's pixels are the segment's
  shmdt(segment.shmaddr);
  image = nullptr;
}

// A shared-memory image of the window's visual whose rows are exactly what glReadPixels
// writes as BGRA bytes.
bool MakeImage(int width, int height) {
  FreeImage();
  image = XShmCreateImage(display, visual, 24, ZPixmap, nullptr, &segment,
                          static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image) return false;
  if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst ||
      image->bytes_per_line != width * 4) {
    XDestroyImage(image);
    image = nullptr;
    return false;
  }
  segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height,
                         IPC_CREAT | 0600);
  void* at = segment.shmid >= 0 ? shmat(segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  if (at == reinterpret_cast<void*>(-1)) {
    if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    image = nullptr;
    return false;
  }
  segment.shmaddr = image->data = static_cast<char*>(at);
  segment.readOnly = False;
  // A server on another machine refuses the segment; that error is ours to take.
  XSync(display, False);
  attachFailed = false;
  const auto previous = XSetErrorHandler(TrapAttachError);
  XShmAttach(display, &segment);
  XSync(display, False);
  XSetErrorHandler(previous);
  shmctl(segment.shmid, IPC_RMID, nullptr);  // freed with the last detach, whatever happens
  if (attachFailed) {
    XDestroyImage(image);
    shmdt(at);
    image = nullptr;
    return false;
  }
  return true;
}

bool SizeFrame(int width, int height) {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, picture);
  // The format of the static layer's picture, so copies between them stay plain copies.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  if (!MakeImage(width, height)) return false;
  frameWidth = width;
  frameHeight = height;
  return true;
}
}  // namespace

void SoftPresentStart() {
  SoftPresentStop();
  if (!SoftwareRenderer() || !HasExtension("GL_MESA_pack_invert") ||
      !HasExtension("GL_ARB_framebuffer_object"))
    return;
  unsigned long id = 0;
  if (!PlatX11Window(display, id)) return;
  xwindow = id;
  XWindowAttributes a;
  if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, xwindow, &a)) return;
  // 32-bit visuals carry alpha, which a compositor would show through. The pixels go into the
  // window's own visual, as the driver's swap would put them (Xvfb gives GL a DirectColor one).
  const bool direct = a.visual->c_class == TrueColor || a.visual->c_class == DirectColor;
  if (a.depth != 24 || !direct || a.visual->red_mask != 0xff0000 ||
      a.visual->green_mask != 0xff00 || a.visual->blue_mask != 0xff)
    return;
  visual = a.visual;
  gc = XCreateGC(display, xwindow, 0, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glGenTextures(1, &picture);
  active = true;  // the framebuffer is sized by the first frame
}

void SoftPresentStop() {
  if (framebuffer != 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &picture);
  }
  FreeImage();
  if (gc) XFreeGC(display, gc);
  framebuffer = picture = 0;
  frameWidth = frameHeight = 0;
  gc = nullptr;
  display = nullptr;
  xwindow = 0;
  active = false;
}

bool SoftPresentActive() { return active; }

uint32_t SoftPresentFramebuffer() { return active && image ? framebuffer : 0; }

void SoftPresentBeginFrame(int width, int height) {
  if (!active || width <= 0 || height <= 0) return;
  if ((width != frameWidth || height != frameHeight) && !SizeFrame(width, height)) {
    SoftPresentStop();  // frames go through the buffers as usual from now on
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool SoftPresentFrame() {
  if (!active || !image) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);  // top row first, as X stores it
  glReadPixels(0, 0, frameWidth, frameHeight, GL_BGRA, GL_UNSIGNED_BYTE, image->data);
  glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
  XShmPutImage(display, xwindow, gc, image, 0, 0, 0, 0, static_cast<unsigned>(frameWidth),
               static_cast<unsigned>(frameHeight), False);
  // The server reads the segment when it gets to the request; the next frame must not be
  // written into it before.
  XSync(display, False);
  return true;
}
