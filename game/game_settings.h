// game_settings: joins the game to the engine shell. Holds the game options, reads them from
// the settings store at start-up and stores four of them back at the end, and carries the
// game's start-up and shut-down steps that the main function calls, in their fixed order.
#pragma once

#include <string>

#include "genWindow.h"

extern bool AutoContinue;  // next picture after a won round without a click
extern bool ShowPopups;    // score pop-ups on the field
extern std::string MusicDir;
extern std::string PicDir;  // always ends with '/' when not empty

void LoadGameOptions();  // high-score tables, then the options
bool GameStartup(TGENWindow& window);
// The player's results and options into the files and the settings store; the first step of
// the shut-down, and all of it when the display is gone (no window, GL or sound calls).
void KeepPlayerData();
void GameShutdown();
void StoreGameOptions();  // the four options into the settings store
// Window lost focus or was minimised: a game in play opens its pause menu.
void PauseOnFocusLoss();
TGENGameHooks GameHooks();
