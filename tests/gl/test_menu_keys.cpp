// The keyboard in the menus, through the real loop: Up / Down / Tab / Shift+Tab move the one
// highlight the mouse also moves (same bar, same "bon"), Return and Space act as a click (same
// "le", same action), Left / Right move the sliders and the high-score tabs, and the mouse
// takes the highlight back when it moves. Also the pause menu, its questions and the
// end-of-game panel, which draw their own items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "credits_screen.h"
#include "game_field.h"
#include "play_screen.h"
#include "game_screens.h"
#include "game_options.h"
#include "game_state.h"
#include "difficulty_screen.h"
#include "genSounds.h"
#include "high_scores.h"
#include "tutorial_screen.h"
#include "options_screen.h"
#include "test_screens_support.h"
#include "high_score_screen.h"

namespace {
using screens_test::SceneObject;

constexpr uint8_t kEscape = 27, kTab = 9, kReturn = 13, kSpace = ' ';

// "bon" and "le" started since the last Mark.
struct Sounds {
  uint32_t bon = 0, le = 0;
};

class MenuKeys : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Hover(-45, -45);  // where no screen has an item, so only the keys highlight
  }
  void Nav(PlatNavKey key) {
    game->PressNavKey(key);
    game->Frames(1);
  }
  void Down() { Nav(PlatNavKey::Down); }
  void Up() { Nav(PlatNavKey::Up); }
  void Mark() {
    bon0_ = SoundStarts("bon");
    le0_ = SoundStarts("le");
  }
  Sounds Since() const { return {SoundStarts("bon") - bon0_, SoundStarts("le") - le0_}; }
  // Highlight bar of the scene's object at `index`: lit by a hover start this frame or the
  // last, before its fade brings it under 0.5.
  static bool Lit(TGEN2DScene* scene, uint16_t index) {
    return SceneObject(scene, index)->Colour.w > 0.5f;
  }

 private:
  uint32_t bon0_ = 0, le0_ = 0;
};

// Screens whose items all have highlight bars, with the bars' places in the scene in table
// order.
struct BarScreen {
  const char* name;
  TGEN2DScene** scene;
  std::vector<uint16_t> bars;
};
const BarScreen kBarScreens[] = {
    {"main menu", &MainMenuScene, {4, 5, 6, 7, 8, 9}},
    {"difficulty", &DifficultyScene, {4, 5, 6, 7}},
    {"credits", &CreditsScene, {4}},
};

TEST_F(MenuKeys, DownStepsThroughTheItemsInTableOrderWithTheHoverLookAndSound) {
  for (const BarScreen& s : kBarScreens) {
    SCOPED_TRACE(s.name);
    SetActiveScene(*s.scene);
    game->Frames(30);  // every bar faded to rest
    for (size_t i = 0; i < s.bars.size(); ++i) {
      Mark();
      Down();  // the first Down takes the first item
      for (size_t j = 0; j < s.bars.size(); ++j)
        EXPECT_EQ(Lit(*s.scene, s.bars[j]), i == j) << "after Down " << i + 1 << ", bar " << j;
      EXPECT_EQ(Since().bon, 1u);
      EXPECT_EQ(Since().le, 0u);
      game->Frames(30);
    }
    if (s.bars.size() == 1) continue;  // a lone item keeps the highlight: no new hover start
    Down();  // round the end, back to the first
    EXPECT_TRUE(Lit(*s.scene, s.bars.front()));
    game->Frames(30);
    Up();  // and Up back round to the last
    EXPECT_TRUE(Lit(*s.scene, s.bars.back()));
  }
}

