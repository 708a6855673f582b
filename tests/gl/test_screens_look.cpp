// Every screen drawn once and kept as a PNG beside the build, to compare with its layout;
// each picture must show its screen as a player recognises it (game_screens.h).
#include "credits_screen.h"
#include "game_screens.h"
#include "game_options.h"
#include "difficulty_screen.h"
#include "genSounds.h"
#include "tutorial_screen.h"
#include "options_screen.h"
#include "screen_shot.h"
#include "test_screens_support.h"
#include "high_score_screen.h"

using namespace screens_test;

namespace {
// Writes the frame to name.png and checks it is the screen `look` describes.
void KeepAndCheck(GameDriver& game, const std::string& name, const TLook& look) {
  const std::string path = ArtifactPath("screen_" + name + ".png");
  ASSERT_TRUE(game.Screenshot(path)) << name;
  TShot shot;
  ASSERT_TRUE(shot.Load(path)) << name;
  EXPECT_TRUE(Matches(shot, look)) << name << ": " << Describe(shot, look);
}
}  // namespace

TEST_F(ScreensTest, EveryScreenDrawsSomethingAndIsKeptAsPng) {
  struct Shot {
    const char* name;
    TGEN2DScene* scene;
    const TLook& look;
  };
  const Shot shots[] = {{"mainmenu", MainMenuScene, kMainMenu},
                        {"difficulty", DifficultyScene, kDifficulty},
                        {"top10", HighScoreScene, kHighScoresEasy},
                        {"options", OptionsScene, kOptions},
                        {"tutorial", TutorialScene, kTutorialPages[0]},
                        {"credits", CreditsScene, kCredits}};
  game->MoveMousePixel(600, 420);  // away from every item, so no flicker hides a line
  for (const Shot& s : shots) {
    SetActiveScene(s.scene);
    game->Frames(60);
    KeepAndCheck(*game, s.name, s.look);
  }
  // The exit question, and options with both switches off and the sound at 40.
  SetActiveScene(MainMenuScene);
  PressKey(27);
  game->Frames(30);
  KeepAndCheck(*game, "mainmenu_exit", kExitQuestion);
  PressKey(27);
  game->MoveMousePixel(601, 420);  // the pointer takes the highlight back from the keys
  SetActiveScene(OptionsScene);
  AutoContinue = ShowPopups = false;
  GENSoundsVolume = 40;
  GENMusicVolume = 25;
  game->Frames(2);
  KeepAndCheck(*game, "options_changed", kOptionsChanged);

  SetActiveScene(TutorialScene);
  for (int page = 2; page <= kTutorialPageCount; ++page) {
    TutorialPage = page;
    game->Frames(2);
    KeepAndCheck(*game, "tutorial" + std::to_string(page), kTutorialPages[page - 1]);
  }
}
