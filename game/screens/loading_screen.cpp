#include "loading_screen.h"

#include "genDraw.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genSounds.h"
#include "genTextures.h"
#include "menu_common.h"
#include "screen_list.h"

TGEN2DScene* LoadingScene = nullptr;
uint8_t LoadingStep = 0;

namespace {
TScreen screen(LoadingScene);
bool notYetDrawn = true;
// Loaded by path, not through the registry (the texture list is not read yet), so owned here.
TGLName pictureTexture = 0;
TGLName barTexture = 0;

constexpr uint8_t kListSteps = 3;  // sounds, fonts, textures; then one step a screen
uint8_t LastStep() { return static_cast<uint8_t>(kListSteps + ScreenCount() - 1); }

// Not a menu: the bar drawn under the picture and the steps run in its updates.
class TLoadingProgress : public TGENBase2DSceneObject {
 public:
  void Draw() override;
  void Update(uint32_t dt) override;

 private:
  uint32_t accumulator_ = 0;
};

void TLoadingProgress::Draw() {
  TGENBase2DSceneObject::Draw();
  if (barTexture != 0) {
    BindTexture(barTexture);
    SetColour(1, 1, 1, 1);
    const float s = LoadingStep;
    DrawTexturedRect(-5, -6.5f, s - 5, -6);  // lower edge first: the bar lies upside down
  }
  notYetDrawn = false;
}

// The lists come first, sounds and fonts before textures, because every screen looks its
// textures and fonts up by key when it is built.
void RunStep(uint8_t step) {
  switch (step) {
    case 0: LoadSoundList(ProgramDir + "data/sounds.cfg"); break;
    case 1: LoadFontList(ProgramDir + "data/fonts.cfg"); break;
    case 2: LoadTextureList(ProgramDir + "data/texs.cfg"); break;
    default:
      BuildScreen(step - kListSteps);
      if (step == LastStep()) SetActiveScene(MainMenuScene);
      break;
  }
}

void TLoadingProgress::Update(uint32_t dt) {
  accumulator_ += dt;
  if (accumulator_ <= 1000 || notYetDrawn) return;
  RunStep(LoadingStep);
  if (LoadingStep < LastStep()) ++LoadingStep;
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
  screen.Add<TLoadingProgress>();
  SetActiveScene(LoadingScene);
}

void ReleaseLoadingScreen() {
  screen.Release();
  DeleteTexture(pictureTexture);
  DeleteTexture(barTexture);
}
