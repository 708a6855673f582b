// The high-score screen: rows revealed one by one, the row text, the tabs with their glows and
// click rules, and how "-BACK" and Escape leave the reveal for the next visit.
#include <vector>

#include "high_scores.h"
#include "test_screens_support.h"
#include "high_score_screen.h"

using namespace screens_test;

namespace {

constexpr float kTabY = 17.75f;
// Each x lies within one tab's hit area at height kTabY; the tabs stand for ShownDifficulty 0, 1
// and 2 from left to right.
constexpr float kEasyX = -4, kNormalX = 5, kHardX = 16;

// Enters the high-score screen by its main menu item, so every test begins with the easy tab shown
// and the reveal just begun.
class HighScoreScreen : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game->Click(10, 10.5f);
    ASSERT_EQ(ActiveScene, HighScoreScene);
  }
  // HighScoreRowsShown() is the index of the last revealed row, not a count: -1 means none and 9
  // means all ten.
  void RevealAll() {
    ASSERT_TRUE(game->FramesUntil([] { return HighScoreRowsShown() == 9; }, 100));
  }
};

TEST_F(HighScoreScreen, RowsAppearOneByOneEveryFourthUpdateOf100Ticks) {
  // Entering may already have revealed row 0, so both -1 and 0 are accepted here.
  EXPECT_LE(HighScoreRowsShown(), 0);
  std::vector<int> revealFrames;
  int last = HighScoreRowsShown();
  // Ten rows at four updates each need about 40 frames; the rest of the 60 would expose a reveal
  // running past index 9.
  for (int frame = 0; frame < 60; ++frame) {
    game->Frames(1, 100);
    const int rows = HighScoreRowsShown();
    ASSERT_LE(rows - last, 1) << "at most one row per update";
    if (rows != last) revealFrames.push_back(frame);
    last = rows;
  }
  EXPECT_EQ(last, 9) << "and no further than the tenth";
  // Nine changes are enough, because going from index 0 to 9 takes nine steps when the first row
  // was already out.
  ASSERT_GE(revealFrames.size(), 9u);
  for (size_t i = 1; i < revealFrames.size(); ++i)
    EXPECT_EQ(revealFrames[i] - revealFrames[i - 1], 4) << "timer 100, 200, 300, then reveal";
}

TEST_F(HighScoreScreen, RowsPadNameAndPointsWithDotsToThirtyFivePlaces) {
  // The score tables are global, so the test puts its table back at the end. The table index is
  // one above the tab's: tab 0 shows HighScores[1].
  const THighScoreTable kept = HighScores[1];
  HighScores[1][0] = {"ANNA", 12345};
  HighScores[1][1] = {std::string(40, 'W'), -7};
  game->Frames(1);  // the screen copies the table in every update
  // The rank prefix is outside the 35 places: 4 letters + 26 dots + 5 digits = 35. A longer name
  // is kept whole.
  EXPECT_EQ(HighScoreRowText(0), "1. ANNA" + std::string(26, '.') + "12345");
  EXPECT_EQ(HighScoreRowText(1), "2. " + std::string(40, 'W') + "-7") << "no dots when full";
  EXPECT_EQ(HighScoreRowText(2), "3. EMPTY" + std::string(29, '.') + "0");
  EXPECT_EQ(HighScoreRowText(9), "10. EMPTY" + std::string(29, '.') + "0");
  HighScores[1] = kept;
}

TEST_F(HighScoreScreen, AnotherTabRestartsTheRevealAndTheGlowFollowsIn300Milliseconds) {
  game->Frames(30);
  EXPECT_FLOAT_EQ(HighScoreGlow(0), 1.0f);
  RevealAll();
  ResetSoundProbe();
  game->Click(kNormalX, kTabY);
  EXPECT_EQ(ShownDifficulty, 1);
  EXPECT_LE(HighScoreRowsShown(), 0);
  EXPECT_TRUE(SoundPlayedSinceProbe("le"));
  game->Frames(1, 2500);  // with the release frame's 166 ticks, not yet 3000
  EXPECT_GT(HighScoreGlow(0), 0.0f);
  EXPECT_LT(HighScoreGlow(1), 1.0f);
  // 166 + 2500 + 500 = 3166 ticks, past the 3000 that make up 300 ms.
  game->Frames(1, 500);
  EXPECT_FLOAT_EQ(HighScoreGlow(0), 0.0f);
  EXPECT_FLOAT_EQ(HighScoreGlow(1), 1.0f);

  const THighScoreTable kept = HighScores[2];
  HighScores[2][0] = {"NORA", 900};
  game->Frames(1);
  EXPECT_EQ(HighScoreRowText(0).substr(0, 7), "1. NORA");
  HighScores[2] = kept;
}

TEST_F(HighScoreScreen, TheCurrentTabIsNoItem) {
  RevealAll();
  // Reset only after the reveal, so sounds from entering the screen are not counted.
  ResetSoundProbe();
  game->Click(kEasyX, kTabY);
  EXPECT_EQ(ShownDifficulty, 0);
  EXPECT_EQ(HighScoreRowsShown(), 9) << "no restart";
  EXPECT_EQ(SoundsSinceProbe(), 0) << "neither bon nor le";
}

TEST_F(HighScoreScreen, ATabIsChosenByTheReleaseOverIt) {
  RevealAll();
  // Rows still at 9 show that the press alone neither switched the tab nor restarted the reveal.
  PressAndRelease(kHardX, kTabY, 0, -30);  // pressed on HARD, released off every item
  EXPECT_EQ(ShownDifficulty, 0);
  EXPECT_EQ(HighScoreRowsShown(), 9);
  PressAndRelease(0, -30, kHardX, kTabY);  // pressed anywhere, released on HARD
  EXPECT_EQ(ShownDifficulty, 2);
}

TEST_F(HighScoreScreen, BackRestartsTheNextRevealButEscapeDoesNot) {
  RevealAll();
  PressKey(27);
  ASSERT_EQ(ActiveScene, MainMenuScene);
  game->Click(10, 10.5f);
  ASSERT_EQ(ActiveScene, HighScoreScene);
  EXPECT_EQ(HighScoreRowsShown(), 9) << "after Escape every row shows at once";

  game->Click(10, -15);  // -BACK
  EXPECT_EQ(ActiveScene, MainMenuScene) << "the screen it was entered from";
  // Checked before entering again, which shows that leaving by this item does the reset, not the
  // next visit.
  EXPECT_EQ(HighScoreRowsShown(), -1);
  game->Click(10, 10.5f);
  EXPECT_LE(HighScoreRowsShown(), 0);
}

}  // namespace
