// genGLRender: the OpenGL drawing surface and the 2D world. On every resize the scene's
// viewport and an orthographic projection of cg2DRight x cg2DTop world units are set (origin
// at the centre with cgCenterXY). The viewport is the largest rectangle of the configured
// aspect (genWindowWidth : genWindowHeight) that fits the drawable, centred; the bars beside
// or above it stay black, since every frame's clear covers the whole drawable. So any window
// shows the configured screen scaled, and AspectFactor (viewport height / width) never
// depends on the window. The device draws on one of the render paths (genRenderPath), fixed
// function unless VORTIQ_RENDERER=shaders asked otherwise when it was made; the render state
// that all drawing relies on is set once by the game start-up (SetRenderState); what is
// drawn goes through genDraw.
#pragma once

#include <string>

struct TGENWindow;

struct TDriverInfo {
  std::string vendor, renderer, version, extensions;
};

extern double AspectFactor;  // 2/3 until the first Resize

// A rectangle of the drawable in pixels, origin top-left, y down (as the cursor's pixels).
struct TGENViewport {
  int x = 0, y = 0, width = 0, height = 0;
};
// The largest aspectW : aspectH rectangle inside a clientW x clientH drawable, centred. A
// zero aspect side means "no aspect to keep": the whole drawable.
TGENViewport FitViewport(int clientW, int clientH, int aspectW, int aspectH);
// Where the scene was drawn since the last Resize; empty before the first one.
extern TGENViewport SceneViewport;

class TGEN2DRender {
 public:
  TGEN2DRender();  // logs "2D render begin creating..."
  // Pixel format, context and render path for the window; logs the RENDER INFO block. On
  // failure the window is destroyed and false returned.
  bool CreateDevice(TGENWindow& window);
  void DestroyDevice(TGENWindow& window);
  // width x height: the drawable in pixels (window size times the display's scale).
  void Resize(int width, int height);
  const TDriverInfo& Info() const { return info_; }

 private:
  TDriverInfo info_;
};

// Writes the RENDER INFO block for these driver strings (one Log line each) and the render
// path drawing ("Renderer: shaders").
void LogDriverInfo(const TDriverInfo& info, const char* renderPath);
void SetRenderState();
