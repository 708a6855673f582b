// scratch
#include "game_screens.h"
#include "options_screen.h"
#include "test_screens_support.h"

using namespace screens_test;

TEST_F(ScreensTest, ScratchLook) {
  Hover(10, kHighScoresY);
  game->Frames(2);
  game->Screenshot(ArtifactPath("scratch_mouse_hs.png"));
  SetActiveScene(OptionsScene);
  Hover(5, 13);
  game->Frames(2);
  game->Screenshot(ArtifactPath("scratch_mouse_opt.png"));
}