TEST_F(MenuKeys, TheFirstUpTakesTheLastItemAndTabsStepLikeDownAndUp) {
  struct Step {
    PlatNavKey nav;  // None: the Tab character
    size_t item;     // of the difficulty screen, which the key highlights
  };
  const Step steps[] = {{PlatNavKey::Up, 3},
                        {PlatNavKey::None, 0},
                        {PlatNavKey::None, 1},
                        {PlatNavKey::BackTab, 0},
                        {PlatNavKey::BackTab, 3}};
  SetActiveScene(DifficultyScene);
  game->Frames(30);
  const std::vector<uint16_t>& bars = kBarScreens[1].bars;
  for (const Step& step : steps) {
    Mark();
    if (step.nav == PlatNavKey::None) {
      game->Type(kTab);
      game->Frames(1);
    } else {
      Nav(step.nav);
    }
    for (size_t j = 0; j < bars.size(); ++j)
      EXPECT_EQ(Lit(DifficultyScene, bars[j]), j == step.item) << "step to " << step.item;
    EXPECT_EQ(Since().bon, 1u);
    game->Frames(30);
  }
}

// Return or Space on the highlighted item does what its click does, with "le".
TEST_F(MenuKeys, ReturnAndSpaceActivateTheHighlightedItemOnEveryScreen) {
  struct Case {
    const char* what;
    std::function<void()> enter;
    int downs;
    uint8_t key;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"main menu, OPTIONS", [] { SetActiveScene(MainMenuScene); }, 3, kReturn,
       [] { return ActiveScene == OptionsScene; }},
      {"difficulty, NORMAL", [] { SetActiveScene(DifficultyScene); }, 2, kSpace,
       [] { return ActiveScene == PlayScene && Difficulty == 2 && GetReady; }},
      // Page 1 has no -PREV PAGE: the first Down takes -BACK TO MENU, the next NEXT PAGE-.
      {"tutorial, NEXT PAGE-",
       [] {
         TutorialPage = 1;
         SetActiveScene(TutorialScene);
       },
       2, kReturn, [] { return TutorialPage == 2; }},
      // The tab shown (EASY) is no item: the first Down takes NORMAL.
      {"high scores, NORMAL tab", [] { SetActiveScene(HighScoreScene); }, 1, kSpace,
       [] { return ShownDifficulty == 1; }},
      {"options, AUTOCHANGE", [] { SetActiveScene(OptionsScene); }, 1, kReturn,
       [] { return !AutoContinue; }},
      {"credits, -BACK", [] { SetActiveScene(CreditsScene); }, 1, kReturn,
       [] { return ActiveScene == MainMenuScene; }},
  };
  AutoContinue = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetActiveScene(MainMenuScene);  // so a back item has somewhere to go
    game->Frames(1);
    c.enter();
    game->Frames(1);
    for (int i = 0; i < c.downs; ++i) Down();
    ASSERT_FALSE(c.done());
    Mark();
    game->Type(c.key);
    game->Frames(1);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(Since().le, 1u);
    EXPECT_EQ(LastChar, 0);
  }
}

// A screen the keys open starts on its first item, so that a Return at once does what that
// item does; Escape's way back counts as such an opening. One the mouse opens starts as it was.
TEST_F(MenuKeys, AScreenTheKeysOpenStartsOnItsFirstItem) {
  struct Case {
    const char* what;  // the main menu's item, and what the screen's first item does
    int downs;         // to it on the main menu
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"NEW GAME: EASY", 1, [] { return ActiveScene == PlayScene && Difficulty == 1; }},
      // The tab shown is no item: the first one is NORMAL.
      {"HIGH SCORES: the NORMAL tab", 2, [] { return ShownDifficulty == 1; }},
      {"OPTIONS: AUTOCHANGE", 3, [] { return !AutoContinue; }},
      // Page 1 has no -PREV PAGE.
      {"TUTORIAL: -BACK TO MENU", 4, [] { return ActiveScene == MainMenuScene; }},
      {"CREDITS: -BACK", 5, [] { return ActiveScene == MainMenuScene; }},
  };
  AutoContinue = true;
  ShownDifficulty = 0;
  float restY = -45;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetActiveScene(MainMenuScene);
    Hover(-45, restY += 0.5f);  // the mouse takes the highlight: nothing is highlighted
    for (int i = 0; i < c.downs; ++i) Down();
    game->Type(kReturn);
    game->Frames(1);
    ASSERT_FALSE(c.done());
    Mark();
    game->Type(kReturn);
    game->Frames(1);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(Since().le, 1u);
  }

  SetActiveScene(CreditsScene);
  game->Frames(1);
  game->Type(kEscape);
  game->Frames(1);
  ASSERT_EQ(ActiveScene, MainMenuScene);
  game->Type(kReturn);  // NEW GAME
  game->Frames(1);
  EXPECT_EQ(ActiveScene, DifficultyScene);

  SetActiveScene(MainMenuScene);
  game->Click(kMenuX, kOptionsY);  // by the mouse, which then rests where OPTIONS has no item
  ASSERT_EQ(ActiveScene, OptionsScene);
  game->Frames(1);  // its first mouse pass
  AutoContinue = true;
  Mark();
  game->Type(kReturn);
  game->Frames(2);
  EXPECT_TRUE(AutoContinue) << "opened by the mouse, nothing is highlighted";
  EXPECT_EQ(ActiveScene, OptionsScene);
  EXPECT_EQ(Since().le, 0u);
}

