// play_screen: the game screen. One scene holding, in drawing order, the tiled background, the
// information panel, the play screen's object (the field with the countdown, the pause menu
// and the end-of-game panel over it) and the scene's particle system (so particles lie above
// the field). Built once by the loading screen and kept for the whole run; StartGame on the
// field begins a game, and leaving the screen keeps every state as it is.
#pragma once

#include <cstdint>

#include "gen2DScene.h"
#include "play_overlays.h"

class TField;

// The field and its overlays as one scene object. Each pass runs the field's own part (the
// countdown or play), then the overlay of the state the pass began in: countdown, end of game
// or pause. The controls hint of round 1 (play_hint) lies over the field, under the overlays.
// The static layer sees the field's static part.
class TPlayScreen : public TGENBase2DSceneObject {
 public:
  explicit TPlayScreen(TField& field);  // sets the field's OnGameOver
  void Draw() override;
  void Update(uint32_t dt) override;
  void MouseInput() override;
  void KeyInput() override;
  TStaticShare StaticShare(TLayerKey& key) const override;
  void DrawStaticPart() override;
  void DrawRest() override;

  TField& Field;
  TPlayOverlays Overlays;
};

extern TGEN2DScene* PlayScene;
extern TField* GameField;
extern TPlayOverlays* GameOverlays;  // GameField's overlays

// Scans, sorts and keeps the pictures of PicDir, then creates the scene and its objects.
void BuildPlayScene();
// Destroys the scene and its objects (game shut-down, tests).
void ReleasePlayScene();
// The window lost focus or was minimised: a game in play opens its pause menu, and is saved.
void PauseOnFocusLoss();
// CONTINUE: the saved game goes on in the play screen, through the countdown. False when no
// game is offered.
bool ContinueSavedGame();
// The program ends: a name being typed is kept with the result (the game is then over), a
// game in progress is saved, and the writes are waited for.
void KeepGameAtExit();
