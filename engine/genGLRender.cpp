#include "genGLRender.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "genSettings.h"
#include "genUtils.h"
#include "genWindow.h"
#include "plat_window.h"

double AspectFactor = 2.0 / 3.0;

namespace {
std::string GLString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}
}  // namespace

TGEN2DRender::TGEN2DRender() { Log("2D render begin creating..."); }

void LogDriverInfo(const TDriverInfo& info) {
  Log("====================RENDER INFO==========================");
  Log("--VENDOR NAME--------------------------------------------");
  Log(info.vendor);
  Log("--RENDERER NAME------------------------------------------");
  Log(info.renderer);
  Log("--VERSION------------------------------------------------");
  Log(info.version);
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
  info_ = {GLString(GL_VENDOR), GLString(GL_RENDERER), GLString(GL_VERSION),
           GLString(GL_EXTENSIONS)};
  LogDriverInfo(info_);
  return true;
}

void TGEN2DRender::DestroyDevice(TGENWindow& window) {
  Log("Destroy render device...");
  if (window.hasWindow && window.hasContext) {
    PlatDestroyGLContext();
    window.hasContext = false;
  }
  if (window.init.fullScreen) PlatShowCursor(true);
}

void TGEN2DRender::Resize(int width, int height) {
  if (width != 0) AspectFactor = static_cast<double>(height) / width;
  if (!PlatHasWindow()) return;
  const int r = GENSettings.cg2DRight, t = GENSettings.cg2DTop;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, r, 0, t);
  if (GENSettings.cgCenterXY) glTranslatef(static_cast<float>(r / 2), static_cast<float>(t / 2), 0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void SetRenderState() {
  glClearColor(0, 0, 0, 1);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_FLAT);
}

void DrawTexturedRect(float left, float top, float right, float bottom) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(left, top);
  glTexCoord2f(1, 1);
  glVertex2f(right, top);
  glTexCoord2f(1, 0);
  glVertex2f(right, bottom);
  glTexCoord2f(0, 0);
  glVertex2f(left, bottom);
  glEnd();
}
