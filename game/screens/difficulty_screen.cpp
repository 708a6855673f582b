#include "difficulty_screen.h"

#include <vector>

#include "game_field.h"
#include "play_screen.h"
#include "menu_common.h"

TGEN2DScene* DifficultyScene = nullptr;

namespace {
TScreen screen(DifficultyScene);

class TCont : public TGENBase2DSceneObject {
 public:
  explicit TCont(std::vector<TStaticImage*> bars);
  void Draw() override;
  void Update(uint32_t dt) override;
  void MouseInput() override { MenuMouseInput(items_, latch_); }
  void KeyInput() override { MenuScreenKeys(items_); }

  TParticleSystem* particles = nullptr;

 private:
  uint32_t emissionTimer_ = 0;
  FontObj* headingFont_ = GetFont("xenotron");
  FontObj* footerFont_ = GetFont("machines");
  std::vector<TStaticImage*> bars_;
  TMenuItems items_;
  bool latch_ = false;
};

TCont::TCont(std::vector<TStaticImage*> bars) : bars_(std::move(bars)) {
  MouseInputOn = true;
  KeyInputOn = true;
  struct Row {
    const char* text;
    float penY, bottom, top;
  };
  const Row rows[] = {{"EASY", 115, 13.5f, 17},
                      {"NORMAL", 83, 8.5f, 13},
                      {"HARD", 51, 4.5f, 8},
                      {"-BACK", -13, -5, -1}};
  for (int i = 0; i < 4; ++i) {
    TMenuItem item;
    item.text = rows[i].text;
    item.penX = -85;
    item.penY = rows[i].penY;
    item.hit = {-13, 35, rows[i].bottom, rows[i].top};
    item.bar = bars_[i];
    const uint8_t level = static_cast<uint8_t>(i + 1);
    if (i < 3)
      item.click = [level] {
        SetActiveScene(PlayScene);
        GameField->StartGame(level);
      };
    else
      item.click = [] { GoBack(DifficultyScene); };
    items_.push_back(std::move(item));
  }
}

void TCont::Draw() {
  TGENBase2DSceneObject::Draw();
  DrawMenuText(headingFont_, "DIFFICULTY", -100, 137, 0.5f, 0.85f, Vector4(1, 1, 1, 1));
  DrawMenuItems(items_, headingFont_);
  DrawFooter(footerFont_);
}

void TCont::Update(uint32_t dt) {
  FadeBars(bars_, dt);
  UpdateMenuFades(items_, dt);
  UpdateEmberRing(emissionTimer_, dt, particles);
}
}  // namespace

void BuildDifficultyScene() {
  screen.Begin();
  screen.AddBackdrop();
  screen.AddTitleDecor();
  std::vector<TStaticImage*> bars;
  for (float y : {15.0f, 10.5f, 6.0f, -3.0f})
    bars.push_back(screen.AddImage("h1", 10, y, 40, BarHeight(), 0.3f));
  TCont* cont = screen.Add<TCont>(std::move(bars));
  cont->particles = screen.AddParticles();
}

void ReleaseDifficultyScene() { screen.Release(); }
