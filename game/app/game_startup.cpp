#include "game_startup.h"

#include "credits_screen.h"
#include "difficulty_screen.h"
#include "game_field.h"
#include "game_options.h"
#include "game_state.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genSounds.h"
#include "genTextures.h"
#include "high_score_screen.h"
#include "high_scores.h"
#include "loading_screen.h"
#include "main_menu_screen.h"
#include "options_screen.h"
#include "play_overlays.h"
#include "play_screen.h"
#include "tutorial_screen.h"

bool GameStartup(TGENWindow&) {
  InitSound();
  ScanMusic(MusicDir);
  SetRenderState();
  BuildLoadingScreen();  // needs the render state; it reads the resource lists itself
  return true;
}

void KeepPlayerData() {
  if (GameField) CommitNameInProgress(*GameField);
  SaveHighScores();
  StoreGameOptions();
}

void GameShutdown() {
  KeepPlayerData();
  // The screens, in their fixed order; releasing a scene also destroys its objects.
  ReleasePlayScene();
  ReleaseDifficultyScene();
  ReleaseMainMenuScene();
  ReleaseHighScoreScene();
  ReleaseCreditsScene();
  ReleaseOptionsScene();
  ReleaseTutorialScene();
  ReleaseLoadingScreen();
  ShutdownSound();
  // Last, once no screen can draw with them; the GL context is still current here.
  FreeFontList();
  FreeTextureList();
}

void PauseOnFocusLoss() {
  // Players expect a game to wait for them when they switch away; the countdown and the
  // end-of-game panel need no pause, and only the player resumes.
  if (!PlayScene || ActiveScene != PlayScene || !GameRunning || GetReady || GameOverShown)
    return;
  GameRunning = false;
  PauseKeyLatch = false;
  if (GameField) GameField->ConfirmBackOpen = GameField->ConfirmExitOpen = false;
}

TGENGameHooks GameHooks() {
  TGENGameHooks h;
  h.loadOptions = LoadGameOptions;
  h.startup = GameStartup;
  h.shutdown = GameShutdown;
  h.keepPlayerData = KeepPlayerData;
  h.focusLost = PauseOnFocusLoss;
  return h;
}
