// genDraw: the drawing calls the game makes, so nothing above the engine talks to GL. Each
// call goes to the render path drawing now (genRenderPath: fixed-function GL, or shaders):
// the transform stack of the 2D world, the current colour, the blend mode, textured quads and
// sprite arrays, drawn on the render state the device set up (genGLRender's SetRenderState:
// alpha blending, quads cut where their alpha is 0, flat shading). Textures are bound through
// genTextures. On the fixed path the calls issue the same GL commands in the same order as a
// draw written against GL by hand, so they change no pixel; the shader path draws the same.
// Main thread only, with the context current, from a scene object's draw. Logs nothing.
#pragma once

#include <cstddef>

#include "Math3D.h"
#include "genTextures.h"

// ---- Transform ---------------------------------------------------------------------------
// Every push is matched by a pop before the draw returns; the stack is the world's.
void PushTransform();
void PopTransform();
void Translate(float x, float y);
void Scale(float sx, float sy);
// Degrees anticlockwise, as x turns towards y (the world's y points up).
void Rotate(float degrees);
// Degrees clockwise: Rotate's opposite, for what turns the way a clock does.
void RotateClockwise(float degrees);

// PushTransform for a scope; PopTransform when it ends.
class TTransformScope {
 public:
  TTransformScope() { PushTransform(); }
  ~TTransformScope() { PopTransform(); }
  TTransformScope(const TTransformScope&) = delete;
  TTransformScope& operator=(const TTransformScope&) = delete;
};

// ---- Colour and blending -----------------------------------------------------------------
// The colour every following corner takes (the texture is multiplied by it), until the next.
void SetColour(float r, float g, float b, float a);
inline void SetColour(const TVector4& c) { SetColour(c.x, c.y, c.z, c.w); }

// Alpha: the colour laid over what is there by its alpha (the render state's own mode).
// Additive: source and destination added, for glows and sparks. A draw that switches to
// Additive switches back to Alpha when it is done.
enum class TBlend { Alpha, Additive };
void SetBlend(TBlend blend);

// ---- Quads -------------------------------------------------------------------------------
// Texture coordinates of a rectangle's edges: s across (s0 at the left edge, s1 at the right),
// t up (t0 at the bottom edge, t1 at the top). Beyond 0..1 the texture repeats.
struct TTexCoords {
  float s0, t0, s1, t1;
};
// The whole texture upright (t = 1 at the top edge, since textures hold the bottom row first).
constexpr TTexCoords kWholeTexture{0, 0, 1, 1};

// Quads drawn as one batch from construction to destruction. Every rectangle's corners go
// top-left, top-right, bottom-right, bottom-left; `top` and `bottom` name the corners' order,
// not which lies higher. A colour set in between applies to the corners that follow it.
class TQuadBatch {
 public:
  TQuadBatch();
  ~TQuadBatch();
  TQuadBatch(const TQuadBatch&) = delete;
  TQuadBatch& operator=(const TQuadBatch&) = delete;

  void Rect(float left, float top, float right, float bottom,
            const TTexCoords& tex = kWholeTexture);
  void Colour(float r, float g, float b, float a);
};

// One rectangle as a batch of its own.
void DrawTexturedRect(float left, float top, float right, float bottom,
                      const TTexCoords& tex = kWholeTexture);
// The same around (0, 0) with half sizes hw and hh.
inline void DrawCentredRect(float hw, float hh) { DrawTexturedRect(-hw, hh, hw, -hh); }

// ---- Sprite arrays -----------------------------------------------------------------------
// One corner of a sprite quad, as a sprite batch keeps them (four per quad, in the order of a
// TQuadBatch rectangle). Colours are 0..1.
struct TSpriteVertex {
  float x, y;        // world coordinates
  float s, t;        // texture coordinates
  float r, g, b, a;  // colour
};

// While it lives, quads are drawn straight from arrays of sprite vertices, one call a run and
// nothing copied. Its end leaves the current colour white, since arrays of colours leave it
// undefined.
class TSpriteArrays {
 public:
  TSpriteArrays();
  ~TSpriteArrays();
  TSpriteArrays(const TSpriteArrays&) = delete;
  TSpriteArrays& operator=(const TSpriteArrays&) = delete;

  // `count` vertices (a multiple of four) with `texture` bound; texture 0 gives untextured
  // quads.
  void Draw(TGLName texture, const TSpriteVertex* vertices, size_t count) const;
};
