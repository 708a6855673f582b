#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play_overlays.h"
#include "high_scores.h"
#include "main_menu_screen.h"
#include "options_screen.h"
#include "test_field_fixture.h"

namespace {
// A field with stand-in menu and options scenes, so the overlays' scene changes can be seen.
class Overlays : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    ResetOverlays();
    ResetHighScores();
    MainMenuScene = &menu;
    OptionsScene = &options;
    ActiveScene = &game;
  }
  void TearDown() override {
    MainMenuScene = nullptr;
    OptionsScene = nullptr;
    ActiveScene = nullptr;
    FieldTest::TearDown();
  }

  // One key pass with c typed before it (0: nothing typed).
  void KeyPass(uint8_t c = 0) {
    if (c) LastChar = c;
    OverlayKeyInput(overlays(), field());
  }
  void TypeText(const std::string& s) {
    for (char c : s) KeyPass(static_cast<uint8_t>(c));
  }
  // A mouse pass at (x, y) with the left button as given. A press takes the highlight back
  // from the keys, as the window system's press does.
  void MousePass(float x, float y, bool down) {
    CursorX = x;
    CursorY = y;
    if (down) MouseButton(0, true);
    MouseButtons[0] = down;
    play().MouseInput();
  }
  // Press and release at (x, y): two passes, the second one clicks.
  void Click(float x, float y) {
    MousePass(x, y, true);
    MousePass(x, y, false);
  }
  // The end of a game that placed `score` second in the NORMAL table, the panel faded in.
  void GameOverPlaced(int32_t score = 700) {
    HighScores[2][0] = {"Ada", 900};
    HighScores[2][1] = {"Bob", 500};
    Difficulty = 2;
    Score = score;
    GameRunning = false;
    GameOverShown = true;
    BeginEntry(2, score);
    overlays().GameOverFade = 1;
  }

  TGEN2DScene menu, options, game;
};
}  // namespace

TEST_F(Overlays, PauseKeyTogglesOnThePassAfterIt) {
  for (uint8_t key : {uint8_t{27}, uint8_t{'p'}, uint8_t{'P'}, uint8_t{19}}) {
    GameRunning = true;
    KeyPass(key);
    EXPECT_TRUE(GameRunning) << int{key};
    EXPECT_TRUE(PauseKeyLatch);
    EXPECT_EQ(LastChar, 0);
    KeyPass();
    EXPECT_FALSE(GameRunning) << int{key};
    EXPECT_FALSE(PauseKeyLatch);
    KeyPass(key);
    KeyPass();
    EXPECT_TRUE(GameRunning) << int{key};
  }

  KeyPass('x');  // any other key is eaten
  KeyPass();
  EXPECT_TRUE(GameRunning);
  EXPECT_EQ(LastChar, 0);

  // A held key repeats on every pass: one toggle, on the first pass without it.
  for (int i = 0; i < 5; ++i) KeyPass(27);
  EXPECT_TRUE(GameRunning);
  KeyPass();
  EXPECT_FALSE(GameRunning);

  // During the countdown the key flips the flag unseen; the round start sets it again.
  field().StartGame(2);
  KeyPass(27);
  KeyPass();
  EXPECT_FALSE(GameRunning);
  field().Update(40001);
  EXPECT_FALSE(GetReady);
  EXPECT_TRUE(GameRunning);
}

TEST_F(Overlays, PauseKeyClosesAnOpenQuestionWithoutResuming) {
  GameRunning = false;
  for (bool TPlayOverlays::*question : {&TPlayOverlays::ConfirmBackOpen, &TPlayOverlays::ConfirmExitOpen}) {
    overlays().*question = true;
    KeyPass(27);
    KeyPass();
    EXPECT_FALSE(GameRunning);
    EXPECT_FALSE(overlays().ConfirmBackOpen);
    EXPECT_FALSE(overlays().ConfirmExitOpen);
  }
  KeyPass(27);  // on the plain menu the same key resumes
  KeyPass();
  EXPECT_TRUE(GameRunning);
}

TEST_F(Overlays, PauseMenuItemsAndQuestions) {
  GameRunning = false;
  Click(10, 7);  // RESUME GAME
  EXPECT_TRUE(GameRunning);

  GameRunning = false;
  Click(9, 2);  // OPTIONS
  EXPECT_EQ(ActiveScene, &options);
  EXPECT_EQ(options.Previous, &game);  // its back item returns to the game
  ActiveScene = &game;

  Click(4.5f, -2.5f);  // EXIT GAME, on the corner of its box
  ASSERT_TRUE(overlays().ConfirmExitOpen);
  Click(10, 7);  // the menu's items are gone while a question is open
  EXPECT_FALSE(GameRunning);
  Click(13, 2.5f);  // NO
  EXPECT_FALSE(overlays().ConfirmExitOpen);

  Click(10, -1);  // BACK TO MENU
  ASSERT_TRUE(overlays().ConfirmBackOpen);
  Click(11, 1);  // NO
  EXPECT_FALSE(overlays().ConfirmBackOpen);
  Click(10, -1);
  Click(6, 1.5f);  // YES
  EXPECT_EQ(ActiveScene, &menu);
  EXPECT_FALSE(GameRunning);  // the game stays paused
}

