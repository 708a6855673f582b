/*
 * Defines the GL call pointers and fills them a group at a time, by name through the platform
 * layer on the desktop.
 */
#include "genRenderGL.h"

#include "plat_window.h"

#ifdef __EMSCRIPTEN__
// Plain functions of the ES library.
#define VORTIQ_GL_DEFINE(type, name) type name##_ = name;
#define VORTIQ_GL_LOAD(type, name)
#else
#define VORTIQ_GL_DEFINE(type, name) type name##_ = nullptr;
// The lookup stands before `&& ok`, so one missing call fails the group but the rest are still
// looked up.
#define VORTIQ_GL_LOAD(type, name) \
  ok = (name##_ = reinterpret_cast<type>(PlatGLProcAddress(#name))) != nullptr && ok;
#endif

VORTIQ_GL_FRAMEBUFFER_CALLS(VORTIQ_GL_DEFINE)
VORTIQ_GL_SHADER_CALLS(VORTIQ_GL_DEFINE)
VORTIQ_GL_DESKTOP_CALLS(VORTIQ_GL_DEFINE)

bool LoadFramebufferCalls() {
  [[maybe_unused]] bool ok = true;
  VORTIQ_GL_FRAMEBUFFER_CALLS(VORTIQ_GL_LOAD)
  VORTIQ_GL_DESKTOP_CALLS(VORTIQ_GL_LOAD)
  return ok;
}

bool LoadShaderCalls() {
  [[maybe_unused]] bool ok = true;
  VORTIQ_GL_SHADER_CALLS(VORTIQ_GL_LOAD)
  return ok;
}
