#include "game_settings.h"

#include "credits_scene.h"
#include "game_field.h"
#include "gen2DScene.h"
#include "game_overlays.h"
#include "game_scene.h"
#include "game_state.h"
#include "gdiff_scene.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genSettings.h"
#include "genSounds.h"
#include "genTextures.h"
#include "genUtils.h"
#include "high_scores.h"
#include "instr_scene.h"
#include "loading_scene.h"
#include "mainmenu_scene.h"
#include "options_scene.h"
#include "top10_scene.h"

bool AutoContinue = true;
bool ShowPopups = true;
std::string MusicDir;
std::string PicDir;

void LoadGameOptions() {
  LoadHighScores();
  GENSoundsVolume = static_cast<uint8_t>(GetIntSetting("GENSoundsVolume", 100));
  GENMusicVolume = static_cast<uint8_t>(GetIntSetting("GENMusicVolume", 100));
  AutoContinue = GetIntSetting("genAutochange", 100) != 0;
  ShowPopups = GetIntSetting("genSEP", 100) != 0;
  MusicDir = NativePath(GetStringSetting("genMusicDir", ProgramDir + "data/music/"));
  PicDir = PictureDirOverride.empty()
               ? NativePath(GetStringSetting("genPicDir", ProgramDir + "data/images/default/"))
               : PictureDirOverride;
  if (!PicDir.empty() && PicDir.back() != '/') PicDir += '/';
}

bool GameStartup(TGENWindow&) {
  InitSound();
  ScanMusic(MusicDir);
  SetRenderState();
  BuildLoadingScreen();  // needs the render state; it reads the resource lists itself
  return true;
}

void StoreGameOptions() {
  SetSetting(IntSetting("GenSoundsVolume", GENSoundsVolume));
  SetSetting(IntSetting("GenMusicVolume", GENMusicVolume));
  SetSetting(IntSetting("genSEP", ShowPopups ? 1 : 0));
  SetSetting(IntSetting("genAutochange", AutoContinue ? 1 : 0));
}

void KeepPlayerData() {
  if (GameField) CommitNameInProgress(*GameField);
  SaveHighScores();
  StoreGameOptions();
}

void GameShutdown() {
  KeepPlayerData();
  // The screens, in their fixed order; releasing a scene also destroys its objects.
  FreeGameScene();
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
  if (!GameScene || ActiveScene != GameScene || !GameRunning || GetReady || GameOverShown)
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
