/*
 * Chooses which of the two renderers draws and moves drawing from one to the other. Calls reach
 * the current one through Renderer(), which follows `active`; SetRenderPath changes that only once
 * the new renderer has activated. The last world projection is remembered here so that a renderer
 * taking over can be given it. The GL helpers at the end serve both renderers.
 */
#include "genRenderPath.h"

#include <cstdlib>
#include <string>

#include "genRenderGL.h"
#include "genStaticLayer.h"
#include "genUtils.h"
#include "plat_window.h"

namespace {
TRenderPath active = kGLES ? TRenderPath::Shaders : TRenderPath::Fixed;

struct TProjection {
  int right = 0, top = 0;
  bool centre = false, set = false;
} projection;

// ES has no fixed-function GL, and no fixed path is built for it.
TRenderer& Of(TRenderPath path) {
  if constexpr (kGLES) return ShaderRenderer();
  else return path == TRenderPath::Shaders ? ShaderRenderer() : FixedRenderer();
}
}  // namespace

TRenderer& Renderer() { return Of(active); }

TRenderPath RenderPathFromEnvironment() {
  if constexpr (kGLES) return TRenderPath::Shaders;
  const char* v = std::getenv("VORTIQ_RENDERER");
  const std::string value = v ? v : "";
  if (value == "shaders") return TRenderPath::Shaders;
  if (!value.empty() && value != "fixed")
    Log("VORTIQ_RENDERER=" + value + " is neither fixed nor shaders: drawing fixed function");
  return TRenderPath::Fixed;
}

const char* RenderPathName(TRenderPath path) {
  return path == TRenderPath::Shaders ? "shaders" : "fixed function";
}

bool SetRenderPath(TRenderPath path) {
  TRenderer& from = Renderer();
  TRenderer& to = Of(path);
  if (&from == &to) {
    // The same path, perhaps in a new context: only its objects there.
    if (to.Activate()) return true;
    Log(std::string("Cannot draw with ") + RenderPathName(path) + " in this GL context");
    return false;
  }
  // Read before Deactivate, while the old path still has the context. The blend mode is not
  // carried over: Activate sets alpha blending.
  float colour[4];
  from.CurrentColour(colour);
  const TGLName texture = from.BoundTexture();
  from.Deactivate();
  if (!to.Activate()) {
    Log(std::string("Cannot draw with ") + RenderPathName(path) + " in this GL context");
    // `active` still names the old path here, so Renderer() goes on with it once it has the
    // context back.
    from.Activate();
    return false;
  }
  active = path;
  if (projection.set) to.SetProjection(projection.right, projection.top, projection.centre);
  to.SetColour(colour[0], colour[1], colour[2], colour[3]);
  to.BindTexture(texture);
  // The picture holds the other path's pixels, and the state its objects left there.
  ReleaseStaticLayer();
  return true;
}

TRenderPath ActiveRenderPath() { return active; }

// A shader renderer that never built its program makes no GL call here, so this works even if the
// shader calls were never loaded.
void ReleaseRenderPaths() {
  if constexpr (!kGLES) FixedRenderer().Release();
  ShaderRenderer().Release();
}

void SetWorldProjection(int right, int top, bool centre) {
  projection = {right, top, centre, true};
  Renderer().SetProjection(right, top, centre);
}

void SetGLBlend(TBlend blend) {
  switch (blend) {
    case TBlend::Alpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    // Adds the source unscaled by its alpha: red 0.5 at alpha 0.1 over 0.25 gives 0.75, where
    // Alpha gives 0.275.
    case TBlend::Additive: glBlendFunc(GL_ONE, GL_ONE); break;
  }
}

void SetSharedRenderState() {
  glClearColor(0, 0, 0, 1);
  glEnable(GL_BLEND);
  SetGLBlend(TBlend::Alpha);
  glDisable(GL_DEPTH_TEST);
}

bool BlitPicture([[maybe_unused]] uint32_t framebuffer, [[maybe_unused]] int width,
                 [[maybe_unused]] int height) {
#ifdef __EMSCRIPTEN__
  return false;
#else
  glBindFramebuffer_(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, PlatFrameFramebuffer());
  glBlitFramebuffer_(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // GL_FRAMEBUFFER binds both targets, so later reads also come from the frame instead of the
  // picture.
  glBindFramebuffer_(GL_FRAMEBUFFER, PlatFrameFramebuffer());
  return true;
#endif
}
