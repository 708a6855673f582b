// The difficulty screen: every level starts a game on the release over it, and its hover
// sound. Its ways back: test_screens_back.cpp.
#include "play_screen.h"
#include "game_state.h"
#include "difficulty_screen.h"
#include "test_screens_support.h"

using namespace screens_test;

namespace {

class DifficultyScreen : public ScreensTest {
 protected:
  void Enter() {
    SetActiveScene(MainMenuScene);
    game->Click(10, 15);  // NEW GAME
    ASSERT_EQ(ActiveScene, DifficultyScene);
  }
};

TEST_F(DifficultyScreen, EachLevelStartsAGameAtOnce) {
  const float itemY[] = {15, 10.5f, 6};
  for (uint8_t level = 1; level <= 3; ++level) {
    Enter();
    game->Click(10, itemY[level - 1]);
    EXPECT_EQ(ActiveScene, PlayScene) << int(level);
    EXPECT_EQ(Difficulty, level);
    EXPECT_TRUE(GetReady) << "the countdown of a new game";
  }
}

TEST_F(DifficultyScreen, TheLevelIsTheOneUnderTheRelease) {
  Enter();
  PressAndRelease(10, 15, 10, 10.5f);  // pressed on EASY, released on NORMAL
  EXPECT_EQ(ActiveScene, PlayScene);
  EXPECT_EQ(Difficulty, 2);
}

TEST_F(DifficultyScreen, HoverPlaysBonOnceOnEntering) {
  Enter();
  Hover(10, 0);
  ResetSoundProbe();
  Hover(10, 6);
  EXPECT_EQ(SoundsSinceProbe(), 1);
  ResetSoundProbe();
  game->Frames(5);
  Hover(12, 6.5f);
  EXPECT_EQ(SoundsSinceProbe(), 0);
}

}  // namespace