// An item the keys highlight that a Return disables hands the highlight on to its nearest
// neighbour, so Return after Return always does something.
TEST_F(MenuKeys, AReturnAfterAReturnAlwaysDoesSomething) {
  ShownDifficulty = 0;
  SetActiveScene(HighScoreScene);
  game->Frames(1);
  Down();  // NORMAL
  const uint8_t shown[] = {1, 2};
  for (uint8_t tab : shown) {
    game->Type(kReturn);
    game->Frames(1);
    EXPECT_EQ(ShownDifficulty, tab);
  }
  game->Type(kReturn);  // HARD is shown: -BACK has the highlight
  game->Frames(1);
  EXPECT_EQ(ActiveScene, MainMenuScene);

  TutorialPage = kTutorialPageCount - 1;
  SetActiveScene(TutorialScene);
  game->Frames(1);
  Up();  // NEXT PAGE-, the last item
  game->Type(kReturn);
  game->Frames(1);
  ASSERT_EQ(TutorialPage, kTutorialPageCount);
  game->Type(kReturn);  // no next page: -BACK TO MENU took the highlight
  game->Frames(1);
  EXPECT_EQ(ActiveScene, MainMenuScene);
  EXPECT_EQ(TutorialPage, kTutorialPageCount);
}

TEST_F(MenuKeys, ReturnWithNothingHighlightedDoesNothing) {
  SetActiveScene(DifficultyScene);
  game->Frames(1);
  Mark();
  game->Type(kReturn);
  game->Frames(2);
  EXPECT_EQ(ActiveScene, DifficultyScene);
  EXPECT_EQ(Since().le, 0u);
}

TEST_F(MenuKeys, TheExitQuestionTakesTheKeysAndKeepsYAndN) {
  const uint16_t yesBar = 5, noBar = 6;  // the question lights HIGH SCORES' and OPTIONS' bars
  game->Type(kEscape);
  game->Frames(1);
  ASSERT_TRUE(MainMenuExitQuestion());
  EXPECT_TRUE(Lit(MainMenuScene, yesBar)) << "opened by a key, the question starts on YES";
  Down();  // NO
  EXPECT_TRUE(Lit(MainMenuScene, noBar) && !Lit(MainMenuScene, yesBar));
  game->Type(kReturn);
  game->Frames(1);
  EXPECT_FALSE(MainMenuExitQuestion());
  game->Type(kEscape);
  game->Frames(1);
  game->Type('n');
  game->Frames(1);
  EXPECT_FALSE(MainMenuExitQuestion()) << "N still answers no";
  game->Type(kEscape);
  game->Frames(1);
  Up();  // from YES round the top to NO
  EXPECT_TRUE(Lit(MainMenuScene, noBar));
  Up();  // and back to YES
  game->Type(kSpace);
  game->Frames(2);
  EXPECT_TRUE(game->quitRequested());
}

