#include "play_screen.h"

#include "game_field.h"
#include "game_infopanel.h"
#include "game_particles.h"
#include "game_pictures.h"
#include "game_resume.h"
#include "game_options.h"
#include "game_state.h"
#include "genGeneralObjects.h"
#include "genTextures.h"
#include "menu_common.h"
#include "play_hint.h"
#include "saved_game.h"

TGEN2DScene* PlayScene = nullptr;
TField* GameField = nullptr;
TPlayOverlays* GameOverlays = nullptr;

TPlayScreen::TPlayScreen(TField& field) : Field(field) {
  MouseInputOn = true;
  KeyInputOn = true;
  Field.OnGameOver = [this] {
    Overlays.GameEnded();
    // A result placed in the top 10 is safe once its name is confirmed; until then the last
    // saved state stays, so that a kill during the name entry loses nothing either.
    if (!NameEntry) DropSavedGame();
  };
  Field.OnCheckpoint = [this] { KeepGame(Field); };
}

void TPlayScreen::Draw() {
  Field.Draw();
  DrawPlayHint(Field.MenuFont);
  if (GetReady)
    DrawCountdown(Overlays, Field);
  else if (GameOverShown)
    DrawGameOverPanel(Overlays, Field);
  else if (!GameRunning)
    DrawPauseMenu(Overlays, Field);
}

void TPlayScreen::Update(uint32_t dt) {
  if (!GetReady && GameOverShown)
    AnimateGameOverPanel(Overlays, dt);
  else if (!GetReady && !GameRunning)
    AnimatePauseMenu(Overlays, dt);
  Field.Update(dt);
  UpdatePlayHint(dt);
}

void TPlayScreen::MouseInput() {
  const bool ready = GetReady, over = GameOverShown, paused = !GameRunning;
  Field.MouseInput();
  if (ready) return;
  if (over)
    GameOverMouseInput(Overlays, Field);
  else if (paused)
    PauseMenuMouseInput(Overlays, Field);
}

void TPlayScreen::KeyInput() { OverlayKeyInput(Overlays, Field); }

TStaticShare TPlayScreen::StaticShare(TLayerKey& key) const { return Field.StaticShare(key); }
void TPlayScreen::DrawStaticPart() { Field.DrawStaticPart(); }
void TPlayScreen::DrawRest() {
  Field.DrawRest();
  DrawPlayHint(Field.MenuFont);
}

namespace {
TBackGround* background = nullptr;
TInfoWin* infoWin = nullptr;
TPlayScreen* playScreen = nullptr;
}  // namespace

void BuildPlayScene() {
  ResetPlayHint();  // once a run: the scene is built once a run
  ClearPictures();
  ScanPictures(PicDir);
  SortPictures();
  PlayScene = new TGEN2DScene;
  background = new TBackGround(GetTexture("gamebg"), 1, 1);
  PlayScene->AddObject(background);
  infoWin = new TInfoWin;
  PlayScene->AddObject(infoWin);
  GameField = new TField;
  GameField->InfoWin = infoWin;
  playScreen = new TPlayScreen(*GameField);
  GameOverlays = &playScreen->Overlays;
  PlayScene->AddObject(playScreen);
  ParticleSys = new TParticleSystem(*PlayScene);
}

void ReleasePlayScene() {
  TakeKeysOpened(nullptr);  // a note for this scene must not reach one made at its address
  delete PlayScene;
  delete ParticleSys;
  delete playScreen;
  delete GameField;
  delete infoWin;
  delete background;
  PlayScene = nullptr;
  ParticleSys = nullptr;
  playScreen = nullptr;
  GameOverlays = nullptr;
  GameField = nullptr;
  infoWin = nullptr;
  background = nullptr;
}

void PauseOnFocusLoss() {
  // Players expect a game to wait for them when they switch away; the countdown and the
  // end-of-game panel need no pause, and only the player resumes.
  if (!PlayScene || ActiveScene != PlayScene || !GameRunning || GetReady || GameOverShown)
    return;
  GameRunning = false;
  PauseKeyLatch = false;
  if (GameOverlays) GameOverlays->ConfirmBackOpen = GameOverlays->ConfirmExitOpen = false;
  if (GameField) KeepGame(*GameField);
}

bool ContinueSavedGame() {
  if (!GameField || !SavedGameAvailable()) return false;
  SetActiveScene(PlayScene);
  RestoreGame(*GameField, OfferedGame());
  return true;
}

void KeepGameAtExit() {
  if (GameOverlays && NameEntry) CommitNameInProgress(*GameOverlays);  // also drops the save
  if (GameField) KeepGame(*GameField);
  FlushSavedGame();
}
