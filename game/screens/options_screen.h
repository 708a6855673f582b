// options_screen: two switches ("AUTOCHANGE    PICTURES" for AutoContinue, "SHOW    EARNED
// POINTS" for ShowPopups) and two volume sliders (GENSoundsVolume, GENMusicVolume). Every
// change takes effect at once in memory: the music volume reaches the playing song through
// ApplyMusicVolume, the sound volume every sound started afterwards. The values are written
// to the configuration file when the program ends (game_options).
// Sliders follow the cursor while the button, pressed over them, is held and the cursor stays
// inside their area; the value is Round((x + 8.5) x 100 / 13), kept within 0 to 100.
// "-BACK" returns to the screen it was entered from, Escape to the main menu.
#pragma once

#include "gen2DScene.h"

extern TGEN2DScene* OptionsScene;

// Builds the scene once (a loading step); it does not make it active.
void BuildOptionsScene();
void ReleaseOptionsScene();
