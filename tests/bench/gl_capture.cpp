/*
 * Records one drawn frame as triangles grouped by GL state and replays them from vertex arrays.
 * While a capture runs, the wrappers write binds and blend changes into the same stream as the
 * polygons, so position alone tells which state a polygon was drawn with. CaptureFrame then walks
 * the stream into runs, which DrawCaptured draws in the recorded order, as blending needs. Only
 * texture ids are kept, so the textures must still exist at the replay.
 */
#include "gl_capture.h"

#include <GL/gl.h>

#include <cmath>

#include "gen2DScene.h"
#include "genStaticLayer.h"

namespace {
bool capturing = false;
// Pass-through markers; the values that follow them are small integers, exact as floats.
constexpr float kBindMark = -1.0f;
constexpr float kBlendMark = -2.0f;
// x, y, z, r, g, b, a, s, t, r, q for GL_3D_COLOR_TEXTURE in RGBA mode.
constexpr int kVertexFloats = 11;
}  // namespace

extern "C" {
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glBlendFunc(GLenum src, GLenum dst);

void __wrap_glBindTexture(GLenum target, GLuint texture) {
  __real_glBindTexture(target, texture);
  if (!capturing) return;
  glPassThrough(kBindMark);
  glPassThrough(static_cast<GLfloat>(texture));
}

void __wrap_glBlendFunc(GLenum src, GLenum dst) {
  __real_glBlendFunc(src, dst);
  if (!capturing) return;
  glPassThrough(kBlendMark);
  glPassThrough(static_cast<GLfloat>(src));
  glPassThrough(static_cast<GLfloat>(dst));
}
}

TCapturedFrame CaptureFrame() {
  // Polygons drawn before the first marked change use the state in force now, which no mark would
  // tell.
  GLint texture = 0, src = 0, dst = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);

  std::vector<GLfloat> buffer(size_t{1} << 22);  // room for some 90,000 quads
  // GL wants the buffer set before feedback mode is entered, and may write to it until the mode is
  // left.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  capturing = true;
  SetStaticLayers(false);  // every quad the plain frame draws, not the copy of a picture
  SceneDrawHook();
  SetStaticLayers(true);
  capturing = false;
  const GLint used = glRenderMode(GL_RENDER);
  TCapturedFrame frame;
  if (used <= 0) return frame;  // overflow or nothing drawn

  TCapturedRun state;
  state.texture = static_cast<uint32_t>(texture);
  state.blendSrc = static_cast<uint32_t>(src);
  state.blendDst = static_cast<uint32_t>(dst);
  std::vector<float> pending;  // a pass-through mark waiting for its values
  // A run opens only when a polygon arrives: binding 5 and then 7 before drawing leaves one run,
  // with 7.
  const auto current = [&]() -> TCapturedRun& {
    if (frame.runs.empty() || frame.runs.back().texture != state.texture ||
        frame.runs.back().blendSrc != state.blendSrc ||
        frame.runs.back().blendDst != state.blendDst) {
      frame.runs.push_back(state);
      frame.runs.back().vertices.clear();
    }
    return frame.runs.back();
  };
  const auto vertex = [&](std::vector<float>& out, const GLfloat* v) {
    // Divides as texturing would: s 0.5 with q 2 becomes 0.25. A q of 0 counts as 1.
    const float q = v[10] != 0 ? v[10] : 1;
    out.insert(out.end(), {v[0], v[1], v[7] / q, v[8] / q, v[3], v[4], v[5], v[6]});
  };

  for (GLint i = 0; i < used;) {
    const GLfloat token = buffer[i++];
    if (token == GL_PASS_THROUGH_TOKEN) {
      // Each value is a token of its own, so a blend change is complete only at the third: mark,
      // source, destination.
      pending.push_back(buffer[i++]);
      if (pending[0] == kBindMark && pending.size() == 2) {
        state.texture = static_cast<uint32_t>(pending[1]);
        pending.clear();
      } else if (pending[0] == kBlendMark && pending.size() == 3) {
        state.blendSrc = static_cast<uint32_t>(pending[1]);
        state.blendDst = static_cast<uint32_t>(pending[2]);
        pending.clear();
      }
    } else if (token == GL_POLYGON_TOKEN) {
      const int n = static_cast<int>(buffer[i++]);
      const GLfloat* v = &buffer[i];
      // Advanced before the size test, so a skipped polygon still leaves i on the next token.
      i += n * kVertexFloats;
      if (n < 3) continue;
      TCapturedRun& run = current();
      double twiceArea = 0;
      // A fan around the first corner: a quad gives corners 0 1 2 and 0 2 3.
      for (int k = 1; k + 1 < n; ++k) {
        vertex(run.vertices, v);
        vertex(run.vertices, v + k * kVertexFloats);
        vertex(run.vertices, v + (k + 1) * kVertexFloats);
      }
      for (int k = 0; k < n; ++k) {
        const GLfloat* a = v + k * kVertexFloats;
        const GLfloat* b = v + ((k + 1) % n) * kVertexFloats;
        // Shoelace sum: a 10 by 4 rectangle adds up to 80 or -80 by its winding, hence the
        // absolute value, halved to 40.
        twiceArea += static_cast<double>(a[0]) * b[1] - static_cast<double>(b[0]) * a[1];
      }
      frame.area += std::fabs(twiceArea) / 2;
      ++frame.polygons;
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
               token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      i += kVertexFloats;
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      i += 2 * kVertexFloats;
    } else {
      break;  // not a token: stop rather than misread the rest
    }
  }
  return frame;
}

void DrawCaptured(const TCapturedFrame& frame, int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // One unit is one pixel when the viewport is width by height, so captured window coordinates
  // land where they were.
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  constexpr GLsizei stride = 8 * sizeof(float);
  for (const TCapturedRun& run : frame.runs) {
    __real_glBindTexture(GL_TEXTURE_2D, run.texture);
    __real_glBlendFunc(run.blendSrc, run.blendDst);
    const float* v = run.vertices.data();
    glVertexPointer(2, GL_FLOAT, stride, v);
    glTexCoordPointer(2, GL_FLOAT, stride, v + 2);
    glColorPointer(4, GL_FLOAT, stride, v + 4);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(run.vertices.size() / 8));
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  // Drawing with a colour array leaves the current colour undefined, so it is set again.
  glColor4f(1, 1, 1, 1);
  __real_glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
