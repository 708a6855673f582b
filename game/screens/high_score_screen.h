// high_score_screen: the high-score screen. Three tabs (EASY, NORMAL, HARD) choose the table shown;
// its rows are revealed one by one, fading in together, and a glow slides behind the current
// tab. A tab click or "-BACK" restarts the reveal (after Escape the next visit shows every
// row at once). "-BACK" returns to the screen it was entered from, Escape to the main menu.
// The screen copies the chosen table from HighScores in every update, so it always shows what
// the game has entered.
#pragma once

#include <cstdint>
#include <string>

#include "gen2DScene.h"

extern TGEN2DScene* HighScoreScene;
// 0 EASY, 1 NORMAL, 2 HARD; kept for the whole run, so a return shows the tab last chosen.
extern uint8_t ShownDifficulty;

// Builds the scene once (a loading step); it does not make it active.
void BuildHighScoreScene();
void ReleaseHighScoreScene();

// What the screen shows, for tests: the last row revealed (-1 none to 9), the glow behind each
// tab (0 to 1) and a row's text as drawn.
int32_t HighScoreRowsShown();
float HighScoreGlow(uint8_t tab);
std::string HighScoreRowText(int32_t row);
