// loading_screen: the first screen. A picture and a progress bar while, one step per frame and
// at least 0.1 s apart, the sound, font and texture lists are read and every other screen is
// built; then the main menu becomes active and the loading screen is never shown again.
// The first step waits until the screen has been drawn once, so the player sees it at once.
// Nothing is checked: a missing list leaves its registry empty and the screens are built all
// the same, drawing nothing where a key is missing.
#pragma once

#include <cstdint>

#include "gen2DScene.h"

extern TGEN2DScene* LoadingScene;
// Completed steps, 0 to 9; the bar is that many world units long.
extern uint8_t LoadingStep;

// Once, from the game start-up after the render state is set: builds the loading scene and
// makes it active.
void BuildLoadingScreen();
// Releases the scene and its two textures (game shut-down).
void ReleaseLoadingScreen();
