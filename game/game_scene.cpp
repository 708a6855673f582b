/*
 * Builds the scene a round is played in and takes it down again. The objects are held by raw
 * pointers, so each new in BuildGameScene needs its delete in FreeGameScene.
 */
#include "game_scene.h"

#include "game_field.h"
#include "game_infopanel.h"
#include "game_particles.h"
#include "game_pictures.h"
#include "game_settings.h"
#include "genGeneralObjects.h"
#include "genTextures.h"

TGEN2DScene* GameScene = nullptr;
TField* GameField = nullptr;
TParticleSystem* ParticleSys = nullptr;

namespace {
TBackGround* background = nullptr;
TInfoWin* infoWin = nullptr;
}  // namespace

void BuildGameScene() {
  // ScanPictures only appends, so a rebuild has to start from an empty list.
  ClearPictures();
  ScanPictures(PicDir);
  SortPictures();
  GameScene = new TGEN2DScene;
  background = new TBackGround(GetTexture("gamebg"), 1, 1);
  GameScene->AddObject(background);
  infoWin = new TInfoWin;
  GameScene->AddObject(infoWin);
  GameField = new TField;
  GameField->InfoWin = infoWin;
  GameScene->AddObject(GameField);
  ParticleSys = new TParticleSystem(*GameScene);
}

void FreeGameScene() {
  delete GameScene;
  delete ParticleSys;
  delete GameField;
  delete infoWin;
  delete background;
  // Other code tests GameScene and GameField for null, as PauseOnFocusLoss does, so no stale
  // pointer may stay behind.
  GameScene = nullptr;
  ParticleSys = nullptr;
  GameField = nullptr;
  infoWin = nullptr;
  background = nullptr;
}
