// difficulty_screen: the difficulty choice before a new game. "EASY", "NORMAL" and "HARD" make the
// game's scene active and start a game at level 1, 2 or 3; "-BACK" returns to the screen it
// was entered from, Escape to the main menu.
#pragma once

#include "gen2DScene.h"

extern TGEN2DScene* DifficultyScene;

// Builds the scene once (a loading step); it does not make it active.
void BuildDifficultyScene();
void ReleaseDifficultyScene();
