#include "genGeneralObjects.h"

#include <GL/gl.h>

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
  glPushMatrix();
  glTranslatef(X, Y, 0);
  DrawCentredRect(HalfWidth, HalfHeight);
  glPopMatrix();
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
  glBegin(GL_QUADS);
  glTexCoord2f(0, ry);
  glVertex2f(-HalfWidth, HalfHeight);
  glTexCoord2f(rx, ry);
  glVertex2f(HalfWidth, HalfHeight);
  glTexCoord2f(rx, 0);
  glVertex2f(HalfWidth, -HalfHeight);
  glTexCoord2f(0, 0);
  glVertex2f(-HalfWidth, -HalfHeight);
  glEnd();
}

void TBackGround::Update(uint32_t) {}

TStaticShare TBackGround::StaticShare(TLayerKey& key) const {
  key.Add(static_cast<float>(Texture));
  for (float v : {static_cast<float>(RepeatX), static_cast<float>(RepeatY), HalfWidth, HalfHeight})
    key.Add(v);
  key.Add(Colour);
  return {TLayerPart::All};
}
