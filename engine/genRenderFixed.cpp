// The fixed path: desktop GL's fixed-function pipeline, in the same calls and order the
// engine has always made, so its frames stay what they were.
#include <GL/glu.h>

#include "genRenderGL.h"
#include "genRenderPath.h"

namespace {
// Keeps no state of its own: matrices, colour and texture binding live in the GL context, so the
// query methods read them back from GL. That is why Activate only sets the render state, and
// Deactivate and Release have nothing to undo.
class TFixedRenderer final : public TRenderer {
 public:
  bool Activate() override {
    SetRenderState();
    return true;
  }
  void Deactivate() override {}
  void Release() override {}

  void SetRenderState() override {
    SetSharedRenderState();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LINE_SMOOTH);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    // Flat shading gives a quad the colour of its fourth corner; the shader path copies that
    // colour by hand in Sprites.
    glShadeModel(GL_FLAT);
  }

  void SetProjection(int right, int top, bool centre) override {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, right, 0, top);
    // Integer division keeps the origin on a whole unit: a right of 801 moves it to 400, not
    // 400.5.
    if (centre) glTranslatef(static_cast<float>(right / 2), static_cast<float>(top / 2), 0);
    // The transform methods act on whichever matrix mode is current, so it has to be left on
    // GL_MODELVIEW.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void Projection(float m[16]) const override { glGetFloatv(GL_PROJECTION_MATRIX, m); }
  void Transform(float m[16]) const override { glGetFloatv(GL_MODELVIEW_MATRIX, m); }

  void PushTransform() override { glPushMatrix(); }
  void PopTransform() override { glPopMatrix(); }
  void Translate(float x, float y) override { glTranslatef(x, y, 0); }
  void Scale(float sx, float sy) override { glScalef(sx, sy, 1); }
  void Rotate(float degrees, float axisZ) override { glRotatef(degrees, 0, 0, axisZ); }

  void SetColour(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }
  void CurrentColour(float c[4]) const override { glGetFloatv(GL_CURRENT_COLOR, c); }
  void SetBlend(TBlend blend) override { SetGLBlend(blend); }

  void BindTexture(TGLName name) override { glBindTexture(GL_TEXTURE_2D, name); }
  TGLName BoundTexture() const override {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return static_cast<TGLName>(bound);
  }
  void TexturesDeleted(const TGLName*, size_t) override {}
  int32_t NewTexture(uint32_t format) override {
    // The current colour tints and fades every textured quad.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // 3 is GL's old component-count form of an internal format: colour without alpha.
    return format == GL_RGBA ? GL_RGBA : 3;
  }

  void BeginQuads() override { glBegin(GL_QUADS); }
  void Rect(float left, float top, float right, float bottom, const TTexCoords& tex) override {
    glTexCoord2f(tex.s0, tex.t1);
    glVertex2f(left, top);
    glTexCoord2f(tex.s1, tex.t1);
    glVertex2f(right, top);
    glTexCoord2f(tex.s1, tex.t0);
    glVertex2f(right, bottom);
    glTexCoord2f(tex.s0, tex.t0);
    glVertex2f(left, bottom);
  }
  void EndQuads() override { glEnd(); }

  void BeginSprites() override {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
  }
  // GL reads the caller's memory during glDrawArrays, so the vertices need to last only until this
  // returns. The pointers count as addresses only while no array buffer is bound; the shader
  // path's Deactivate unbinds its own.
  void Sprites(const TSpriteVertex* vertices, size_t count) override {
    constexpr GLsizei stride = sizeof(TSpriteVertex);
    glVertexPointer(2, GL_FLOAT, stride, &vertices->x);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices->s);
    glColorPointer(4, GL_FLOAT, stride, &vertices->r);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(count));
  }
  void EndSprites() override {
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // GL leaves the current colour undefined after drawing with a colour array, so it is set to a
    // known white.
    glColor4f(1, 1, 1, 1);
  }

  void CopyPicture(uint32_t framebuffer, TGLName, int width, int height) override {
    BlitPicture(framebuffer, width, height);
  }
};
}  // namespace

TRenderer& FixedRenderer() {
  static TFixedRenderer renderer;
  return renderer;
}
