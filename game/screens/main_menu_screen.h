// main_menu_screen: the hub. The loading screen makes it active when loading is done, every
// menu returns to it with Escape, and from it the player reaches the difficulty choice, the
// high scores, the options, the tutorial and the credits, or leaves after the question
// "EXIT GAME" / "ARE YOU SURE?" (YES, NO; keys Y, N and Escape too).
// The unit also defines TRIP, the turning translucent emblem behind the title logo of the
// main menu, high-score, options, difficulty and credits screens.
#pragma once

#include <cstdint>

#include "gen2DScene.h"
#include "genGeneralObjects.h"

// Texture "riper", 45 x 45 at alpha 0.15, square on screen. Turns 3 degrees clockwise per
// step, a step at most once per frame and only after more than 100 ticks, so its speed follows
// the frame rate; its centre circles with radius 0.1 around (-39, 2) of the aspect-scaled frame.
class TRIP : public TStaticImage {
 public:
  TRIP();
  void Draw() override;
  void Update(uint32_t dt) override;
  // It turns: nothing of it stays the same.
  TStaticShare StaticShare(TLayerKey&) const override { return {}; }

  uint32_t Accumulator = 0;
  float Angle = 0;  // degrees
};

extern TGEN2DScene* MainMenuScene;

// Builds the scene once (a loading step); it does not make it active.
void BuildMainMenuScene();
void ReleaseMainMenuScene();

// True while the exit question is shown.
bool MainMenuExitQuestion();
