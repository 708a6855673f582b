#include "genDraw.h"

#include "genRenderPath.h"

void PushTransform() { Renderer().PushTransform(); }
void PopTransform() { Renderer().PopTransform(); }
void Translate(float x, float y) { Renderer().Translate(x, y); }
void Scale(float sx, float sy) { Renderer().Scale(sx, sy); }
void Rotate(float degrees) { Renderer().Rotate(degrees, 1); }
// About -z rather than by -degrees about z: the matrix GL builds is then exactly the one the
// clockwise turns were always drawn with.
void RotateClockwise(float degrees) { Renderer().Rotate(degrees, -1); }

void SetColour(float r, float g, float b, float a) { Renderer().SetColour(r, g, b, a); }

void SetBlend(TBlend blend) { Renderer().SetBlend(blend); }

TQuadBatch::TQuadBatch() { Renderer().BeginQuads(); }
TQuadBatch::~TQuadBatch() { Renderer().EndQuads(); }

void TQuadBatch::Rect(float left, float top, float right, float bottom, const TTexCoords& tex) {
  Renderer().Rect(left, top, right, bottom, tex);
}

void TQuadBatch::Colour(float r, float g, float b, float a) { Renderer().SetColour(r, g, b, a); }

void DrawTexturedRect(float left, float top, float right, float bottom, const TTexCoords& tex) {
  TQuadBatch quads;
  quads.Rect(left, top, right, bottom, tex);
}

TSpriteArrays::TSpriteArrays() { Renderer().BeginSprites(); }
TSpriteArrays::~TSpriteArrays() { Renderer().EndSprites(); }

void TSpriteArrays::Draw(TGLName texture, const TSpriteVertex* vertices, size_t count) const {
  // Texture 0 binds GL's default texture, which has no image: an untextured square.
  BindTexture(texture);
  Renderer().Sprites(vertices, count);
}
