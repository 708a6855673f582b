// genWindow: the program's shell. The window (resizable, at least 320 x 240, or full screen
// as a borderless window over the desktop without a display-mode change; F11 and Alt+Enter
// switch), the GL context through the renderer, the message and frame loop, and the fixed
// shut-down order. The window's last placement and the full-screen choice are stored at exit
// (genFullScreen, genLastWindowX/Y/Width/Height/Maximised) and the next start opens the
// window that way. The game joins through TGENGameHooks so the engine never depends on game
// code.
//
// Without a display (SDL would run on a stand-in nobody sees) the start-up stops before the
// game's options are loaded, and the program ends with nothing saved.
//
// A window destroyed from outside and a quit signal end the program like its close button.
// When the display itself is lost, the game's keepPlayerData hook, the settings save and the
// log's close run at once and the process ends, since no window or GL call can be made any
// more.
//
// In a browser page the page's animation frames drive the loop: each takes every waiting
// message and runs one frame, and a page that is hidden or left keeps the player's data at
// once, since no shut-down may follow.
//
// The loop takes at most one window message per turn; a turn without a message runs one frame:
// music, key pass, mouse pass, timer tick (dt), update pass, timer mark, draw, swap. While
// nothing of the window can be seen (minimised, hidden, covered) no frame runs: the turn keeps
// the music going and waits for a message, and the time until the window is seen again is
// left out of the next dt.
#pragma once

#include <cstdint>
#include <string>

struct PlatEvent;

struct TGENWindowInitStruct {
  std::string title;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t bits = 0;
  bool fullScreen = false;
};

struct TGENWindow {
  bool hasWindow = false;
  bool hasContext = false;
  TGENWindowInitStruct init;
};

struct TGENGameHooks {
  void (*loadOptions)() = nullptr;          // "Init settings..." step
  bool (*startup)(TGENWindow&) = nullptr;   // after input; false ends the program
  void (*shutdown)() = nullptr;             // after input stops
  void (*keepPlayerData)() = nullptr;       // display lost: save only, touch no window or GL
  void (*focusLost)() = nullptr;           // window lost focus or was minimised
  // No display to open the window on (display: the one named, "" when none is): tell the
  // player. Runs before loadOptions; nothing has been loaded or saved.
  void (*noDisplay)(const std::string& display) = nullptr;
  // The player handed the running program pictures (a browser page's picture button or a
  // drop), all in `folder`.
  void (*picturesGiven)(const std::string& folder) = nullptr;
};
void SetGameHooks(const TGENGameHooks& hooks);

extern TGENWindow GENWindow;

// GameMain's result when no display could be opened: the program must then end saving
// nothing, since nothing was loaded to save.
constexpr int kGENNoDisplay = 1;
// Main block after the unit start-ups: randomize, GameMain.
int ProgramMain();
int GameMain();  // the whole life of the game; 0, or kGENNoDisplay

// GameMain in pieces, for the in-process test driver.
// Start-up steps up to "Begin program loop..."; false when the program must not loop (the
// shut-down has then already run, or without a display nothing had started).
bool GameMainStartup();
// One loop turn; false once the quit message has been taken.
bool LoopTurn();
// One frame with the given dt instead of the timer's.
void RunFrameWithDt(uint32_t dt);
void GameMainShutdown();

// False where no shut-down follows the loop (a browser page): what the player changes is then
// saved as it changes rather than at exit.
bool ShutDownFollows();

bool CreateGENWindow(TGENWindow& window);
void SaveUserResolution();
void ReshapeWindow(int width, int height);
void ToggleFullScreen();    // F11, Alt+Enter; logs the size full screen covers
void StoreWindowOptions();  // the full-screen choice and the window's placement, at exit
// Logs "Terminate GENApplication..." and posts the quit message, once per run.
void TerminateGENApplication(TGENWindow& window);
void WindowProc(const PlatEvent& e);
