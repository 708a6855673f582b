/*
 * Animates a rectangle of the field through which the picture appears. An ordinary piece shows a
 * frame that brightens and fades, then fades the picture in; the whole-field piece fades the
 * picture in amid sparks, holds it until a click or AutoContinue, and fades it out. Update picks
 * the path and sets Done at its end, while Draw chooses picture or frame by PictureAlpha alone.
 * The whole-field path shares its click state with other code through globals.
 */
#include "game_pieces.h"

#include "game_field.h"
#include "game_particles.h"
#include "game_pictures.h"
#include "game_options.h"
#include "game_state.h"
#include "genDraw.h"
#include "genFonts.h"
#include "genTextures.h"
#include "genUtils.h"

TFreePart::TFreePart(float left, float top, float right, float bottom)
    : Left(left), Top(top), Right(right), Bottom(bottom) {
  Texture = GamePicture;
  BorderTexture = GetTexture("fpborder");
  // Exact comparison works because these edges are whole numbers that a float holds exactly; a
  // caller must pass just these values to get the whole-field behaviour.
  IsWholeField = left == -35 && top == 44 && right == 35 && bottom == -44;
}

void TFreePart::Update(uint32_t e) {
  const float ef = static_cast<float>(e);
  if (IsWholeField)
    UpdateWholeField(ef);
  else
    UpdatePiece(ef);
}

void TFreePart::UpdatePiece(float e) {
  // The latest phase is tested first, and a PictureAlpha of 0 means the frame phase is still on.
  // Done comes one update after alpha reaches 1, which lets the full picture be drawn.
  if (PictureAlpha >= 1) {
    Done = true;
  } else if (PictureAlpha != 0) {
    PictureAlpha += e / 9000;
  } else if (BorderFadingOut) {
    BorderAlpha -= e / 4000;
    // Any value above 0 would switch the next update to the picture phase and Draw from the frame
    // to the picture.
    if (BorderAlpha < 0.05f) PictureAlpha = 0.01f;
  } else {
    BorderAlpha += e / 3000;
    if (BorderAlpha > 1) BorderFadingOut = true;
  }
}

namespace {
// Zero to two sparks in one pale tint (components above 1 clamp to white when drawn).
void SparkBurst(float x, float y) {
  const int32_t count = static_cast<int32_t>(RandomInt(3));
  const float r = 1.5f - RandomFloat();
  const float g = 1.5f - RandomFloat();
  const float b = 1.5f - RandomFloat();
  ParticleSys->EmitSplash(count, Vector4(r, g, b, 1), x, y);
}
}  // namespace

void TFreePart::UpdateWholeField(float e) {
  if (!PictureShown) {
    PictureAlpha += e / 20000;
  } else if (ContinueClicked || AutoContinue) {
    PictureAlpha -= e / 10000;
  } else {
    // Owner must be set by the time the picture is held. The caption's alpha falls from 1 to about
    // 0.3 in some 3500 ticks, then jumps back.
    float& blink = Owner->ContinueBlink.Colour.w;
    if (blink <= 0.3f)
      blink = 1.0f;
    else
      blink -= e / 5000;
  }

  // Top and bottom edges; the top one rests while the caption above it asks for the click.
  for (int32_t t = static_cast<int32_t>(RandomInt(10)) - 25; t < 45;) {
    if (!WaitForClick) SparkBurst(static_cast<float>(t), 44);
    t += static_cast<int32_t>(RandomInt(20));
    SparkBurst(static_cast<float>(t), -44);
    t += static_cast<int32_t>(RandomInt(20));
  }
  for (int32_t t = 44 - static_cast<int32_t>(RandomInt(10)); t > -44;) {
    SparkBurst(-25, static_cast<float>(t));
    t -= static_cast<int32_t>(RandomInt(20));
    SparkBurst(45, static_cast<float>(t));
    t -= static_cast<int32_t>(RandomInt(20));
  }

  if (PictureAlpha > 1 && !PictureShown) {
    PictureShown = true;
    PictureAlpha = 1;
    if (!AutoContinue) WaitForClick = true;
  }
  // PictureShown keeps the low alpha at the start of the fade-in from ending the piece. Clearing
  // ContinueClicked makes the next whole-field piece wait for its own click.
  if (PictureShown && PictureAlpha < 0.02f) {
    Done = true;
    PictureChangePending = true;
    WaitForClick = false;
    ContinueClicked = false;
  }
}

void TFreePart::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;

  if (PictureAlpha > 0) {
    // The picture spans the field once (it repeats), so a piece shows what lies under it.
    const auto s = [](float x) { return (x - 35) / 70; };
    // The bottom edge -44 gives 0 and the top edge 44 gives 88/90, about 0.98. Across, a piece
    // from 0 to 35 takes s from -0.5 to 0.
    const auto t = [](float y) { return (y + 44) / 90; };
    TQuadBatch quad;
    quad.Colour(1, 1, 1, PictureAlpha);
    quad.Rect(Left, Top, Right, Bottom, {s(Left), t(Bottom), s(Right), t(Top)});
    quad.Colour(1, 1, 1, 1);
  } else {
    DrawFrame();
  }

  FontObj* font = Owner ? Owner->MenuFont : nullptr;
  if (!font) return;
  if (!AutoContinue && PictureShown && WaitForClick) {
    TTransformScope text;
    Scale(0.5f, 0.7f);
    font->Color = Vector4(1, 1, 1, Owner->ContinueBlink.Colour.w);
    font->DrawText("- CLICK TO CONTINUE -", -185, 340, 0);
    font->Color = Vector4(1, 1, 1, 1);
  }
  // Shows in the last part of the fade-out, before Done is set at 0.02.
  if (PictureShown && PictureAlpha < 0.1f) {
    TTransformScope text;
    Scale(0.4f, 0.5f);
    font->Color = Vector4(1, 1, 1, 0.9f);
    font->DrawText("LOADING PICTURE...", -160, 42, 0);
  }
}

// Four strips 0.3 wide, set 0.3 in from each edge.
void TFreePart::DrawFrame() const {
  SetColour(1, 1, 1, BorderAlpha);
  BindTexture(BorderTexture);  // 0: plain white strips
  const float l = Left + 0.3f, r = Right - 0.3f, t = Top - 0.3f, b = Bottom + 0.3f;
  // For Left 10 the left strip covers 10.3 to 10.6. The strips overlap at the corners, so a
  // translucent frame blends twice there.
  DrawTexturedRect(l, t, r, Top - 0.6f);
  DrawTexturedRect(l, Bottom + 0.6f, r, b);
  DrawTexturedRect(l, t, Left + 0.6f, b);
  DrawTexturedRect(Right - 0.6f, t, r, b);
}
