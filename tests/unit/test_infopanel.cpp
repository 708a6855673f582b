#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_infopanel.h"
#include "game_state.h"

namespace {
// A panel during play; the registries are empty, so it has no textures and no font.
class InfoPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    GameRunning = true;
    Lives = 4;
    TimeLeft = 900000;
  }
  TInfoWin panel;
};

std::string Clock(int64_t ticks) {
  std::string s = "old text";
  FormatClock(s, ticks);
  return s;
}
}  // namespace

TEST_F(InfoPanel, ScoreCountsUpTwentyPerUpdateAndLandsOnTheScore) {
  Score = 1010;
  std::vector<int32_t> shown;
  for (int i = 0; i < 50; ++i) {
    panel.Update(i % 2 ? 1 : 50000);  // the step does not depend on dt
    shown.push_back(panel.DisplayedScore);
  }
  for (int i = 0; i < 49; ++i) EXPECT_EQ(shown[i], 20 * (i + 1)) << "update " << i + 1;
  EXPECT_EQ(shown[49], 1010);  // 1000 leaves it 10 away: the same update lands on 1010
  panel.Update(166);
  EXPECT_EQ(panel.DisplayedScore, 1010);
}

TEST_F(InfoPanel, ScoreCountsDownAfterAPenalty) {
  Score = 1000;
  panel.DisplayedScore = 1000;
  Score = 500;
  panel.Update(166);
  EXPECT_EQ(panel.DisplayedScore, 980);
  for (int i = 0; i < 24; ++i) panel.Update(166);
  EXPECT_EQ(panel.DisplayedScore, 500);

  Score = -70;  // negative scores count the same way
  panel.DisplayedScore = 0;
  std::vector<int32_t> shown;
  for (int i = 0; i < 4; ++i) {
    panel.Update(166);
    shown.push_back(panel.DisplayedScore);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{-20, -40, -70, -70}));
}

// The countdown shows the game about to start or go on, at once: no count from the last
// game's values, and round and clock left as they are.
TEST_F(InfoPanel, CountdownShowsTheComingGameAtOnce) {
  GetReady = true;
  RoundNo = 7;
  TimeLeft = 500000;
  Score = 300;
  FilledArea = kFieldArea / 4;
  panel.DisplayedScore = 120;
  panel.DisplayedPercent = 90;
  panel.Update(166);
  EXPECT_EQ(RoundNo, 7);
  EXPECT_EQ(TimeLeft, 500000);
  EXPECT_EQ(panel.DisplayedScore, 300);
  EXPECT_EQ(panel.DisplayedPercent, 25);
}

TEST(InfoPanelText, ClockText) {
  struct Case {
    int64_t ticks;
    const char* text;
  } cases[] = {
      {125 * 10000 + 3, "2:05"}, {600000, "1:00"}, {95000, "0:09"},  {900000, "1:30"},
      {9999, "0:00"},            {0, "0:00"},      {-45000, "0:00"}, {6000000, "10:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Clock(c.ticks), c.text) << c.ticks;
}

TEST(InfoPanelText, AppendInt) {
  std::string s = "x";
  AppendInt(s, -2147483648LL);
  AppendInt(s, 0);
  AppendInt(s, 42);
  EXPECT_EQ(s, "x-2147483648042");
}

TEST_F(InfoPanel, ClockBlinksOnlyUnderTenSeconds) {
  TimeLeft = 100000;  // exactly 10 s: steady, however long it stays there
  for (int i = 0; i < 100; ++i) panel.Update(166);
  EXPECT_FALSE(panel.TimeHidden);

  TimeLeft = 95000;  // the timer was never restarted: the first update below 10 s flips
  panel.Update(166);
  EXPECT_TRUE(panel.TimeHidden);

  // Then a flip on the first update that takes the timer past 2000 ticks: 13 x 166 = 2158.
  int updates = 0;
  while (panel.TimeHidden && updates < 100) {
    panel.Update(166);
    ++updates;
  }
  EXPECT_EQ(updates, 13);
}

TEST_F(InfoPanel, TargetPercentFollowsAreaOrFrozenValue) {
  struct Case {
    float area;
    int32_t frozen, target;
  } cases[] = {
      {5590, -1, 91},  // 90.746...
      {154, -1, 2},    // exactly 2.5: to the even neighbour
      {462, -1, 8},    // exactly 7.5
      {1000, 93, 93},  // a won round's share holds whatever the area does
      {6160, 0, 0},
  };
  for (const Case& c : cases) {
    FilledArea = c.area;
    FrozenPercent = c.frozen;
    panel.Update(166);
    EXPECT_EQ(panel.TargetPercent, c.target) << c.area << " frozen " << c.frozen;
  }
}

TEST_F(InfoPanel, ShownPercentCountsUpOneAUpdateAndResetsWithTheRound) {
  FilledArea = 6160 * 0.05f;  // 5 %
  for (int i = 1; i <= 5; ++i) {
    panel.Update(166);
    EXPECT_EQ(panel.DisplayedPercent, i);
  }
  panel.Update(166);
  EXPECT_EQ(panel.DisplayedPercent, 5);

  FilledArea = 0;  // the next round: back to 0 at once
  panel.Update(166);
  EXPECT_EQ(panel.DisplayedPercent, 0);

  panel.DisplayedPercent = 60;  // a target below the shown value never runs away
  FilledArea = 6160 * 0.3f;
  panel.Update(166);
  EXPECT_EQ(panel.DisplayedPercent, 30);
}

TEST_F(InfoPanel, LivesPulseOnlyAtTheLastLife) {
  Lives = 1;
  panel.Update(2500);
  EXPECT_FLOAT_EQ(panel.LivesAlpha, 0.5f);
  panel.Update(3000);  // below 0: the sweep turns round, no clamping
  EXPECT_FLOAT_EQ(panel.LivesAlpha, -0.1f);
  EXPECT_FALSE(panel.LivesFading);
  panel.Update(2500);
  EXPECT_FLOAT_EQ(panel.LivesAlpha, 0.4f);

  Lives = 2;
  panel.Update(166);
  EXPECT_FLOAT_EQ(panel.LivesAlpha, 1.0f);
}

TEST_F(InfoPanel, WinBandPulsesNearTheTarget) {
  WinPercent = 91;
  struct Case {
    int32_t target;
    bool pulses;
  } cases[] = {{80, false}, {81, true}, {91, true}, {95, true}, {96, false}, {0, false}};
  for (const Case& c : cases) {
    FrozenPercent = c.target;
    panel.BandAlpha = 0.2f;
    panel.Update(1000);
    EXPECT_FLOAT_EQ(panel.BandAlpha, c.pulses ? 0.1f : 0.2f) << c.target;
  }

  FrozenPercent = 91;  // the saw-tooth restarts below 0
  panel.BandAlpha = 0.05f;
  panel.Update(1000);
  EXPECT_FLOAT_EQ(panel.BandAlpha, 0.2f);

  for (bool* flag : {&GameRunning, &GameOverShown}) {  // steady while paused or over
    GameRunning = true;
    GameOverShown = false;
    *flag = !*flag;
    panel.BandAlpha = 0.2f;
    panel.Update(1000);
    EXPECT_FLOAT_EQ(panel.BandAlpha, 0.2f);
  }
}
