// credits_screen: the team by craft, a product line, and the maker's logo "cvlogo" as a grid of
// 5 x 5 tiles. The tiles twinkle, each fading up and down at its own speed; at one-second
// checks they are told to gather (each stays at full once it gets there) and, once all 25 were
// full at a check, to twinkle again. "-BACK" returns to the screen it was entered from,
// Escape to the main menu.
#pragma once

#include <cstdint>

#include "gen2DScene.h"

extern TGEN2DScene* CreditsScene;

struct TCreditsTile {
  float alpha;   // 0 to 1
  bool falling;
  float speed;   // alpha per second, 0.3 to 1.3
};

// Builds the scene once (a loading step); it does not make it active. The tiles take their
// random start values here, column by column.
void BuildCreditsScene();
void ReleaseCreditsScene();

// The logo's state, for tests: tile [column][row] (row 0 at the bottom) and the gather flag.
TCreditsTile CreditsTile(int column, int row);
bool CreditsAssembling();