TEST_F(MenuKeys, LeftAndRightMoveTheHighlightedSliderAndSwitchTheHighScoreTab) {
  SetActiveScene(OptionsScene);
  game->Frames(1);
  GENSoundsVolume = 50;
  GENMusicVolume = 50;
  Nav(PlatNavKey::Right);  // nothing highlighted: no slider moves
  EXPECT_EQ(GENSoundsVolume, 50);
  for (int i = 0; i < 3; ++i) Down();  // the sound slider
  Nav(PlatNavKey::Right);
  EXPECT_EQ(GENSoundsVolume, 55);
  Nav(PlatNavKey::Left);
  Nav(PlatNavKey::Left);
  EXPECT_EQ(GENSoundsVolume, 45);
  Down();  // the music slider
  for (int i = 0; i < 12; ++i) Nav(PlatNavKey::Right);
  EXPECT_EQ(GENMusicVolume, 100) << "clamped at the bar's end";
  game->Type(kReturn);  // a slider has no click
  game->Frames(1);
  EXPECT_EQ(ActiveScene, OptionsScene);
  EXPECT_EQ(GENSoundsVolume, 45);

  SetActiveScene(HighScoreScene);
  game->Frames(1);
  ASSERT_EQ(ShownDifficulty, 0);
  const uint8_t expected[] = {1, 2, 2, 1, 0, 0};
  const PlatNavKey keys[] = {PlatNavKey::Right, PlatNavKey::Right, PlatNavKey::Right,
                             PlatNavKey::Left,  PlatNavKey::Left,  PlatNavKey::Left};
  for (size_t i = 0; i < std::size(keys); ++i) {
    Mark();
    Nav(keys[i]);
    EXPECT_EQ(ShownDifficulty, expected[i]) << "key " << i;
    EXPECT_EQ(Since().le, ShownDifficulty != (i ? expected[i - 1] : 0) ? 1u : 0u) << "key " << i;
  }
}

TEST_F(MenuKeys, MouseAndKeysShareTheHighlightAndMovingTheMouseTakesItBack) {
  const uint16_t highScoresBar = 5, optionsBar = 6;
  Hover(kMenuX, kHighScoresY);  // HIGH SCORES, by the mouse
  EXPECT_TRUE(Lit(MainMenuScene, highScoresBar));
  game->Frames(30);
  Mark();
  Down();  // from the mouse's item to the next
  EXPECT_TRUE(Lit(MainMenuScene, optionsBar));
  EXPECT_EQ(Since().bon, 1u);
  game->Frames(30);  // the pointer rests over HIGH SCORES: the keys keep the highlight
  Mark();
  game->Type(kReturn);
  game->Frames(1);
  EXPECT_EQ(ActiveScene, OptionsScene);
  EXPECT_EQ(Since().le, 1u);
  EXPECT_EQ(Since().bon, 0u);

  SetActiveScene(MainMenuScene);
  game->Frames(30);
  Down();  // OPTIONS still had the highlight; now TUTORIAL
  game->Frames(30);
  Mark();
  Hover(kMenuX + 1, kHighScoresY);  // the mouse moves, over HIGH SCORES
  EXPECT_TRUE(Lit(MainMenuScene, highScoresBar));
  EXPECT_EQ(Since().bon, 1u);
  game->Type(kReturn);
  game->Frames(1);
  EXPECT_EQ(ActiveScene, HighScoreScene);
}

// Before the window system has told of the pointer, the cursor is the world's centre, which
// lies on TUTORIAL: a keyboard player's first Down still takes NEW GAME, and a Return opens
// nothing.
class KeysBeforeAnyPointer : public MenuKeys {
 protected:
  void SetUp() override {  // no Hover
    ResetInput();
    ScreensTest::SetUp();
  }
};

