#include "game_startup.h"

#include "game_options.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genSounds.h"
#include "genTextures.h"
#include "game_pictures.h"
#include "high_scores.h"
#include "loading_screen.h"
#include "saved_game.h"
#include "play_screen.h"
#include "screen_list.h"

bool GameStartup(TGENWindow&) {
  CheckSavedGame();
  InitSound();
  ScanMusic(MusicDir);
  SetRenderState();
  BuildLoadingScreen();  // needs the render state; it reads the resource lists itself
  return true;
}

void KeepPlayerData() {
  KeepGameAtExit();
  SaveHighScores();
  StoreGameOptions();
}

void GameShutdown() {
  KeepPlayerData();
  ReleaseScreens();
  ReleaseLoadingScreen();  // last, as it was built first
  ShutdownSound();
  // Last, once no screen can draw with them; the GL context is still current here.
  FreeFontList();
  FreeTextureList();
}

TGENGameHooks GameHooks() {
  TGENGameHooks h;
  h.loadOptions = LoadGameOptions;
  h.startup = GameStartup;
  h.shutdown = GameShutdown;
  h.keepPlayerData = KeepPlayerData;
  h.focusLost = PauseOnFocusLoss;
  h.picturesGiven = AddGivenPictures;
  return h;
}
