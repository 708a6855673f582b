// genGeneralObjects: the two ready-made scene objects for pictures that just sit there.
// TStaticImage is one textured rectangle centred at (X, Y); TBackGround tiles its texture
// RepeatX times across and RepeatY times up over the 100 x 100 square centred on the origin,
// wherever X and Y point. Both draw nothing while their texture is 0, take no input and do
// nothing in their update, and both lend the whole of their drawing to the static layer.
#pragma once

#include <cstdint>

#include "gen2DScene.h"

class TStaticImage : public TGENBase2DSceneObject {
 public:
  TStaticImage(TGLName texture, float x, float y, float width, float height);
  void Draw() override;
  void Update(uint32_t dt) override;
  // All of it, keyed by texture, place, size and colour. A subclass that draws otherwise
  // says so.
  TStaticShare StaticShare(TLayerKey& key) const override;
  // What its drawing depends on.
  void AddKey(TLayerKey& key) const;
};

class TBackGround : public TGENBase2DSceneObject {
 public:
  TBackGround(TGLName texture, int32_t repeatX, int32_t repeatY);
  void Draw() override;
  void Update(uint32_t dt) override;
  TStaticShare StaticShare(TLayerKey& key) const override;

  int32_t RepeatX;
  int32_t RepeatY;
};
