// genRenderPath: the two ways the engine draws, behind the one contract that genDraw, the
// fonts, the textures, the static layer and the render device use.
//
// Fixed (genRenderFixed): desktop GL's fixed-function pipeline in immediate mode, the frames
// the game has always drawn. Shaders (genRenderShaders): vertex buffers and two small shaders
// on what OpenGL ES 2.0, WebGL 1 and desktop GL 2.1 have in common, the only one in a browser.
// Both draw the same pixels: quads textured with the texture bound (texture 0: the colour
// alone) and multiplied by the current colour, cut where their alpha is 0, each in the colour
// of its last corner, blended as SetBlend says, through the transform stack and the projection
// of the last SetWorldProjection.
//
// The desktop draws fixed unless VORTIQ_RENDERER=shaders is set when the render device is
// made; tests switch between frames with SetRenderPath. Main thread, GL context current.
#pragma once

#include <cstddef>
#include <cstdint>

#include "genDraw.h"
#include "genTextures.h"

enum class TRenderPath : uint8_t { Fixed, Shaders };

// VORTIQ_RENDERER: "shaders", "fixed" or unset (fixed); any other value is logged and taken
// as unset. Always Shaders where there is no fixed-function GL.
TRenderPath RenderPathFromEnvironment();
const char* RenderPathName(TRenderPath path);  // "shaders", "fixed function"

// Makes `path` draw from now on, in the current context, taking over the colour, the texture
// binding and the projection from the one before. Between frames only (the transform stack
// holds its one matrix then); the static layer is drawn anew by the new path. Called again
// in a new context it makes the path's GL objects there. False, with a log line, when the
// context cannot draw that way; the path before stays.
bool SetRenderPath(TRenderPath path);
TRenderPath ActiveRenderPath();
// Frees what the paths made in the context; before the GL context goes.
void ReleaseRenderPaths();
// The world's projection for the path drawing now, kept for one that takes over later:
// right x top world units, the origin at the bottom-left or at the centre. The transform
// stack's top becomes the identity.
void SetWorldProjection(int right, int top, bool centre);

// What a path does; genDraw's calls and the engine units go through Renderer().
class TRenderer {
 public:
  virtual ~TRenderer() = default;

  // Takes over the context, making what it needs there (false: it cannot draw in it).
  virtual bool Activate() = 0;
  virtual void Deactivate() = 0;  // leaves the context to the next path
  virtual void Release() = 0;     // frees its GL objects
  // The state all drawing relies on: black clear colour, alpha blending, no depth test.
  virtual void SetRenderState() = 0;
  virtual void SetProjection(int right, int top, bool centre) = 0;
  // Column-major 4 x 4, as GL keeps matrices.
  virtual void Projection(float m[16]) const = 0;
  virtual void Transform(float m[16]) const = 0;  // the transform stack's top

  virtual void PushTransform() = 0;
  virtual void PopTransform() = 0;
  virtual void Translate(float x, float y) = 0;
  virtual void Scale(float sx, float sy) = 0;
  // About the axis (0, 0, axisZ), as glRotatef turns.
  virtual void Rotate(float degrees, float axisZ) = 0;

  virtual void SetColour(float r, float g, float b, float a) = 0;
  virtual void CurrentColour(float c[4]) const = 0;
  virtual void SetBlend(TBlend blend) = 0;

  virtual void BindTexture(TGLName name) = 0;
  virtual TGLName BoundTexture() const = 0;
  // The names are gone; a bound one leaves texture 0 bound.
  virtual void TexturesDeleted(const TGLName* names, size_t count) = 0;
  // A texture of GL_RGB or GL_RGBA bytes has just been made and bound: sets what the path
  // draws it with, and gives the internal format to upload it as.
  virtual int32_t NewTexture(uint32_t format) = 0;

  // A TQuadBatch: rectangles between Begin and End, colours between rectangles.
  virtual void BeginQuads() = 0;
  virtual void Rect(float left, float top, float right, float bottom, const TTexCoords& tex) = 0;
  virtual void EndQuads() = 0;
  // A TSpriteArrays: runs of sprite quads, with the texture bound, between Begin and End.
  virtual void BeginSprites() = 0;
  virtual void Sprites(const TSpriteVertex* vertices, size_t count) = 0;
  virtual void EndSprites() = 0;

  // The static layer's picture (`texture`, the colour of `framebuffer`) onto the whole frame
  // of width x height pixels, every channel as it is. The frame's framebuffer is bound after.
  virtual void CopyPicture(uint32_t framebuffer, TGLName texture, int width, int height) = 0;
};

TRenderer& Renderer();

// The paths themselves; the fixed one is not built where there is no fixed-function GL.
TRenderer& FixedRenderer();
TRenderer& ShaderRenderer();
// What both do alike: the GL blend function of a TBlend, the render state's shared part, and
// the static layer's picture blitted onto the frame (false where GL has no blit: ES 2.0).
void SetGLBlend(TBlend blend);
void SetSharedRenderState();
bool BlitPicture(uint32_t framebuffer, int width, int height);
// Where GL has a blit, the shader path copies the picture with it: a quad over the frame, as
// ES 2.0 must, costs software GL as much as drawing the picture anew. Tests have the quad.
void SetPictureCopyByQuad(bool on);
