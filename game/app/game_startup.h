// game_startup: joins the game to the engine shell. Carries the game's start-up and shut-down
// steps that the main function calls through the engine's hooks, in their fixed order.
#pragma once

#include "genWindow.h"

bool GameStartup(TGENWindow& window);
// The player's results and options into the files and the settings store; the first step of
// the shut-down, and all of it when the display is gone (no window, GL or sound calls).
void KeepPlayerData();
void GameShutdown();
TGENGameHooks GameHooks();
