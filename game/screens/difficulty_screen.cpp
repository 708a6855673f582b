/*
 * Offers three levels and a way back, each item paired with a highlight bar. The build makes the
 * bars and the menu picks them by index, so bars and rows must agree in order and number.
 */
#include "difficulty_screen.h"

#include <vector>

#include "game_field.h"
#include "play_screen.h"
#include "menu_common.h"

TGEN2DScene* DifficultyScene = nullptr;

namespace {
TScreen screen(DifficultyScene);

// Nothing but its items: a level each, then -BACK.
class TDifficultyMenu : public TMenuScreen {
 public:
  explicit TDifficultyMenu(std::vector<TStaticImage*> bars);
};

TDifficultyMenu::TDifficultyMenu(std::vector<TStaticImage*> bars)
    : TMenuScreen("DIFFICULTY", std::move(bars)) {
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
    // Captured by value because the loop is long over when the click runs; row 0, EASY, gives
    // level 1.
    const uint8_t level = static_cast<uint8_t>(i + 1);
    if (i < 3)
      item.click = [level] {
        // PlayScene and GameField are read at the click, not at the build, so this scene can be
        // built before they are set.
        SetActiveScene(PlayScene);
        GameField->StartGame(level);
      };
    else
      item.click = [] { GoBack(DifficultyScene); };
    items_.push_back(std::move(item));
  }
}
}  // namespace

void BuildDifficultyScene() {
  screen.Begin();
  screen.AddBackdrop();
  screen.AddTitleDecor();
  std::vector<TStaticImage*> bars;
  // Each bar lies within its row's hit range, for example 15 between 13.5 and 17; move them
  // together.
  for (float y : {15.0f, 10.5f, 6.0f, -3.0f})
    bars.push_back(screen.AddImage("h1", 10, y, 40, BarHeight(), 0.3f));
  TDifficultyMenu* menu = screen.Add<TDifficultyMenu>(std::move(bars));
  menu->particles = screen.AddParticles();
}

void ReleaseDifficultyScene() { screen.Release(); }
