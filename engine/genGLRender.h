// genGLRender: the OpenGL drawing surface and the 2D world. On every resize the viewport and an
// orthographic projection of cg2DRight x cg2DTop world units are set (origin at the centre
// with cgCenterXY) and AspectFactor = client height / width. The fixed render state that all
// drawing relies on is set once by the game start-up (SetRenderState).
#pragma once

#include <string>

struct TGENWindow;

struct TDriverInfo {
  std::string vendor, renderer, version, extensions;
};

extern double AspectFactor;  // 2/3 until the first Resize

class TGEN2DRender {
 public:
  TGEN2DRender();  // logs "2D render begin creating..."
  // Pixel format and context for the window; logs the RENDER INFO block. On failure the
  // window is destroyed and false returned.
  bool CreateDevice(TGENWindow& window);
  void DestroyDevice(TGENWindow& window);
  void Resize(int width, int height);
  const TDriverInfo& Info() const { return info_; }

 private:
  TDriverInfo info_;
};

// Writes the RENDER INFO block for these driver strings (one Log line each).
void LogDriverInfo(const TDriverInfo& info);
void SetRenderState();

// The one textured rectangle most draws use: axis-aligned, the whole texture upright on it
// (t = 1 at the top edge, since textures hold the bottom row first). Corners go top-left,
// top-right, bottom-right, bottom-left.
void DrawTexturedRect(float left, float top, float right, float bottom);
// The same around (0, 0) with half sizes hw and hh.
inline void DrawCentredRect(float hw, float hh) { DrawTexturedRect(-hw, hh, hw, -hh); }
