#include "loading_screen.h"

#include <GL/gl.h>

#include "credits_screen.h"
#include "play_screen.h"
#include "difficulty_screen.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genSounds.h"
#include "genTextures.h"
#include "tutorial_screen.h"
#include "main_menu_screen.h"
#include "menu_common.h"
#include "options_screen.h"
#include "high_score_screen.h"

TGEN2DScene* LoadingScene = nullptr;
uint8_t LoadingStep = 0;

namespace {
TScreen screen(LoadingScene);
bool notYetDrawn = true;
// Loaded by path, not through the registry (the texture list is not read yet), so owned here.
TGLName pictureTexture = 0;
TGLName barTexture = 0;

constexpr uint8_t kLastStep = 9;

class TCont : public TGENBase2DSceneObject {
 public:
  void Draw() override;
  void Update(uint32_t dt) override;

 private:
  uint32_t accumulator_ = 0;
};

void TCont::Draw() {
  TGENBase2DSceneObject::Draw();
  if (barTexture != 0) {
    BindTexture(barTexture);
    glColor4f(1, 1, 1, 1);
    const float s = LoadingStep;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-5, -6.5f);
    glTexCoord2f(1, 1);
    glVertex2f(s - 5, -6.5f);
    glTexCoord2f(1, 0);
    glVertex2f(s - 5, -6);
    glTexCoord2f(0, 0);
    glVertex2f(-5, -6);
    glEnd();
  }
  notYetDrawn = false;
}

// The lists come first, sounds and fonts before textures, because every build procedure
// looks its textures and fonts up by key.
void RunStep(uint8_t step) {
  switch (step) {
    case 0: LoadSoundList(ProgramDir + "data/sounds.cfg"); break;
    case 1: LoadFontList(ProgramDir + "data/fonts.cfg"); break;
    case 2: LoadTextureList(ProgramDir + "data/texs.cfg"); break;
    case 3: BuildTutorialScene(); break;
    case 4: BuildDifficultyScene(); break;
    case 5: BuildPlayScene(); break;
    case 6: BuildMainMenuScene(); break;
    case 7: BuildHighScoreScene(); break;
    case 8: BuildOptionsScene(); break;
    default:
      BuildCreditsScene();
      SetActiveScene(MainMenuScene);
      break;
  }
}

void TCont::Update(uint32_t dt) {
  accumulator_ += dt;
  if (accumulator_ <= 1000 || notYetDrawn) return;
  RunStep(LoadingStep);
  if (LoadingStep < kLastStep) ++LoadingStep;
  accumulator_ = 0;
}
}  // namespace

void BuildLoadingScreen() {
  LoadingStep = 0;
  notYetDrawn = true;
  LoadTexture(ProgramDir + "data/texs/loading.tga", pictureTexture);
  screen.Begin();
  screen.Add<TStaticImage>(pictureTexture, 0, 0, 15.6f * static_cast<float>(AspectFactor), 10);
  LoadTexture(ProgramDir + "data/texs/ffill.tga", barTexture);
  screen.Add<TCont>();
  SetActiveScene(LoadingScene);
}

void ReleaseLoadingScreen() {
  screen.Release();
  DeleteTexture(pictureTexture);
  DeleteTexture(barTexture);
}