TEST_F(KeysBeforeAnyPointer, TheFirstDownTakesTheFirstItemAndReturnWaitsForIt) {
  const uint16_t newGameBar = 4, tutorialBar = 7;
  ASSERT_FALSE(PointerSeen());
  game->Type(kReturn);
  game->Frames(2);
  EXPECT_EQ(ActiveScene, MainMenuScene);
  game->PressNavKey(PlatNavKey::Down);
  game->Frames(1);
  EXPECT_TRUE(Lit(MainMenuScene, newGameBar));
  EXPECT_FALSE(Lit(MainMenuScene, tutorialBar));
  game->Type(kReturn);
  game->Frames(1);
  EXPECT_EQ(ActiveScene, DifficultyScene);
}

TEST_F(MenuKeys, KeysPressedFasterThanTheFramesAreTakenInOrder) {
  SetActiveScene(DifficultyScene);
  game->Frames(1);
  game->PressNavKey(PlatNavKey::Down);
  game->PressNavKey(PlatNavKey::Down);
  game->PressNavKey(PlatNavKey::Down);
  game->Type(kReturn);
  game->Frames(4);
  EXPECT_EQ(ActiveScene, PlayScene);
  EXPECT_EQ(Difficulty, 3);
}

// ---- The overlays ----------------------------------------------------------------------------

class OverlayKeys : public MenuKeys {
 protected:
  void Play(uint8_t difficulty = 2) {
    SetActiveScene(PlayScene);
    GameField->StartGame(difficulty);
    ASSERT_TRUE(game->FramesUntil([] { return !GetReady; }, 400));
  }
  void Pause() {
    game->Type(kEscape);
    game->Frames(2);  // the pause toggles on the pass after the key
    ASSERT_FALSE(GameRunning);
  }
  void Press(uint8_t c) {
    game->Type(c);
    game->Frames(1);
  }
};

TEST_F(OverlayKeys, PlayIgnoresTheMenuKeys) {
  Play();
  const int round = RoundNo;
  Mark();
  for (PlatNavKey k : {PlatNavKey::Down, PlatNavKey::Up, PlatNavKey::Left, PlatNavKey::Right})
    Nav(k);
  Press(kReturn);
  Press(kSpace);
  Press(kTab);
  EXPECT_TRUE(GameRunning);
  EXPECT_EQ(RoundNo, round);
  EXPECT_EQ(Since().bon + Since().le, 0u);
  EXPECT_FALSE(GameOverlays->HoverResume || GameOverlays->HoverOptions || GameOverlays->HoverRestart ||
               GameOverlays->HoverBack || GameOverlays->HoverExit);
}

TEST_F(OverlayKeys, ThePauseMenuStepsTopToBottomAndItsQuestionsAnswer) {
  Play();
  Pause();
  TPlayOverlays& f = *GameOverlays;
  const std::vector<bool TPlayOverlays::*> order = {&TPlayOverlays::HoverResume, &TPlayOverlays::HoverOptions,
                                             &TPlayOverlays::HoverRestart, &TPlayOverlays::HoverBack,
                                             &TPlayOverlays::HoverExit};
  for (size_t i = 0; i < order.size(); ++i) {
    Mark();
    if (i > 0) Down();  // opened by a key, the menu starts on its first item
    for (size_t j = 0; j < order.size(); ++j) EXPECT_EQ(f.*order[j], i == j) << i << ", " << j;
    EXPECT_EQ(Since().bon, i > 0 ? 1u : 0u);
  }
  Up();  // BACK TO MENU
  Mark();
  Press(kReturn);
  ASSERT_TRUE(f.ConfirmBackOpen);
  EXPECT_EQ(Since().le, 1u);
  EXPECT_TRUE(f.HoverYes && !f.HoverNo) << "opened by a key, the question starts on YES";
  Down();  // NO
  EXPECT_TRUE(f.HoverNo && !f.HoverYes);
  Press(kSpace);
  EXPECT_FALSE(f.ConfirmBackOpen);
  EXPECT_FALSE(GameRunning);
  EXPECT_TRUE(f.HoverBack) << "the menu's highlight is where it was";

  Up();  // RESTART
  Press(kReturn);
  EXPECT_TRUE(GameRunning);
  EXPECT_EQ(RoundNo, 1);
  EXPECT_FALSE(GetReady);

  Pause();  // opened again by a key: RESUME GAME, whatever was highlighted last time
  EXPECT_TRUE(f.HoverResume && !f.HoverRestart);
  Down();  // OPTIONS
  EXPECT_TRUE(f.HoverOptions && !f.HoverResume);
  Up();  // RESUME GAME
  Press(kReturn);
  EXPECT_TRUE(GameRunning);

  Pause();
  Up();  // from RESUME GAME round to EXIT GAME
  ASSERT_TRUE(f.HoverExit);
  Press(kReturn);
  ASSERT_TRUE(f.ConfirmExitOpen);
  ASSERT_TRUE(f.HoverYes);
  Down();  // the questions share their flags: NO, then round to YES
  ASSERT_TRUE(f.HoverNo);
  Down();
  ASSERT_TRUE(f.HoverYes);
  Press(kReturn);
  game->Frames(1);
  EXPECT_TRUE(game->quitRequested());
}

