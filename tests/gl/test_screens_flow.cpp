// The loading screen and the main menu: loading steps and their pacing, the hand-over to the
// main menu, the menu's items, its exit question by mouse and by keys, and hover flags kept
// across visits to other screens.
#include <filesystem>

#include "credits_screen.h"
#include "play_screen.h"
#include "difficulty_screen.h"
#include "genFonts.h"
#include "genSounds.h"
#include "genTextures.h"
#include "tutorial_screen.h"
#include "loading_screen.h"
#include "menu_common.h"
#include "options_screen.h"
#include "test_screens_support.h"
#include "high_score_screen.h"

using namespace screens_test;

namespace {

bool LogHas(const GameDriver& game, const std::string& text) {
  return ReadFile(game.dir() + "log.txt").find(text) != std::string::npos;
}

// World (-4.5, -6.25), inside the progress bar once a step is done, below the picture.
constexpr int kBarPixelX = 291, kBarPixelY = 270;
bool BarShown(GameDriver& game) { return (game.PixelAt(kBarPixelX, kBarPixelY) >> 8) != 0; }

TEST(LoadingScreen, TheFirstListIsReadOnlyAfterTheFirstFrameIsDrawn) {
  GameDriver game;
  ASSERT_TRUE(game.started());
  EXPECT_EQ(ActiveScene, LoadingScene);
  // A long first frame: its update comes before its draw, so nothing may be read yet.
  game.Frames(1, 50000);
  EXPECT_EQ(LoadingStep, 0);
  EXPECT_FALSE(LogHas(game, "loading fonts sounds file"));
  EXPECT_FALSE(BarShown(game)) << "the bar starts with no length";

  game.Frames(1, 1);  // drawn once and well over 0.1 s: the sound list
  EXPECT_EQ(LoadingStep, 1);
  EXPECT_TRUE(LogHas(game, "loading fonts sounds file"));
  EXPECT_EQ(GetFont("xenotron"), nullptr);
  EXPECT_TRUE(BarShown(game));

  // Steps come more than 1000 ticks apart, and one per frame at most.
  game.Frames(2, 500);
  EXPECT_EQ(LoadingStep, 1);
  game.Frames(1, 1);
  EXPECT_EQ(LoadingStep, 2);
  EXPECT_NE(GetFont("xenotron"), nullptr);
  game.Frames(1, 30000);
  EXPECT_EQ(LoadingStep, 3);
  EXPECT_NE(GetTexture("bgimage"), 0u);
  EXPECT_EQ(TutorialScene, nullptr) << "the screens only after all three lists";

  for (int step = 3; step < 9; ++step) game.Frames(1, 1001);
  EXPECT_EQ(LoadingStep, 9);
  EXPECT_NE(OptionsScene, nullptr);
  EXPECT_EQ(CreditsScene, nullptr);
  EXPECT_EQ(ActiveScene, LoadingScene);
  game.Frames(1, 1001);
  EXPECT_NE(CreditsScene, nullptr);
  EXPECT_EQ(ActiveScene, MainMenuScene);
  EXPECT_EQ(LoadingStep, 9);
}

TEST(LoadingScreen, WithEveryListMissingTheMainMenuStillComesAfterAboutOneSecond) {
  TempDir dir;
  CopyGameTo(dir.path());
  for (const char* list : {"sounds.cfg", "fonts.cfg", "texs.cfg"})
    std::filesystem::remove(dir.path() + "data/" + list);
  GameDriver::Options o;
  o.programDir = dir.path();
  GameDriver game(o);
  ASSERT_TRUE(game.started());
  uint32_t ticks = 0;
  while (ActiveScene != MainMenuScene && ticks < 30000) {
    game.Frames(1, 100);
    ticks += 100;
  }
  ASSERT_EQ(ActiveScene, MainMenuScene);
  // Ten steps, each more than 1000 ticks after the one before, and a first frame.
  EXPECT_GE(ticks, 11000u);
  EXPECT_LE(ticks, 11200u);
  EXPECT_TRUE(LogHas(game, "ERROR: code = 13"));
  // Every screen still runs and draws with no texture, font or sound.
  for (TGEN2DScene* s : {MainMenuScene, DifficultyScene, HighScoreScene, OptionsScene,
                         TutorialScene, CreditsScene, PlayScene}) {
    ASSERT_NE(s, nullptr);
    SetActiveScene(s);
    game.Frames(5);
  }
}

class MainMenu : public ScreensTest {
 protected:
  TStaticImage* Bar(int i) { return SceneObject(MainMenuScene, static_cast<uint16_t>(4 + i)); }
};

TEST_F(MainMenu, EachItemLeadsToItsScreenAndEscapeComesBack) {
  struct Case {
    const char* item;
    float y;
    TGEN2DScene* const* target;
  };
  const Case cases[] = {{"NEW GAME", 15, &DifficultyScene}, {"HIGH SCORES", 10.5f, &HighScoreScene},
                        {"OPTIONS", 6, &OptionsScene},      {"TUTORIAL", 1.5f, &TutorialScene},
                        {"CREDITS", -3, &CreditsScene}};
  for (const Case& c : cases) {
    ResetSoundProbe();
    game->Click(10, c.y);
    EXPECT_EQ(ActiveScene, *c.target) << c.item;
    EXPECT_TRUE(SoundPlayedSinceProbe("le")) << c.item << ": the click sound";
    PressKey(27);
    EXPECT_EQ(ActiveScene, MainMenuScene) << c.item;
    EXPECT_EQ(LastChar, 0);
  }
}

TEST_F(MainMenu, TutorialAlwaysOpensOnItsFirstPage) {
  game->Click(10, 1.5f);
  ASSERT_EQ(ActiveScene, TutorialScene);
  game->Click(28, -29);  // NEXT PAGE-
  game->Click(28, -29);
  ASSERT_EQ(TutorialPage, 3);
  PressKey(27);
  game->Click(10, 1.5f);
  EXPECT_EQ(ActiveScene, TutorialScene);
  EXPECT_EQ(TutorialPage, 1);
}

TEST_F(MainMenu, APressOnOneItemReleasedOnAnotherActivatesTheSecondAndAGapNothing) {
  PressAndRelease(10, 15, 10, 6);  // NEW GAME -> OPTIONS
  EXPECT_EQ(ActiveScene, OptionsScene);
  PressKey(27);
  PressAndRelease(10, 15, 10, 13.3f);  // between NEW GAME and HIGH SCORES
  EXPECT_EQ(ActiveScene, MainMenuScene);
  PressAndRelease(10, 15, 36, 15);  // beyond the items' right edge
  EXPECT_EQ(ActiveScene, MainMenuScene);
}

TEST_F(MainMenu, TheExitQuestionByMouse) {
  game->Click(10, -8);  // EXIT
  ASSERT_TRUE(MainMenuExitQuestion());
  for (int i : {0, 3, 4, 5}) EXPECT_FLOAT_EQ(Bar(i)->Colour.w, kBarHidden) << i;
  game->Frames(30);
  EXPECT_FLOAT_EQ(Bar(0)->Colour.w, kBarHidden) << "hidden bars do not fade back";

  // In the question (0, 6) is NO and (0, 10) YES; the normal items are not tested.
  game->Click(0, 15);
  EXPECT_EQ(ActiveScene, MainMenuScene);
  game->Click(0, 6);
  EXPECT_FALSE(MainMenuExitQuestion());
  for (int i : {0, 3, 4, 5}) EXPECT_GT(Bar(i)->Colour.w, 0.3f) << "restored to 0.4, fading";
  game->Frames(30);
  for (int i : {0, 3, 4, 5}) EXPECT_FLOAT_EQ(Bar(i)->Colour.w, 0.29f);
  EXPECT_FALSE(game->quitRequested());

  game->Click(10, -8);
  game->Click(0, 10);
  game->Frames(1);
  EXPECT_TRUE(game->quitRequested());
}

TEST_F(MainMenu, TheExitQuestionByKeys) {
  PressKey('n');
  EXPECT_EQ(LastChar, 'n') << "without the question other keys stay for someone else";
  LastChar = 0;
  PressKey('y');
  game->Frames(1);
  EXPECT_FALSE(game->quitRequested());
  LastChar = 0;

  PressKey(27);
  EXPECT_TRUE(MainMenuExitQuestion());
  PressKey(27);
  EXPECT_FALSE(MainMenuExitQuestion());
  EXPECT_FLOAT_EQ(Bar(4)->Colour.w, 0.4f - 166.0f / 5000.0f) << "back at 0.4, one update on";
  PressKey(27);
  PressKey('N');
  EXPECT_FALSE(MainMenuExitQuestion());
  EXPECT_EQ(LastChar, 0);
  EXPECT_GT(Bar(3)->Colour.w, 0.3f);

  for (uint8_t yes : {'y', 'Y'}) {
    game.reset();  // one driver at a time
    game = std::make_unique<GameDriver>();
    ASSERT_TRUE(game->FramesUntil([] { return ActiveScene == MainMenuScene; }, 200));
    PressKey(27);
    PressKey(yes);
    game->Frames(1);
    EXPECT_TRUE(game->quitRequested()) << yes;
  }
}

TEST_F(MainMenu, TheHoverFlagOutlivesAVisitElsewhere) {
  Hover(10, 6);  // OPTIONS
  game->Frames(20);
  ResetSoundProbe();
  game->Frames(10);
  EXPECT_EQ(SoundsSinceProbe(), 0) << "bon plays once, not on every pass";
  game->Press();
  game->Frames(1);
  game->Release();
  game->Frames(1);
  ASSERT_EQ(ActiveScene, OptionsScene);
  PressKey(27);  // the cursor never moved: still over OPTIONS
  ASSERT_EQ(ActiveScene, MainMenuScene);
  game->Frames(1);
  EXPECT_FLOAT_EQ(Bar(2)->Colour.w, 0.29f) << "no new hover start on return";
  Hover(10, -3);
  Hover(10, 6);
  EXPECT_GT(Bar(2)->Colour.w, 0.5f) << "lit to 0.6, then one update of fading";
}

TEST_F(MainMenu, TheEmblemTurnsAboutHalfATurnPerSecondAtSixtyFrames) {
  TRIP* emblem = SceneObject<TRIP>(MainMenuScene, 1);
  const float start = emblem->Angle;
  game->Frames(60, 167);
  EXPECT_NEAR(emblem->Angle - start, 180, 3);
}

}  // namespace
