// The ways back, the same on every screen that has one: its back item returns to the screen it
// was entered from (the main menu when entered from there), Escape to the main menu whichever
// screen that was.
#include <ostream>
#include <string>

#include "credits_screen.h"
#include "difficulty_screen.h"
#include "game_screens.h"
#include "high_score_screen.h"
#include "options_screen.h"
#include "test_screens_support.h"
#include "tutorial_screen.h"

using namespace screens_test;

namespace {

struct BackCase {
  const char* name;
  TGEN2DScene* const* screen;  // the screen's scene (made at start-up, so read when run)
  float enterX, enterY;        // its item on the main menu
  float backX, backY;          // its back item
  TGEN2DScene* const* other;   // another screen it is entered from
};

const BackCase kBackCases[] = {
    {"Difficulty", &DifficultyScene, 10, 15, 10, -3, &HighScoreScene},
    {"HighScores", &HighScoreScene, 10, 10.5f, 10, kBackY, &OptionsScene},
    {"Options", &OptionsScene, 10, 6, 10, kBackY, &CreditsScene},
    {"Tutorial", &TutorialScene, 10, 1.5f, 0, -29, &CreditsScene},
    {"Credits", &CreditsScene, 10, -3, 10, kBackY, &HighScoreScene},
};

// gtest lists a case by its screen.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class ScreenBack : public ScreensTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ScreenBack, BackReturnsToThePreviousScreenAndEscapeToTheMainMenu) {
  const BackCase& c = GetParam();
  game->Click(c.enterX, c.enterY);
  ASSERT_EQ(ActiveScene, *c.screen);
  game->Click(c.backX, c.backY);
  EXPECT_EQ(ActiveScene, MainMenuScene);

  SetActiveScene(*c.other);
  SetActiveScene(*c.screen);
  game->Click(c.backX, c.backY);
  EXPECT_EQ(ActiveScene, *c.other);

  SetActiveScene(*c.screen);
  PressKey(27);
  EXPECT_EQ(ActiveScene, MainMenuScene) << "whichever screen it was entered from";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenBack, ::testing::ValuesIn(kBackCases),
                         [](const ::testing::TestParamInfo<BackCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