// Y and N answer both questions of the pause menu as YES and NO do, in either case.
TEST_F(OverlayKeys, YAndNAnswerThePauseMenusQuestions) {
  Play();
  Pause();
  TPlayOverlays& f = *GameOverlays;
  struct Ask {
    bool TPlayOverlays::*item;  // the menu item that asks
    bool TPlayOverlays::*open;  // its question
  };
  const Ask asks[] = {{&TPlayOverlays::HoverBack, &TPlayOverlays::ConfirmBackOpen},
                      {&TPlayOverlays::HoverExit, &TPlayOverlays::ConfirmExitOpen}};
  // Down until the item `hover` is highlighted, at most once round the menu.
  auto downTo = [&](bool TPlayOverlays::*hover) {
    for (int i = 0; i < 5 && !(f.*hover); ++i) Down();
    ASSERT_TRUE(f.*hover);
  };
  for (const Ask& a : asks)
    for (uint8_t no : {'n', 'N'}) {
      SCOPED_TRACE(static_cast<char>(no));
      downTo(a.item);
      Press(kReturn);
      ASSERT_TRUE(f.*a.open);
      Mark();
      Press(no);
      EXPECT_FALSE(f.ConfirmBackOpen || f.ConfirmExitOpen);
      EXPECT_FALSE(GameRunning);
      EXPECT_TRUE(f.*a.item) << "back on the item that asked";
      EXPECT_EQ(Since().le, 1u);
      EXPECT_EQ(LastChar, 0);
    }

  downTo(&TPlayOverlays::HoverBack);
  Press(kReturn);
  Press('y');
  EXPECT_EQ(ActiveScene, MainMenuScene);
  EXPECT_FALSE(GameRunning) << "the game stays paused";

  Play();
  Pause();
  downTo(&TPlayOverlays::HoverExit);
  Press(kReturn);
  ASSERT_TRUE(f.ConfirmExitOpen);
  Press('Y');
  game->Frames(1);
  EXPECT_TRUE(game->quitRequested());
}

// From the pause menu to the options and back by the keys: each starts on its first item.
TEST_F(OverlayKeys, OptionsFromThePauseMenuAndBackStartOnTheirFirstItems) {
  AutoContinue = true;
  Play();
  Pause();
  Down();  // OPTIONS
  Press(kReturn);
  ASSERT_EQ(ActiveScene, OptionsScene);
  game->Frames(1);
  Press(kReturn);  // AUTOCHANGE
  EXPECT_FALSE(AutoContinue);
  Up();  // -BACK, the last item
  Press(kReturn);
  ASSERT_EQ(ActiveScene, PlayScene);
  ASSERT_FALSE(GameRunning);
  game->Frames(1);
  EXPECT_TRUE(GameOverlays->HoverResume && !GameOverlays->HoverOptions);
  Press(kReturn);
  EXPECT_TRUE(GameRunning);
}

