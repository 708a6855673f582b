#include "main_menu_screen.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "credits_screen.h"
#include "difficulty_screen.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSounds.h"
#include "genTextures.h"
#include "genWindow.h"
#include "tutorial_screen.h"
#include "menu_common.h"
#include "options_screen.h"
#include "high_score_screen.h"

TGEN2DScene* MainMenuScene = nullptr;

TRIP::TRIP() : TStaticImage(GetTexture("riper"), 0, 0, 45, 45) { Colour.w = 0.15f; }

void TRIP::Update(uint32_t dt) {
  if (Accumulator > 100) {
    Angle += 3;
    Accumulator = 0;
  }
  Accumulator += dt;
}

void TRIP::Draw() {
  const float rad = Angle * std::numbers::pi_v<float> / 180.0f;
  glPushMatrix();
  glScalef(static_cast<float>(AspectFactor), 1, 1);
  glTranslatef(std::cos(rad) / 10 - 39, std::sin(rad) / 10 + 2, 0);
  glRotatef(Angle, 0, 0, -1);
  TStaticImage::Draw();  // the plain quad around the origin, since X and Y stay 0
  glPopMatrix();
}

namespace {
TScreen screen(MainMenuScene);

class TCont : public TGENBase2DSceneObject {
 public:
  explicit TCont(std::vector<TStaticImage*> bars);
  void Draw() override;
  void Update(uint32_t dt) override;
  void MouseInput() override;
  void KeyInput() override;

  TParticleSystem* particles = nullptr;
  bool exitQuestion = false;

 private:
  void ShowQuestion(bool shown);

  uint32_t emissionTimer_ = 0;
  FontObj* headingFont_ = GetFont("xenotron");
  FontObj* footerFont_ = GetFont("machines");
  std::vector<TStaticImage*> bars_;
  std::vector<TStaticImage*> hiddenByQuestion_;  // all but the two the question reuses
  TMenuItems normal_;
  TMenuItems question_;
  bool latch_ = false;
};

TCont* menu = nullptr;

// Pen positions sit just above the centre of each bar; every hit rectangle spans -13 < x < 35.
TMenuItem Item(const char* text, float penY, float bottom, float top, TStaticImage* bar,
               std::function<void()> click) {
  TMenuItem item;
  item.text = text;
  item.penX = -85;
  item.penY = penY;
  item.hit = {-13, 35, bottom, top};
  item.bar = bar;
  item.click = std::move(click);
  return item;
}

TCont::TCont(std::vector<TStaticImage*> bars) : bars_(std::move(bars)) {
  MouseInputOn = true;
  KeyInputOn = true;
  hiddenByQuestion_ = {bars_[0], bars_[3], bars_[4], bars_[5]};
  normal_.push_back(Item("NEW GAME", 115, 13.5f, 17, bars_[0],
                         [] { SetActiveScene(DifficultyScene); }));
  normal_.push_back(Item("HIGH SCORES", 83, 8.5f, 13, bars_[1],
                         [] { SetActiveScene(HighScoreScene); }));
  normal_.push_back(Item("OPTIONS", 51, 4.5f, 8, bars_[2],
                         [] { SetActiveScene(OptionsScene); }));
  normal_.push_back(Item("TUTORIAL", 19, -0.5f, 4, bars_[3], [] {
    TutorialPage = 1;  // the tutorial always opens on its first page
    SetActiveScene(TutorialScene);
  }));
  normal_.push_back(Item("CREDITS", -13, -5, -1, bars_[4],
                         [] { SetActiveScene(CreditsScene); }));
  normal_.push_back(Item("EXIT", -45.5f, -10, -6, bars_[5], [this] { ShowQuestion(true); }));

  question_.push_back(Item("YES", 83, 8.5f, 13, bars_[1],
                           [] { TerminateGENApplication(GENWindow); }));
  question_.back().clickSound = false;
  question_.push_back(Item("NO", 51, 4.5f, 8, bars_[2], [this] { ShowQuestion(false); }));
}

void TCont::ShowQuestion(bool shown) {
  exitQuestion = shown;
  SetBarsAlpha(hiddenByQuestion_, shown ? kBarHidden : 0.4f);
}

void TCont::Draw() {
  TGENBase2DSceneObject::Draw();
  const TVector4 white = Vector4(1, 1, 1, 1);
  if (!exitQuestion) {
    DrawMenuText(headingFont_, "MAIN MENU", -100, 137, 0.5f, 0.85f, white);
    DrawMenuItems(normal_, headingFont_);
  } else {
    DrawMenuText(headingFont_, "EXIT GAME", -100, 137, 0.5f, 0.85f, white);
    DrawMenuText(headingFont_, "ARE YOU SURE?", -90, 115, 0.4f, 0.7f, Vector4(1, 1, 1, 0.4f));
    DrawMenuItems(question_, headingFont_);
  }
  DrawFooter(footerFont_);
}

void TCont::Update(uint32_t dt) {
  FadeBars(bars_, dt);
  UpdateMenuFades(normal_, dt);
  UpdateMenuFades(question_, dt);
  UpdateEmberRing(emissionTimer_, dt, particles);
}

// Only the current state's items are tested, so only their hover flags change.
void TCont::MouseInput() { MenuMouseInput(exitQuestion ? question_ : normal_, latch_); }

void TCont::KeyInput() {
  MenuKeyInput(exitQuestion ? question_ : normal_);
  const uint8_t c = LastChar;
  if (exitQuestion && (c == 'y' || c == 'Y')) {
    TerminateGENApplication(GENWindow);
  } else if (exitQuestion && (c == 'n' || c == 'N')) {
    PlaySound("le", false);
    LastChar = 0;
    ShowQuestion(false);
  } else if (c == 27) {
    ShowQuestion(!exitQuestion);
    PlaySound("le", false);
    LastChar = 0;
  }
}
}  // namespace

bool MainMenuExitQuestion() { return menu && menu->exitQuestion; }

void BuildMainMenuScene() {
  screen.Begin();
  screen.AddBackdrop();
  screen.AddTitleDecor();
  std::vector<TStaticImage*> bars;
  for (float y : {15.0f, 10.5f, 6.0f, 1.5f, -3.0f, -7.5f})
    bars.push_back(screen.AddImage("h1", 10, y, 40, BarHeight(), 0.3f));
  menu = screen.Add<TCont>(std::move(bars));
  menu->particles = screen.AddParticles();
}

void ReleaseMainMenuScene() {
  screen.Release();
  menu = nullptr;
}