TEST_F(Overlays, PauseMenuClickIsTheReleaseOverAnItem) {
  GameRunning = false;
  MousePass(30, 30, true);  // pressed elsewhere, released over RESUME GAME: counts
  MousePass(10, 7, false);
  EXPECT_TRUE(GameRunning);

  GameRunning = false;
  MousePass(10, 7, true);  // pressed on it, released beside it: nothing
  MousePass(18, 7, false);
  EXPECT_FALSE(GameRunning);
  MousePass(10, 7, false);  // hovering without a press: nothing
  EXPECT_FALSE(GameRunning);
  EXPECT_TRUE(overlays().HoverResume);
  EXPECT_TRUE(SystemCursorShown);
}

TEST_F(Overlays, RestartBeginsRoundOneAtOnce) {
  RoundNo = 5;
  Score = 4321;
  LineGrowing = true;
  GameRunning = false;
  Click(9, 0.5f);  // RESTART
  EXPECT_EQ(RoundNo, 1);
  EXPECT_EQ(Score, 0);
  EXPECT_TRUE(GameRunning);
  EXPECT_FALSE(GetReady);  // no countdown
  EXPECT_FALSE(LineGrowing);
  EXPECT_FALSE(field().Balls.empty());
  EXPECT_EQ(Lives, 6 - Difficulty);
  EXPECT_EQ(TimeLeft, 1010000 - 50000 * Difficulty);
  EXPECT_TRUE(LeftWasDown);  // the release that restarted starts no line
}

TEST_F(Overlays, NewRoundDuringClickToContinueWaitsAgainForTheNextPicture) {
  // Left while the whole picture waits for the click: by RESTART from the pause menu, or by a
  // new game (its countdown starts round one).
  const std::function<void()> leave[] = {
      [&] {
        GameRunning = false;
        Click(9, 0.5f);  // RESTART
      },
      [&] {
        field().StartGame(2);
        for (int i = 0; i < 30 && GetReady; ++i) field().Update(2000);
      },
  };
  for (size_t way = 0; way < std::size(leave); ++way) {
    SetUp();
    AutoContinue = false;
    auto winRound = [&] {
      field().Balls.clear();
      field().Pieces.clear();
      FrozenPercent = 95;
      field().RevealPiece(-35, 44, 35, -44);
      field().Lines.clear();
      for (int i = 0; i < 300 && !WaitForClick; ++i) field().Update(166);
    };
    winRound();
    ASSERT_TRUE(WaitForClick) << way;
    leave[way]();
    ASSERT_TRUE(GameRunning && !GetReady) << way;
    EXPECT_FALSE(WaitForClick) << way;
    EXPECT_FALSE(ContinueClicked) << way;
    // A click in play (outside the field: no line) must not count for the next whole picture.
    Click(100, 0);
    const uint8_t round = RoundNo;
    winRound();
    for (int i = 0; i < 600; ++i) field().Update(166);
    EXPECT_EQ(RoundNo, round) << way;
    EXPECT_TRUE(WaitForClick) << way;
  }
}

TEST_F(Overlays, NameEntryRules) {
  GameOverPlaced();
  ASSERT_TRUE(NameEntry);
  ASSERT_EQ(Place, 1);

  TypeText("Al|ix");
  EXPECT_EQ(overlays().TypedName, "Alix");  // "|" is the file's separator
  TypeText(".");
  EXPECT_EQ(overlays().TypedName, "Ali");  // "." deletes like Backspace
  KeyPass(8);
  KeyPass(9);  // other control characters are not taken
  EXPECT_EQ(overlays().TypedName, "Al");
  TypeText(std::string(30, 'z'));
  EXPECT_EQ(overlays().TypedName.size(), 26u);  // the 27th character is refused
  EXPECT_EQ(LastChar, 0);

  overlays().TypedName = "";
  KeyPass(8);  // deleting from nothing is harmless
  EXPECT_EQ(overlays().TypedName, "");
  TypeText("Zed");
  KeyPass(13);
  EXPECT_FALSE(NameEntry);
  EXPECT_EQ(Place, -1);
  EXPECT_EQ(HighScores[2][1].Name, "Zed");
  EXPECT_EQ(HighScores[2][1].Points, 700);
  EXPECT_EQ(HighScores[2][2].Name, "Bob");
  EXPECT_EQ(overlays().TypedName, "");
  EXPECT_GT(particles().Count(), 100u);  // the ember line across the row
  EXPECT_EQ(LastChar, 13);               // still pending for the next pass...
  KeyPass();
  EXPECT_EQ(LastChar, 0);  // ...which eats it and stays on the panel
  EXPECT_EQ(ActiveScene, &game);
}