// A menu that comes up by itself while the keys hold the highlight (as keys or a pad moving the
// cursor in play leave it) starts on its first item: the pause on a lost focus and the end of a
// game without a name to enter. Under the mouse nothing is highlighted.
TEST_F(OverlayKeys, AMenuThatComesUpByItselfUnderTheKeysStartsOnItsFirstItem) {
  Play();
  TPlayOverlays& f = *GameOverlays;
  Hover(-45, -44);  // the mouse first
  PauseOnFocusLoss();
  game->Frames(2);
  ASSERT_FALSE(GameRunning);
  EXPECT_FALSE(f.HoverResume || f.HoverOptions || f.HoverRestart || f.HoverBack || f.HoverExit);
  Press(kReturn);
  EXPECT_FALSE(GameRunning) << "nothing to choose";
  Press(kEscape);
  game->Frames(1);
  ASSERT_TRUE(GameRunning);

  KeysTookHighlight();
  PauseOnFocusLoss();
  game->Frames(1);
  EXPECT_TRUE(f.HoverResume);
  Press(kReturn);
  EXPECT_TRUE(GameRunning);

  KeysTookHighlight();
  GameField->GameOver();
  game->Frames(70);
  ASSERT_TRUE(GameOverShown);
  ASSERT_FALSE(NameEntry);
  EXPECT_TRUE(f.HoverRestart && !f.HoverBack);
  Press(kReturn);
  EXPECT_TRUE(GetReady) << "PLAY AGAIN";
}

// An arrow and a Return between two frames: the arrow is taken first, and the overlays, which
// otherwise eat every character, leave the Return for the next frame.
TEST_F(OverlayKeys, AnArrowAndAReturnInOneFrameBothCount) {
  Play();
  Pause();
  game->PressNavKey(PlatNavKey::Up);  // EXIT GAME
  game->Type(kReturn);
  game->Frames(2);
  EXPECT_TRUE(GameOverlays->ConfirmExitOpen);
  EXPECT_FALSE(GameRunning);

  Press(kEscape);  // closes the question, still paused
  GameField->GameOver();
  game->Frames(70);
  ASSERT_TRUE(GameOverShown);
  ASSERT_FALSE(NameEntry);
  // The keys hold the highlight: the panel comes up on PLAY AGAIN.
  EXPECT_TRUE(GameOverlays->HoverRestart);
  game->PressNavKey(PlatNavKey::Down);  // BACK TO MENU
  game->Type(kSpace);
  game->Frames(2);
  EXPECT_EQ(ActiveScene, MainMenuScene);
  EXPECT_FALSE(GetReady) << "no new game";
}

TEST_F(OverlayKeys, TheEndOfGamePanelTakesKeysOnceTheNameIsIn) {
  HighScores[2][0] = {"Ada", 900};
  Play(2);
  Score = 700;
  GameField->GameOver();
  ASSERT_TRUE(NameEntry);
  game->Frames(70);  // faded in
  Down();            // while a name is typed the arrows spell it, not the panel's items
  EXPECT_FALSE(GameOverlays->HoverRestart);
  EXPECT_EQ(GameOverlays->TypedName, "9");
  Nav(PlatNavKey::Left);
  EXPECT_EQ(GameOverlays->TypedName, "");
  Press('Z');
  Press(kSpace);  // a space in the name, not an activation
  EXPECT_EQ(GameOverlays->TypedName, "Z ");
  Press(kReturn);
  ASSERT_FALSE(NameEntry);
  game->Frames(1);
  EXPECT_TRUE(GameOverShown) << "the Return that confirmed stays on the panel";

  EXPECT_TRUE(GameOverlays->HoverRestart) << "confirmed by a key, PLAY AGAIN is highlighted";
  Down();  // BACK TO MENU
  EXPECT_TRUE(GameOverlays->HoverBack && !GameOverlays->HoverRestart);
  Up();
  Mark();
  Press(kReturn);
  EXPECT_EQ(Since().le, 1u);
  EXPECT_TRUE(GetReady);
  EXPECT_FALSE(GameOverShown);
  EXPECT_EQ(Difficulty, 2);
}

}  // namespace
