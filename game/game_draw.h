// game_draw: the one quad shape the field's objects draw: an axis-aligned rectangle with the
// whole texture upright on it (t = 1 at the top edge, since textures hold the bottom row
// first). Corners go top-left, top-right, bottom-right, bottom-left. Draw code only.
#pragma once

#include <GL/gl.h>

inline void DrawTexturedRect(float left, float top, float right, float bottom) {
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

// The same around (0, 0) with half sizes hw and hh.
inline void DrawCentredRect(float hw, float hh) { DrawTexturedRect(-hw, hh, hw, -hh); }
