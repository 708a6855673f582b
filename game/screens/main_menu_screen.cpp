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
#include "play_screen.h"
#include "saved_game.h"
#include "high_score_screen.h"

namespace {
TScreen screen(MainMenuScene);

enum class TQuestion : uint8_t { None, Exit, NewGame };

// The menu's items, or while a question is up the question's: only the set shown takes the
// mouse and the keys, so only its hover flags change. All fade in every update. A key that asks
// a question highlights YES; one that takes it back leaves the menu's highlight where it was
// (the first item when there was none). While a game is saved the menu starts with CONTINUE
// and the other items move one place down, onto a seventh bar.
class TMainMenu : public TMenuScreen {
 public:
  explicit TMainMenu(std::vector<TStaticImage*> bars);

  TQuestion question = TQuestion::None;

 private:
  void ScreenKeys() override;
  TMenuItems& CurrentItems() override;
  void DrawHeading() override;
  void Update(uint32_t dt) override;
  void UpdateFades(uint32_t dt) override;
  void Ask(TQuestion q);
  void NewGame();

  std::vector<TStaticImage*> hiddenByQuestion_;  // all but the two the questions reuse
  TMenuItems withContinue_;
  TMenuItems exitQuestion_, newGameQuestion_;
  bool continueShown_ = false;
};

TMainMenu* menu = nullptr;

// Item places from the top: pen y, hit rectangle bottom and top. Pen positions sit just above
// the centre of each bar; every hit rectangle spans -13 < x < 35.
struct TSlot {
  float penY, bottom, top, barY;
};
constexpr TSlot kSlots[] = {{115, 13.5f, 17, 15},     {83, 8.5f, 13, 10.5f},
                            {51, 4.5f, 8, 6},         {19, -0.5f, 4, 1.5f},
                            {-13, -5, -1, -3},        {-45.5f, -10, -6, -7.5f},
                            {-78, -14.5f, -10.5f, -12}};
constexpr int kContinueBar = 6;

TMenuItem Item(const char* text, int slot, TStaticImage* bar, std::function<void()> click) {
  TMenuItem item;
  item.text = text;
  item.penX = -85;
  item.penY = kSlots[slot].penY;
  item.hit = {-13, 35, kSlots[slot].bottom, kSlots[slot].top};
  item.bar = bar;
  item.click = std::move(click);
  return item;
}

TMainMenu::TMainMenu(std::vector<TStaticImage*> bars)
    : TMenuScreen("MAIN MENU", std::move(bars)) {
  hiddenByQuestion_ = {bars_[0], bars_[3], bars_[4], bars_[5], bars_[kContinueBar]};
  struct TEntry {
    const char* text;
    std::function<void()> click;
  };
  const TEntry entries[] = {
      {"NEW GAME", [this] { NewGame(); }},
      {"HIGH SCORES", [] { SetActiveScene(HighScoreScene); }},
      {"OPTIONS", [] { SetActiveScene(OptionsScene); }},
      {"TUTORIAL",
       [] {
         TutorialPage = 1;  // the tutorial always opens on its first page
         SetActiveScene(TutorialScene);
       }},
      {"CREDITS", [] { SetActiveScene(CreditsScene); }},
      {"EXIT", [this] { Ask(TQuestion::Exit); }},
  };
  withContinue_.push_back(Item("CONTINUE", 0, bars_[0], [] { ContinueSavedGame(); }));
  int slot = 0;
  for (const TEntry& e : entries) {
    items_.push_back(Item(e.text, slot, bars_[slot], e.click));
    ++slot;
    withContinue_.push_back(Item(e.text, slot, bars_[slot], e.click));
  }

  exitQuestion_.push_back(Item("YES", 1, bars_[1], [] { TerminateGENApplication(GENWindow); }));
  exitQuestion_.back().clickSound = false;
  exitQuestion_.push_back(Item("NO", 2, bars_[2], [this] { Ask(TQuestion::None); }));
  newGameQuestion_.push_back(Item("YES", 1, bars_[1], [this] {
    Ask(TQuestion::None);
    DropSavedGame();
    SetActiveScene(DifficultyScene);
  }));
  newGameQuestion_.push_back(Item("NO", 2, bars_[2], [this] { Ask(TQuestion::None); }));
  bars_[kContinueBar]->Colour.w = kBarHidden;
}

TMenuItems& TMainMenu::CurrentItems() {
  switch (question) {
    case TQuestion::Exit: return exitQuestion_;
    case TQuestion::NewGame: return newGameQuestion_;
    case TQuestion::None: break;
  }
  return continueShown_ ? withContinue_ : items_;
}

void TMainMenu::NewGame() {
  if (SavedGameAvailable())
    Ask(TQuestion::NewGame);
  else
    SetActiveScene(DifficultyScene);
}

void TMainMenu::Ask(TQuestion q) {
  question = q;
  SetBarsAlpha(hiddenByQuestion_, q != TQuestion::None ? kBarHidden : 0.4f);
  if (q == TQuestion::None && !continueShown_) bars_[kContinueBar]->Colour.w = kBarHidden;
}

void TMainMenu::DrawHeading() {
  const char* title = question == TQuestion::Exit ? "EXIT GAME" : "NEW GAME";
  const char* line = question == TQuestion::Exit ? "ARE YOU SURE?" : "LOSE THE SAVED GAME?";
  if (question == TQuestion::None) {
    TMenuScreen::DrawHeading();
    return;
  }
  DrawTitle(title);
  DrawMenuText(headingFont_, line, -90, 115, 0.4f, 0.7f, Vector4(1, 1, 1, 0.4f));
}

void TMainMenu::Update(uint32_t dt) {
  // The saved game comes and goes while the menu waits behind other screens.
  if (SavedGameAvailable() != continueShown_) {
    continueShown_ = !continueShown_;
    if (question == TQuestion::None)
      bars_[kContinueBar]->Colour.w = continueShown_ ? 0.29f : kBarHidden;
  }
  TMenuScreen::Update(dt);
}

void TMainMenu::UpdateFades(uint32_t dt) {
  UpdateMenuFades(items_, dt);
  UpdateMenuFades(withContinue_, dt);
  UpdateMenuFades(exitQuestion_, dt);
  UpdateMenuFades(newGameQuestion_, dt);
}

void TMainMenu::ScreenKeys() {
  const TQuestion asked = question;
  MenuKeyInput(CurrentItems());
  const uint8_t c = LastChar;
  if (question == TQuestion::Exit && (c == 'y' || c == 'Y')) {
    TerminateGENApplication(GENWindow);
  } else if (question == TQuestion::NewGame && (c == 'y' || c == 'Y')) {
    ActivateMenuItem(newGameQuestion_[0]);
    KeysOpened(ActiveScene);
  } else if (question != TQuestion::None && (c == 'n' || c == 'N')) {
    PlaySound("le", false);
    LastChar = 0;
    Ask(TQuestion::None);
  } else if (c == 27) {
    Ask(question == TQuestion::None ? TQuestion::Exit : TQuestion::None);
    PlaySound("le", false);
    LastChar = 0;
  }
  if (question != TQuestion::None && question != asked) {
    HighlightFirstItem(CurrentItems());
  } else if (question == TQuestion::None && asked != TQuestion::None) {
    KeysTookHighlight();
    TMenuItems& items = CurrentItems();
    const bool kept = std::any_of(items.begin(), items.end(),
                                  [](const TMenuItem& i) { return i.hover; });
    if (!kept) HighlightFirstItem(items);
  }
}
}  // namespace

bool MainMenuExitQuestion() { return menu && menu->question == TQuestion::Exit; }

void BuildMainMenuScene() {
  screen.Begin();
  screen.AddBackdrop();
  screen.AddTitleDecor();
  std::vector<TStaticImage*> bars;
  for (const TSlot& slot : kSlots)
    bars.push_back(screen.AddImage("h1", 10, slot.barY, 40, BarHeight(), 0.3f));
  menu = screen.Add<TMainMenu>(std::move(bars));
  menu->particles = screen.AddParticles();
}

void ReleaseMainMenuScene() {
  screen.Release();
  menu = nullptr;
}
