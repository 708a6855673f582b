#include "main_menu_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "credits_screen.h"
#include "difficulty_screen.h"
#include "genDraw.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSounds.h"
#include "genTextures.h"
#include "genWindow.h"
#include "tutorial_screen.h"
#include "menu_common.h"
#include "options_screen.h"
#include "high_score_screen.h"

namespace {
TScreen screen(MainMenuScene);

// The menu's items, or while the exit question is up the question's: only the set shown takes
// the mouse and the keys, so only its hover flags change. Both fade in every update. A key
// that asks the question highlights YES; one that takes it back leaves the menu's highlight
// where it was (the first item when there was none).
class TMainMenu : public TMenuScreen {
 public:
  explicit TMainMenu(std::vector<TStaticImage*> bars);

  bool exitQuestion = false;

 private:
  void ScreenKeys() override;
  TMenuItems& CurrentItems() override { return exitQuestion ? question_ : items_; }
  void DrawHeading() override;
  void UpdateFades(uint32_t dt) override;
  void ShowQuestion(bool shown);

  std::vector<TStaticImage*> hiddenByQuestion_;  // all but the two the question reuses
  TMenuItems question_;
};

TMainMenu* menu = nullptr;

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

TMainMenu::TMainMenu(std::vector<TStaticImage*> bars)
    : TMenuScreen("MAIN MENU", std::move(bars)) {
  hiddenByQuestion_ = {bars_[0], bars_[3], bars_[4], bars_[5]};
  items_.push_back(Item("NEW GAME", 115, 13.5f, 17, bars_[0],
                        [] { SetActiveScene(DifficultyScene); }));
  items_.push_back(Item("HIGH SCORES", 83, 8.5f, 13, bars_[1],
                        [] { SetActiveScene(HighScoreScene); }));
  items_.push_back(Item("OPTIONS", 51, 4.5f, 8, bars_[2],
                        [] { SetActiveScene(OptionsScene); }));
  items_.push_back(Item("TUTORIAL", 19, -0.5f, 4, bars_[3], [] {
    TutorialPage = 1;  // the tutorial always opens on its first page
    SetActiveScene(TutorialScene);
  }));
  items_.push_back(Item("CREDITS", -13, -5, -1, bars_[4],
                        [] { SetActiveScene(CreditsScene); }));
  items_.push_back(Item("EXIT", -45.5f, -10, -6, bars_[5], [this] { ShowQuestion(true); }));

  question_.push_back(Item("YES", 83, 8.5f, 13, bars_[1],
                           [] { TerminateGENApplication(GENWindow); }));
  question_.back().clickSound = false;
  question_.push_back(Item("NO", 51, 4.5f, 8, bars_[2], [this] { ShowQuestion(false); }));
}

void TMainMenu::ShowQuestion(bool shown) {
  exitQuestion = shown;
  SetBarsAlpha(hiddenByQuestion_, shown ? kBarHidden : 0.4f);
}

void TMainMenu::DrawHeading() {
  if (!exitQuestion) {
    TMenuScreen::DrawHeading();
    return;
  }
  DrawTitle("EXIT GAME");
  DrawMenuText(headingFont_, "ARE YOU SURE?", -90, 115, 0.4f, 0.7f, Vector4(1, 1, 1, 0.4f));
}

void TMainMenu::UpdateFades(uint32_t dt) {
  UpdateMenuFades(items_, dt);
  UpdateMenuFades(question_, dt);
}

void TMainMenu::ScreenKeys() {
  const bool asked = exitQuestion;
  MenuKeyInput(CurrentItems());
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
  if (exitQuestion && !asked) {
    HighlightFirstItem(question_);
  } else if (!exitQuestion && asked) {
    KeysTookHighlight();
    const bool kept = std::any_of(items_.begin(), items_.end(),
                                  [](const TMenuItem& i) { return i.hover; });
    if (!kept) HighlightFirstItem(items_);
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
  menu = screen.Add<TMainMenu>(std::move(bars));
  menu->particles = screen.AddParticles();
}

void ReleaseMainMenuScene() {
  screen.Release();
  menu = nullptr;
}
