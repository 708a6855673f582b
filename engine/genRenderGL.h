// genRenderGL: which GL headers the engine draws with, and the calls past GL 1.1 that it takes
// from the context. A desktop's GL library may export no more than 1.1 (Windows), so there the
// calls are asked of the context through the platform layer, once per context; OpenGL ES and
// WebGL have all of them as plain functions. Each call is named as GL names it, with a
// trailing underscore. Main thread, GL context current.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif

// OpenGL ES 2.0 / WebGL 1 rather than desktop GL.
#ifdef __EMSCRIPTEN__
constexpr bool kGLES = true;
// ES takes only unsized formats; 8-bit channels are what an RGBA picture of bytes gets.
constexpr GLint kRgbaPictureFormat = GL_RGBA;
#else
constexpr bool kGLES = false;
constexpr GLint kRgbaPictureFormat = GL_RGBA8;
#endif

// Framebuffer objects: the static layer's offscreen picture.
#define VORTIQ_GL_FRAMEBUFFER_CALLS(X)                            \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                  \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)            \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                  \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)        \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)

// Shaders and buffer objects: the shader drawing.
#define VORTIQ_GL_SHADER_CALLS(X)                                 \
  X(PFNGLCREATESHADERPROC, glCreateShader)                        \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                        \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                      \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                          \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                        \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                      \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                        \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)            \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                          \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                        \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)              \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                            \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                      \
  X(PFNGLISPROGRAMPROC, glIsProgram)                              \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)            \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                              \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                            \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                      \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                            \
  X(PFNGLBUFFERDATAPROC, glBufferData)                            \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)  \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)

// Desktop only: the fixed drawing copies the static layer's picture with a blit (ES 2.0 has
// none; the shader drawing copies it with a quad).
#ifdef __EMSCRIPTEN__
#define VORTIQ_GL_DESKTOP_CALLS(X)
#else
#define VORTIQ_GL_DESKTOP_CALLS(X) X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)
#endif

#define VORTIQ_GL_DECLARE(type, name) extern type name##_;
VORTIQ_GL_FRAMEBUFFER_CALLS(VORTIQ_GL_DECLARE)
VORTIQ_GL_SHADER_CALLS(VORTIQ_GL_DECLARE)
VORTIQ_GL_DESKTOP_CALLS(VORTIQ_GL_DECLARE)
#undef VORTIQ_GL_DECLARE

// Each takes its group from the current context; false when the context lacks any of it
// (the group's calls are then not to be made).
bool LoadFramebufferCalls();  // framebuffer objects, with the desktop's blit
bool LoadShaderCalls();
