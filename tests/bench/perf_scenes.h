// The heaviest screens of the game, set up on the running game of the perf program (the
// in-process driver at the main menu) and held in their heaviest state while frames run.
#pragma once

#include <cstddef>

class GameDriver;

enum class TScene {
  Menu,          // the main menu with its ember rings
  WholePicture,  // a won round's whole picture fading in, sparks along all four edges
  BusyField,     // HARD round 20: 16 to 18 balls, a growing line, 35 revealed pieces
};
const char* SceneName(TScene scene);

// The started game of the perf program, brought to the main menu on first use.
GameDriver& PerfGame();
void ReleasePerfGame();

// Makes the scene active and runs two seconds of frames so its particles reach their steady
// count.
void SetUpScene(TScene scene);
// Before each measured frame: puts back what a frame moved out of the heaviest state (the
// picture past its fade-in, a line that broke or became a wall).
void HoldScene(TScene scene);
// Live particles of the active scene's particle system (its last object).
size_t SceneParticles();
