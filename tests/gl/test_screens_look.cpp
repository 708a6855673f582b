// Every screen drawn once and kept as a PNG beside the build, to compare with its layout.
#include "credits_scene.h"
#include "game_settings.h"
#include "gdiff_scene.h"
#include "genSounds.h"
#include "instr_scene.h"
#include "options_scene.h"
#include "test_screens_support.h"
#include "top10_scene.h"

using namespace screens_test;

TEST_F(ScreensTest, EveryScreenDrawsSomethingAndIsKeptAsPng) {
  struct Shot {
    const char* name;
    TGEN2DScene* scene;
  };
  const Shot shots[] = {{"mainmenu", MainMenuScene}, {"difficulty", DifficultyScene},
                        {"top10", HighScoreScene},   {"options", OptionsScene},
                        {"tutorial", TutorialScene}, {"credits", CreditsScene}};
  for (const Shot& s : shots) {
    SetActiveScene(s.scene);
    game->Frames(60);
    EXPECT_TRUE(game->Screenshot(ArtifactPath(std::string("screen_") + s.name + ".png")));
  }
  // The exit question, and options with both switches off and the sliders half way.
  SetActiveScene(MainMenuScene);
  PressKey(27);
  game->Frames(30);
  EXPECT_TRUE(game->Screenshot(ArtifactPath("screen_mainmenu_exit.png")));
  PressKey(27);
  SetActiveScene(OptionsScene);
  AutoContinue = ShowPopups = false;
  GENSoundsVolume = 50;
  GENMusicVolume = 25;
  game->Frames(2);
  EXPECT_TRUE(game->Screenshot(ArtifactPath("screen_options_changed.png")));

  SetActiveScene(TutorialScene);
  for (int page = 2; page <= kTutorialPageCount; ++page) {
    TutorialPage = page;
    game->Frames(2);
    EXPECT_TRUE(game->Screenshot(ArtifactPath("screen_tutorial" + std::to_string(page) + ".png")));
  }
}
