// main_menu_screen: the hub. The loading screen makes it active when loading is done, every
// menu returns to it with Escape, and from it the player reaches the difficulty choice, the
// high scores, the options, the tutorial and the credits, or leaves after the question
// "EXIT GAME" / "ARE YOU SURE?" (YES, NO; keys Y, N and Escape too).
// MainMenuScene itself is declared in menu_common, since every menu goes back to it.
#pragma once

#include <cstdint>

#include "menu_common.h"


// Builds the scene once (a loading step); it does not make it active.
void BuildMainMenuScene();
void ReleaseMainMenuScene();

// True while the exit question is shown.
bool MainMenuExitQuestion();