// A pad spells the name arcade-style with its d-pad: Up and Down step the letter before the
// caret through A-Z, 0-9 and the space, round the ends; Right adds an "A", Left takes the last
// letter away; the keyboard still types in between. A (Return) confirms.
TEST_F(Overlays, APadSpellsTheNameWithItsDPad) {
  GameOverPlaced();
  ASSERT_TRUE(NameEntry);
  struct Step {
    TNavKey nav;  // None: type `ch`
    uint8_t ch;
    const char* name;  // after the step
  };
  const Step steps[] = {
      {TNavKey::Up, 0, "A"},      // a place without a letter counts as the space
      {TNavKey::Up, 0, "B"},      {TNavKey::Down, 0, "A"},
      {TNavKey::Down, 0, " "},    // below A: the space, then the digits from 9 down
      {TNavKey::Down, 0, "9"},    {TNavKey::Up, 0, " "},
      {TNavKey::Up, 0, "A"},      {TNavKey::Right, 0, "AA"},
      {TNavKey::BackTab, 0, "AA"},  // Shift+Tab is no letter key
      {TNavKey::Left, 0, "A"},    {TNavKey::Left, 0, ""},
      {TNavKey::Left, 0, ""},     // nothing to take away: harmless
      {TNavKey::Down, 0, "9"},    {TNavKey::None, 'q', "9q"},
      {TNavKey::Up, 0, "9R"},     // a typed small letter steps on as its capital
      {TNavKey::None, '|', "9R"}, {TNavKey::None, '!', "9R!"},
      {TNavKey::Up, 0, "9RA"},    // a character off the ring counts as the space
  };
  for (const Step& s : steps) {
    if (s.nav != TNavKey::None) LastNavKey = s.nav;
    KeyPass(s.ch);
    EXPECT_EQ(overlays().TypedName, s.name) << "nav " << static_cast<int>(s.nav) << ", char "
                                              << static_cast<int>(s.ch);
    EXPECT_EQ(LastNavKey, TNavKey::None);
  }

  overlays().TypedName = std::string(25, 'N');
  LastNavKey = TNavKey::Right;
  KeyPass();
  EXPECT_EQ(overlays().TypedName, std::string(25, 'N') + "A");
  LastNavKey = TNavKey::Right;
  KeyPass();
  EXPECT_EQ(overlays().TypedName.size(), 26u) << "the 27th letter is refused";

  overlays().TypedName = "BO";
  LastNavKey = TNavKey::Right;
  KeyPass();
  LastNavKey = TNavKey::Up;
  KeyPass();
  EXPECT_EQ(overlays().TypedName, "BOB");
  KeyPass(13);  // a pad's A
  EXPECT_FALSE(NameEntry);
  EXPECT_EQ(HighScores[2][1].Name, "BOB");
  KeyPass();
  EXPECT_TRUE(overlays().HoverRestart) << "PLAY AGAIN takes the keys' highlight";
  EXPECT_FALSE(MouseHasHighlight());
  EXPECT_EQ(ActiveScene, &game);
}

TEST_F(Overlays, EscapeConfirmsAndLeavesOnTheNextPass) {
  GameOverPlaced();
  KeyPass(27);  // an empty name
  EXPECT_FALSE(NameEntry);
  EXPECT_EQ(HighScores[2][1].Name, "Unknown");
  EXPECT_EQ(ActiveScene, &game);
  KeyPass();
  EXPECT_EQ(ActiveScene, &menu);
  EXPECT_EQ(LastChar, 0);
}

TEST_F(Overlays, KeysWaitUntilThePanelHasFadedIn) {
  GameOverPlaced();
  overlays().GameOverFade = 0;
  KeyPass('Q');
  EXPECT_EQ(LastChar, 'Q');
  EXPECT_EQ(overlays().TypedName, "");
  AnimateGameOverPanel(overlays(), 9000);
  KeyPass();
  EXPECT_EQ(overlays().TypedName, "");  // 0.9 s: still fading
  AnimateGameOverPanel(overlays(), 2000);
  KeyPass();
  EXPECT_EQ(overlays().TypedName, "Q");
}

