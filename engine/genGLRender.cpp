/*
 * Creates and tears down the GL context with its render path, and maps the 2D world onto the
 * drawable. CreateDevice sets the window's hasContext flag, which DestroyDevice relies on to know
 * there is something to release. Resize publishes SceneViewport and AspectFactor for other code,
 * then hands the viewport and projection to GL.
 */
#include "genGLRender.h"

#include <algorithm>
#include <cstdint>

#include "genRenderGL.h"
#include "genRenderPath.h"
#include "genSettings.h"
#include "genStaticLayer.h"
#include "genUtils.h"
#include "genWindow.h"
#include "plat_window.h"

double AspectFactor = 2.0 / 3.0;
TGENViewport SceneViewport;

namespace {
// glGetString returns null on an error, and a std::string must not be built from null.
std::string GLString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}
}  // namespace

TGEN2DRender::TGEN2DRender() { Log("2D render begin creating..."); }

void LogDriverInfo(const TDriverInfo& info, const char* renderPath) {
  Log("====================RENDER INFO==========================");
  Log("--VENDOR NAME--------------------------------------------");
  Log(info.vendor);
  Log("--RENDERER NAME------------------------------------------");
  Log(info.renderer);
  Log("--VERSION------------------------------------------------");
  Log(info.version);
  Log(std::string("Renderer: ") + renderPath);
  Log("--EXTENSIONS---------------------------------------------");
  std::string ext = info.extensions;
  for (char& c : ext)
    if (c == ' ') c = '\r';
  Log(ext);
  Log("\r====================END RENDER INFO==========================");
}

bool TGEN2DRender::CreateDevice(TGENWindow& window) {
  Log("Create render device...");
  if (!PlatCreateGLContext()) {
    PlatDestroyWindow();
    window.hasWindow = false;
    return false;
  }
  window.hasContext = true;
  // The shader path where it was asked for and the context can take it; else the fixed one,
  // where there is one.
  const TRenderPath wanted = RenderPathFromEnvironment();
  if (!SetRenderPath(wanted) && (kGLES || !SetRenderPath(TRenderPath::Fixed))) {
    // Must run while hasWindow is still true, or DestroyDevice would skip releasing the context.
    DestroyDevice(window);
    PlatDestroyWindow();
    window.hasWindow = false;
    return false;
  }
  info_ = {GLString(GL_VENDOR), GLString(GL_RENDERER), GLString(GL_VERSION),
           GLString(GL_EXTENSIONS)};
  LogDriverInfo(info_, RenderPathName(ActiveRenderPath()));
  if (PlatFramesAsImages()) Log("Software GL on X: frames shown as shared-memory images");
  return true;
}

void TGEN2DRender::DestroyDevice(TGENWindow& window) {
  Log("Destroy render device...");
  if (window.hasWindow && window.hasContext) {
    // The static layer and render paths are released while their context still exists. Clearing
    // hasContext afterwards makes a second call skip this block.
    ReleaseStaticLayer();
    ReleaseRenderPaths();
    PlatDestroyGLContext();
    window.hasContext = false;
  }
  if (window.init.fullScreen) PlatShowCursor(true);
}

TGENViewport FitViewport(int clientW, int clientH, int aspectW, int aspectH) {
  TGENViewport v{0, 0, clientW, clientH};
  // Without a usable shape or size the whole drawable is returned; this also keeps the divisors
  // below positive.
  if (aspectW <= 0 || aspectH <= 0 || clientW <= 0 || clientH <= 0) return v;
  const int64_t w = clientW, h = clientH;
  // A drawable wider than the shape gets bars at the sides, otherwise above and below. 1920 x 1080
  // at 3:2 compares 3840 with 3240, so the width becomes 1620 and x 150. Doubling and adding the
  // divisor rounds to nearest: a height of 33 gives 200 / 4 = 50, not 49.
  if (w * aspectH > h * aspectW) {
    v.width = static_cast<int>(std::min(w, (h * aspectW * 2 + aspectH) / (aspectH * 2)));
  } else {
    v.height = static_cast<int>(std::min(h, (w * aspectH * 2 + aspectW) / (aspectW * 2)));
  }
  v.x = (clientW - v.width) / 2;
  v.y = (clientH - v.height) / 2;
  return v;
}

void TGEN2DRender::Resize(int width, int height) {
  // Width divides the fallback ratio below; on 0 the previous viewport and factor stay.
  if (width == 0) return;
  const int aw = GENSettings.genWindowWidth, ah = GENSettings.genWindowHeight;
  SceneViewport = FitViewport(width, height, aw, ah);
  // The configured aspect itself rather than the viewport's whole pixels: line speeds and
  // sizes that scale with it must not change with the window.
  AspectFactor = aw > 0 && ah > 0 ? static_cast<double>(ah) / aw
                                  : static_cast<double>(height) / width;
  // The viewport and factor above are updated even without a window; only the GL calls need one.
  if (!PlatHasWindow()) return;
  const TGENViewport& v = SceneViewport;
  // GL counts y from the bottom, SceneViewport from the top. A 900 x 801 drawable at 3:2 has v.y =
  // 100 and height 600, so GL gets 801 - 100 - 600 = 101.
  glViewport(v.x, height - v.y - v.height, v.width, v.height);
  SetWorldProjection(GENSettings.cg2DRight, GENSettings.cg2DTop, GENSettings.cgCenterXY);
}

void SetRenderState() { Renderer().SetRenderState(); }
