// The tutorial: paging within its pages (1 to kTutorialPageCount), items that exist only where there is a page to go to,
// and the page kept on the way back (the ways back themselves: test_screens_back.cpp).
#include "tutorial_screen.h"
#include "test_screens_support.h"

using namespace screens_test;

namespace {

constexpr float kNavY = -29;
constexpr float kNextX = 28, kPrevX = -32, kBackX = 0;

class Tutorial : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game->Click(10, 1.5f);
    ASSERT_EQ(ActiveScene, TutorialScene);
  }
};

TEST_F(Tutorial, PagesTurnForwardAndBackWithinTheFirstAndTheLast) {
  ASSERT_EQ(TutorialPage, 1);
  game->Click(kPrevX, kNavY);
  EXPECT_EQ(TutorialPage, 1) << "no previous page on the first";
  for (int page = 2; page <= kTutorialPageCount; ++page) {
    game->Click(kNextX, kNavY);
    EXPECT_EQ(TutorialPage, page);
  }
  game->Click(kNextX, kNavY);
  EXPECT_EQ(TutorialPage, kTutorialPageCount) << "no next page on the last";
  game->Click(kPrevX, kNavY);
  EXPECT_EQ(TutorialPage, kTutorialPageCount - 1);
}

TEST_F(Tutorial, AMissingItemPlaysNoHoverSound) {
  Hover(0, 10);
  ResetSoundProbe();
  Hover(kPrevX, kNavY);  // page 1: there is no previous page
  EXPECT_EQ(SoundsSinceProbe(), 0);
  Hover(kNextX, kNavY);
  EXPECT_EQ(SoundsSinceProbe(), 1);
}

TEST_F(Tutorial, BackToMenuKeepsThePage) {
  game->Click(kNextX, kNavY);
  game->Click(kBackX, kNavY);
  EXPECT_EQ(ActiveScene, MainMenuScene);
  EXPECT_EQ(TutorialPage, 2) << "the page is kept; the main menu resets it";
}

}  // namespace