TEST_F(Overlays, EndOfGameItems) {
  GameOverPlaced();
  Click(10, 33);  // PLAY AGAIN while the name is typed: nothing
  EXPECT_TRUE(GameOverShown);
  KeyPass(13);
  KeyPass();

  overlays().GameOverFade = 0.5f;  // and nothing before the panel is up
  Click(10, 33);
  EXPECT_TRUE(GameOverShown);
  overlays().GameOverFade = 1;

  Click(1, 28.5f);  // BACK TO MENU, on the corner of its box
  EXPECT_EQ(ActiveScene, &menu);
  EXPECT_FALSE(LeftWasDown);
  EXPECT_TRUE(SystemCursorShown);

  ActiveScene = &game;
  Difficulty = 3;
  Click(17, 34);  // PLAY AGAIN
  EXPECT_FALSE(GameOverShown);
  EXPECT_TRUE(GetReady);
  EXPECT_EQ(Difficulty, 3);
  EXPECT_EQ(Score, 0);
}

TEST_F(Overlays, ItemsFlickerWhileHovered) {
  GameRunning = false;
  MousePass(10, 7, false);  // over RESUME GAME
  AnimatePauseMenu(overlays(), 2500);
  EXPECT_FLOAT_EQ(overlays().AlphaResume, 0.5f);
  AnimatePauseMenu(overlays(), 1500);  // 0.2: below 0.3, back to full
  EXPECT_FLOAT_EQ(overlays().AlphaResume, 1.0f);
  AnimatePauseMenu(overlays(), 1000);
  EXPECT_FLOAT_EQ(overlays().AlphaResume, 0.8f);
  MousePass(30, 30, false);
  AnimatePauseMenu(overlays(), 1000);
  EXPECT_FLOAT_EQ(overlays().AlphaResume, 1.0f);

  // With a question open only its YES and NO animate.
  MousePass(10, 7, false);
  overlays().ConfirmBackOpen = true;
  MousePass(6, 1, false);  // over YES
  AnimatePauseMenu(overlays(), 1000);
  EXPECT_FLOAT_EQ(overlays().AlphaYes, 0.8f);
  EXPECT_FLOAT_EQ(overlays().AlphaResume, 1.0f);
}

TEST_F(Overlays, EndOfGamePanelFadesThenBlinksTheCaret) {
  GameOverPlaced();
  overlays().GameOverFade = 0;
  overlays().CaretAlpha = 1;
  overlays().CaretFading = true;
  MousePass(10, 33, false);  // hovering PLAY AGAIN during the fade
  AnimateGameOverPanel(overlays(), 6000);
  EXPECT_FLOAT_EQ(overlays().GameOverFade, 0.6f);
  EXPECT_FLOAT_EQ(overlays().CaretAlpha, 1);  // nothing else runs while fading
  AnimateGameOverPanel(overlays(), 5000);
  EXPECT_GE(overlays().GameOverFade, 1.0f);

  AnimateGameOverPanel(overlays(), 1500);
  EXPECT_FLOAT_EQ(overlays().CaretAlpha, 0.25f);
  EXPECT_FLOAT_EQ(overlays().AlphaRestart, 0.7f);
  AnimateGameOverPanel(overlays(), 1000);  // past 0: held at 0, turning round
  EXPECT_FLOAT_EQ(overlays().CaretAlpha, 0);
  EXPECT_FALSE(overlays().CaretFading);
  AnimateGameOverPanel(overlays(), 3000);  // past 1: held at 1, turning round
  EXPECT_FLOAT_EQ(overlays().CaretAlpha, 1);
  EXPECT_TRUE(overlays().CaretFading);
}

TEST_F(Overlays, SystemCursorFollowsTheFieldEdgeOncePerCrossing) {
  SystemCursorShown = true;
  MousePass(10, 0, false);  // into the field
  EXPECT_FALSE(SystemCursorShown);
  EXPECT_TRUE(field().Cursor.Visible);
  MousePass(-30, 0, false);  // out over the panel
  EXPECT_TRUE(SystemCursorShown);
  EXPECT_FALSE(field().Cursor.Visible);
  MousePass(10, 50, false);  // still out
  EXPECT_TRUE(SystemCursorShown);

  GameRunning = false;  // the pause menu always shows the system pointer
  MousePass(10, 0, false);
  EXPECT_TRUE(SystemCursorShown);
}

TEST(OverlayText, TopTenRowFillsThirtyFiveCharactersAfterTheNumber) {
  struct Case {
    int row;
    THighScoreEntry entry;
    const char* text;
  } cases[] = {
      {0, {"EMPTY", 0}, "1. EMPTY.............................0"},
      {9, {"Zed", -500}, "10. Zed............................-500"},
      {2, {std::string(30, 'n'), 12345}, "3. nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn12345"},  // no dots left
      {4, {std::string(40, 'n'), 7}, "5. nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn7"},
  };
  std::string s = "left over";
  for (const Case& c : cases) {
    BuildTopTenRow(s, c.row, c.entry);
    EXPECT_EQ(s, c.text);
  }
}
