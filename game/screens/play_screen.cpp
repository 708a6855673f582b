#include "play_screen.h"

#include "game_field.h"
#include "game_infopanel.h"
#include "game_particles.h"
#include "game_pictures.h"
#include "game_options.h"
#include "genGeneralObjects.h"
#include "genTextures.h"

TGEN2DScene* PlayScene = nullptr;
TField* GameField = nullptr;
TParticleSystem* ParticleSys = nullptr;

namespace {
TBackGround* background = nullptr;
TInfoWin* infoWin = nullptr;
}  // namespace

void BuildPlayScene() {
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
  PlayScene->AddObject(GameField);
  ParticleSys = new TParticleSystem(*PlayScene);
}

void ReleasePlayScene() {
  delete PlayScene;
  delete ParticleSys;
  delete GameField;
  delete infoWin;
  delete background;
  PlayScene = nullptr;
  ParticleSys = nullptr;
  GameField = nullptr;
  infoWin = nullptr;
  background = nullptr;
}
