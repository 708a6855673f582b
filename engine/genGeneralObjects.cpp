/*
 * Draws still pictures as single textured quads through genDraw and describes them to the static
 * layer by a key. The key is built from the fields the drawing uses, so Draw and the key have to
 * be changed together.
 */
#include "genGeneralObjects.h"

#include "genDraw.h"

TStaticImage::TStaticImage(TGLName texture, float x, float y, float width, float height) {
  Texture = texture;
  X = x;
  Y = y;
  SetWidth(width);
  SetHeight(height);
}

// t = 1 at the upper edge: textures hold the image's bottom row first.
void TStaticImage::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  TTransformScope scope;
  Translate(X, Y);
  // Drawn around (0, 0), so the Translate before it is what puts the picture's centre at (X, Y).
  DrawCentredRect(HalfWidth, HalfHeight);
}

void TStaticImage::Update(uint32_t) {}

void TStaticImage::AddKey(TLayerKey& key) const {
  key.Add(static_cast<float>(Texture));
  for (float v : {X, Y, HalfWidth, HalfHeight}) key.Add(v);
  key.Add(Colour);
}

TStaticShare TStaticImage::StaticShare(TLayerKey& key) const {
  AddKey(key);
  return {TLayerPart::All};
}

TBackGround::TBackGround(TGLName texture, int32_t repeatX, int32_t repeatY)
    : RepeatX(repeatX), RepeatY(repeatY) {
  Texture = texture;
  SetWidth(100);
  SetHeight(100);
}

// Never translated; the repeats rely on every texture wrapping with GL_REPEAT.
void TBackGround::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  const float rx = static_cast<float>(RepeatX), ry = static_cast<float>(RepeatY);
  // The repeat counts serve directly as texture coordinates: RepeatX = 4 runs s from 0 to 4,
  // making each tile a quarter of the width.
  DrawTexturedRect(-HalfWidth, HalfHeight, HalfWidth, -HalfHeight, {0, 0, rx, ry});
}

void TBackGround::Update(uint32_t) {}

// X and Y are left out because Draw ignores them.
TStaticShare TBackGround::StaticShare(TLayerKey& key) const {
  key.Add(static_cast<float>(Texture));
  for (float v : {static_cast<float>(RepeatX), static_cast<float>(RepeatY), HalfWidth, HalfHeight})
    key.Add(v);
  key.Add(Colour);
  return {TLayerPart::All};
}
