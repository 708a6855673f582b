// The shader path: what the fixed-function pipeline does for the engine, on the part of GL
// that OpenGL ES 2.0, WebGL 1 and desktop GL 2.1 share. Quads gather in a vertex array and go
// out as one buffer and one indexed draw at the end of their batch, each quad as the two
// triangles (0, 1, 2), (0, 2, 3), the way the fixed path's quads are split. The transform
// stack is kept here with GL's own arithmetic, so vertices land on the fixed path's pixels.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "genRenderGL.h"
#include "genRenderPath.h"
#include "genUtils.h"
#include "plat_window.h"

namespace {
// ---- Matrices ---------------------------------------------------------------------------
// Column-major. Every sum runs in the order GL's own matrix code runs it, in floats: the
// products come out to the last bit as the fixed path's.
struct TMatrix {
  float m[16];
};
constexpr TMatrix kIdentity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

TMatrix Multiply(const TMatrix& a, const TMatrix& b) {
  TMatrix p;
  for (int i = 0; i < 4; ++i) {
    const float ai0 = a.m[i], ai1 = a.m[4 + i], ai2 = a.m[8 + i], ai3 = a.m[12 + i];
    for (int j = 0; j < 4; ++j) {
      const float* bj = &b.m[4 * j];
      p.m[4 * j + i] = ai0 * bj[0] + ai1 * bj[1] + ai2 * bj[2] + ai3 * bj[3];
    }
  }
  return p;
}

void TranslateMatrix(TMatrix& t, float x, float y) {
  float* m = t.m;
  const float z = 0;
  for (int i = 0; i < 4; ++i) m[12 + i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
}

void ScaleMatrix(TMatrix& t, float x, float y) {
  for (int i = 0; i < 4; ++i) {
    t.m[i] *= x;
    t.m[4 + i] *= y;
  }
}

// About (0, 0, z); the angle goes to radians in double and to sine and cosine in float.
void RotateMatrix(TMatrix& t, float degrees, float z) {
  if (degrees == 0 || z == 0) return;
  const double radians = degrees * std::numbers::pi / 180.0;
  const float s = std::sin(static_cast<float>(radians));
  const float c = std::cos(static_cast<float>(radians));
  TMatrix r = kIdentity;
  r.m[0] = r.m[5] = c;
  r.m[4] = z < 0 ? s : -s;
  r.m[1] = z < 0 ? -s : s;
  t = Multiply(t, r);
}

TMatrix Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
  TMatrix o{};
  o.m[0] = 2.0f / (right - left);
  o.m[12] = -(right + left) / (right - left);
  o.m[5] = 2.0f / (top - bottom);
  o.m[13] = -(top + bottom) / (top - bottom);
  o.m[10] = -2.0f / (farZ - nearZ);
  o.m[14] = -(farZ + nearZ) / (farZ - nearZ);
  o.m[15] = 1;
  return Multiply(kIdentity, o);
}

// ---- Shaders ----------------------------------------------------------------------------
// One source for ES and desktop; the prefix gives the version and ES's precisions.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColour;
uniform mat4 uMatrix;
varying vec2 vTexCoord;
varying vec4 vColour;
void main() {
  vTexCoord = aTexCoord;
  // Fixed-function GL clamps the colours of corners.
  vColour = clamp(aColour, 0.0, 1.0);
  gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";
// GL_MODULATE, and the alpha test GL_GREATER 0.
constexpr const char* kFragmentShader = R"(
uniform sampler2D uTexture;
uniform bool uTextured;
varying vec2 vTexCoord;
varying vec4 vColour;
void main() {
  vec4 c = vColour;
  if (uTextured) c *= texture2D(uTexture, vTexCoord);
  if (c.a <= 0.0) discard;
  gl_FragColor = c;
}
)";
constexpr const char* kVertexPrefix = kGLES ? "#version 100\nprecision highp float;\n"
                                            : "#version 120\n";
constexpr const char* kFragmentPrefix =
    kGLES ? "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n"
            "#else\nprecision mediump float;\n#endif\n"
          : "#version 120\n";

enum TAttribute : GLuint { kPosition, kTexCoord, kColour };

GLuint Compile(GLenum kind, const char* prefix, const char* body) {
  const GLuint shader = glCreateShader_(kind);
  const char* parts[] = {prefix, body};
  glShaderSource_(shader, 2, parts, nullptr);
  glCompileShader_(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv_(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[1024] = {};
  glGetShaderInfoLog_(shader, sizeof log, nullptr, log);
  Log(std::string(kind == GL_VERTEX_SHADER ? "Vertex" : "Fragment") +
      " shader not compiled: " + log);
  glDeleteShader_(shader);
  return 0;
}

bool copyByQuad = false;

// 16-bit indices (all ES 2.0 has): a draw takes at most this many quads.
constexpr size_t kMaxQuads = 16384;
constexpr size_t kMaxVertices = kMaxQuads * 4;

class TShaderRenderer final : public TRenderer {
 public:
  bool Activate() override {
    if (!LoadShaderCalls()) return false;
    if (!kGLES) {
      const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
      if (!version || std::atoi(version) < 2) return false;
    }
    // A program that is not one here was made in a context gone since.
    if (program_ == 0 || !glIsProgram_(program_)) {
      *this = TShaderRenderer();
      if (!Build()) return false;
    }
    glUseProgram_(program_);
    glBindBuffer_(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer_(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(TSpriteVertex);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer_(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(TSpriteVertex, x)));
    glVertexAttribPointer_(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(TSpriteVertex, s)));
    glVertexAttribPointer_(kColour, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(TSpriteVertex, r)));
    for (GLuint a : {kPosition, kTexCoord, kColour}) glEnableVertexAttribArray_(a);
    matrixDirty_ = true;
    texturedSent_ = -1;
    SetRenderState();
    return true;
  }

  void Deactivate() override {
    for (GLuint a : {kPosition, kTexCoord, kColour}) glDisableVertexAttribArray_(a);
    glBindBuffer_(GL_ARRAY_BUFFER, 0);
    glBindBuffer_(GL_ELEMENT_ARRAY_BUFFER, 0);
    glUseProgram_(0);
  }

  void Release() override {
    if (program_ != 0 && glIsProgram_(program_)) {
      glDeleteProgram_(program_);
      const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
      glDeleteBuffers_(2, buffers);
    }
    *this = TShaderRenderer();
  }

  void SetRenderState() override { SetSharedRenderState(); }

  void SetProjection(int right, int top, bool centre) override {
    projection_ = Ortho(0, static_cast<float>(right), 0, static_cast<float>(top), -1, 1);
    if (centre)
      TranslateMatrix(projection_, static_cast<float>(right / 2), static_cast<float>(top / 2));
    stack_.back() = kIdentity;
    matrixDirty_ = true;
  }
  void Projection(float m[16]) const override { std::copy_n(projection_.m, 16, m); }
  void Transform(float m[16]) const override { std::copy_n(stack_.back().m, 16, m); }

  void PushTransform() override { stack_.push_back(stack_.back()); }
  void PopTransform() override {
    if (stack_.size() > 1) stack_.pop_back();
    matrixDirty_ = true;
  }
  void Translate(float x, float y) override {
    TranslateMatrix(stack_.back(), x, y);
    matrixDirty_ = true;
  }
  void Scale(float sx, float sy) override {
    ScaleMatrix(stack_.back(), sx, sy);
    matrixDirty_ = true;
  }
  void Rotate(float degrees, float axisZ) override {
    RotateMatrix(stack_.back(), degrees, axisZ);
    matrixDirty_ = true;
  }

  void SetColour(float r, float g, float b, float a) override { colour_ = {r, g, b, a}; }
  void CurrentColour(float c[4]) const override {
    c[0] = colour_.x;
    c[1] = colour_.y;
    c[2] = colour_.z;
    c[3] = colour_.w;
  }
  void SetBlend(TBlend blend) override { SetGLBlend(blend); }

  void BindTexture(TGLName name) override {
    glBindTexture(GL_TEXTURE_2D, name);
    texture_ = name;
  }
  TGLName BoundTexture() const override { return texture_; }
  void TexturesDeleted(const TGLName* names, size_t count) override {
    if (std::find(names, names + count, texture_) != names + count) texture_ = 0;
  }
  // ES takes no other internal format than the format itself.
  int32_t NewTexture(uint32_t format) override { return static_cast<int32_t>(format); }

  void BeginQuads() override { quads_.clear(); }
  void Rect(float left, float top, float right, float bottom, const TTexCoords& tex) override {
    const float r = colour_.x, g = colour_.y, b = colour_.z, a = colour_.w;
    quads_.push_back({left, top, tex.s0, tex.t1, r, g, b, a});
    quads_.push_back({right, top, tex.s1, tex.t1, r, g, b, a});
    quads_.push_back({right, bottom, tex.s1, tex.t0, r, g, b, a});
    quads_.push_back({left, bottom, tex.s0, tex.t0, r, g, b, a});
  }
  void EndQuads() override { Draw(quads_.data(), quads_.size()); }

  void BeginSprites() override {}
  // Shaded flat: every corner of a quad in the colour of its last.
  void Sprites(const TSpriteVertex* vertices, size_t count) override {
    quads_.assign(vertices, vertices + count / 4 * 4);
    for (size_t q = 0; q < quads_.size(); q += 4)
      for (size_t i = q; i < q + 3; ++i) {
        quads_[i].r = quads_[q + 3].r;
        quads_[i].g = quads_[q + 3].g;
        quads_[i].b = quads_[q + 3].b;
        quads_[i].a = quads_[q + 3].a;
      }
    Draw(quads_.data(), quads_.size());
  }
  void EndSprites() override { SetColour(1, 1, 1, 1); }

  void CopyPicture(uint32_t framebuffer, TGLName texture, int width, int height) override {
    if (copyByQuad || !BlitPicture(framebuffer, width, height)) CopyByQuad(texture, width, height);
  }

 private:
  // ES 2.0 has no blit: a quad over the whole frame, texel for pixel, nothing blended. (The
  // picture's alpha is never 0: it starts from the opaque clear colour.)
  void CopyByQuad(TGLName texture, int width, int height) {
    glBindFramebuffer_(GL_FRAMEBUFFER, PlatFrameFramebuffer());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniformMatrix4fv_(matrix_, 1, GL_FALSE, kIdentity.m);
    SendTextured(true);
    const TSpriteVertex frame[] = {{-1, 1, 0, 1, 1, 1, 1, 1},
                                   {1, 1, 1, 1, 1, 1, 1, 1},
                                   {1, -1, 1, 0, 1, 1, 1, 1},
                                   {-1, -1, 0, 0, 1, 1, 1, 1}};
    DrawVertices(frame, 4);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    matrixDirty_ = true;
  }

  bool Build() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexPrefix, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentPrefix, kFragmentShader);
    if (vs == 0 || fs == 0) {
      if (vs) glDeleteShader_(vs);
      if (fs) glDeleteShader_(fs);
      return false;
    }
    program_ = glCreateProgram_();
    glAttachShader_(program_, vs);
    glAttachShader_(program_, fs);
    glBindAttribLocation_(program_, kPosition, "aPosition");
    glBindAttribLocation_(program_, kTexCoord, "aTexCoord");
    glBindAttribLocation_(program_, kColour, "aColour");
    glLinkProgram_(program_);
    glDeleteShader_(vs);  // they go with the program
    glDeleteShader_(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv_(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog_(program_, sizeof log, nullptr, log);
      Log(std::string("Shader program not linked: ") + log);
      glDeleteProgram_(program_);
      program_ = 0;
      return false;
    }
    matrix_ = glGetUniformLocation_(program_, "uMatrix");
    textured_ = glGetUniformLocation_(program_, "uTextured");
    glUseProgram_(program_);
    glUniform1i_(glGetUniformLocation_(program_, "uTexture"), 0);

    GLuint buffers[2];
    glGenBuffers_(2, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q)
      for (size_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(q * 4 + corner));
    glBindBuffer_(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData_(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                  indices.data(), GL_STATIC_DRAW);
    return true;
  }

  void SendTextured(bool on) {
    if (texturedSent_ == static_cast<int>(on)) return;
    glUniform1i_(textured_, on ? 1 : 0);
    texturedSent_ = on ? 1 : 0;
  }

  void Draw(const TSpriteVertex* vertices, size_t count) {
    if (count < 4) return;
    if (matrixDirty_) {
      const TMatrix mvp = Multiply(projection_, stack_.back());
      glUniformMatrix4fv_(matrix_, 1, GL_FALSE, mvp.m);
      matrixDirty_ = false;
    }
    // The default texture has no image, so texture 0 draws the colour alone.
    SendTextured(texture_ != 0);
    DrawVertices(vertices, count);
  }

  // Each draw fills a new store of the buffer: one the GL may still be drawing from is never
  // written over, so it never waits.
  static void DrawVertices(const TSpriteVertex* vertices, size_t count) {
    for (size_t first = 0; first + 4 <= count; first += kMaxVertices) {
      const size_t n = std::min(count - first, kMaxVertices) / 4 * 4;
      glBufferData_(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(TSpriteVertex)),
                    vertices + first, GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    }
  }

  GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  GLint matrix_ = -1, textured_ = -1;
  int texturedSent_ = -1;  // unknown
  bool matrixDirty_ = true;
  TMatrix projection_ = kIdentity;
  std::vector<TMatrix> stack_{kIdentity};
  TVector4 colour_{1, 1, 1, 1};
  TGLName texture_ = 0;
  std::vector<TSpriteVertex> quads_;
};
}  // namespace

void SetPictureCopyByQuad(bool on) { copyByQuad = on; }

TRenderer& ShaderRenderer() {
  static TShaderRenderer renderer;
  return renderer;
}
