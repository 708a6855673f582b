// tutorial_screen: the tutorial, six pages of text, the first four with an illustration, the
// last the controls of the mouse, the keys, a pad and a touch screen. "NEXT PAGE-" and
// "-PREV PAGE" turn the pages (each only where there is a page to go to), "-BACK TO MENU"
// returns to the screen it was entered from, Escape to the main menu. Its particle system
// stays empty: the tutorial has no ember ring.
#pragma once

#include <cstdint>

#include "gen2DScene.h"

extern TGEN2DScene* TutorialScene;
constexpr int32_t kTutorialPageCount = 6;
// 1 to kTutorialPageCount; kept between visits, set to 1 by the main menu before it opens the
// tutorial.
extern int32_t TutorialPage;

// Builds the scene once (a loading step); it does not make it active.
void BuildTutorialScene();
void ReleaseTutorialScene();
