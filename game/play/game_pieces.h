// game_pieces: TFreePart, a revealed rectangle of the field through which the round's picture
// shows. An ordinary piece flashes a glowing frame (up about 0.3 s, down about 0.4 s), then
// fades the picture in (about 0.9 s) and from then on counts as shown (Done). The whole-field
// piece of a won round fades the full picture in (2 s), showers sparks along the field border,
// waits for a click unless AutoContinue is on, fades out (1 s), and then asks for the next
// picture (PictureChangePending); it also draws "- CLICK TO CONTINUE -" and
// "LOADING PICTURE...". Field coordinates; sparks go out at field x + 10. Each update
// advances a piece by at most one phase, whatever dt is.
#pragma once

#include <cstdint>

#include "gen2DScene.h"

class TField;

class TFreePart : public TGENBase2DSceneObject {
 public:
  // Shows GamePicture as it is now; the whole-field piece is exactly (-35, 44, 35, -44).
  TFreePart(float left, float top, float right, float bottom);
  void Draw() override;  // nothing at all while the piece has no picture texture
  void Update(uint32_t e) override;  // never kills the piece: the field discards it

  TField* Owner = nullptr;  // its ContinueBlink alpha and MenuFont
  bool IsWholeField = false;
  bool PictureShown = false;  // whole-field piece: the picture reached full opacity once
  bool Done = false;
  float Left, Top, Right, Bottom;
  float PictureAlpha = 0;  // 0: the picture has not started
  float BorderAlpha = 0;
  bool BorderFadingOut = false;
  TGLName BorderTexture = 0;

 private:
  void UpdatePiece(float e);
  void UpdateWholeField(float e);
  void DrawFrame() const;
};
