#include "game_scene.h"

#include "game_field.h"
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
}  // namespace

void BuildGameScene() {
  PictureList.clear();
  ScanPictures(PicDir);
  SortPictures();
  GameScene = new TGEN2DScene;
  background = new TBackGround(GetTexture("gamebg"), 1, 1);
  GameScene->AddObject(background);
  // INFO PANEL: the TInfoWin is appended here, between the background and the field, and
  // the field's InfoWin set to it.
  GameField = new TField;
  GameScene->AddObject(GameField);
  ParticleSys = new TParticleSystem(*GameScene);
}

void FreeGameScene() {
  delete GameScene;
  delete ParticleSys;
  delete GameField;
  delete background;
  GameScene = nullptr;
  ParticleSys = nullptr;
  GameField = nullptr;
  background = nullptr;
}
