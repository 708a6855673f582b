#include "genDraw.h"

#include <GL/gl.h>

void PushTransform() { glPushMatrix(); }
void PopTransform() { glPopMatrix(); }
void Translate(float x, float y) { glTranslatef(x, y, 0); }
void Scale(float sx, float sy) { glScalef(sx, sy, 1); }
void Rotate(float degrees) { glRotatef(degrees, 0, 0, 1); }
// About -z rather than by -degrees about z: the matrix GL builds is then exactly the one the
// clockwise turns were always drawn with.
void RotateClockwise(float degrees) { glRotatef(degrees, 0, 0, -1); }

void SetColour(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

void SetBlend(TBlend blend) {
  switch (blend) {
    case TBlend::Alpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    case TBlend::Additive: glBlendFunc(GL_ONE, GL_ONE); break;
  }
}

TQuadBatch::TQuadBatch() { glBegin(GL_QUADS); }
TQuadBatch::~TQuadBatch() { glEnd(); }

void TQuadBatch::Rect(float left, float top, float right, float bottom, const TTexCoords& tex) {
  glTexCoord2f(tex.s0, tex.t1);
  glVertex2f(left, top);
  glTexCoord2f(tex.s1, tex.t1);
  glVertex2f(right, top);
  glTexCoord2f(tex.s1, tex.t0);
  glVertex2f(right, bottom);
  glTexCoord2f(tex.s0, tex.t0);
  glVertex2f(left, bottom);
}

void TQuadBatch::Colour(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

void DrawTexturedRect(float left, float top, float right, float bottom, const TTexCoords& tex) {
  TQuadBatch quads;
  quads.Rect(left, top, right, bottom, tex);
}

TSpriteArrays::TSpriteArrays() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
}

TSpriteArrays::~TSpriteArrays() {
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glColor4f(1, 1, 1, 1);
}

void TSpriteArrays::Draw(TGLName texture, const TSpriteVertex* vertices, size_t count) const {
  constexpr GLsizei stride = sizeof(TSpriteVertex);
  // Texture 0 binds GL's default texture, which has no image: an untextured square.
  BindTexture(texture);
  glVertexPointer(2, GL_FLOAT, stride, &vertices->x);
  glTexCoordPointer(2, GL_FLOAT, stride, &vertices->s);
  glColorPointer(4, GL_FLOAT, stride, &vertices->r);
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(count));
}
