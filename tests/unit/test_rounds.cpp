// Round flow: game start and countdown, the numbers of every round, the clock, the caption,
// a won round handing over to the next one, and the end of a game.
#include <cmath>
#include <numbers>

#include "test_field_fixture.h"

namespace {
using Rounds = FieldTest;

// The whole-field piece of a won round, as a finished wall's close-off leaves it.
void WinByPercentage(TField& f) {
  f.Balls.clear();
  f.Pieces.clear();
  FrozenPercent = 95;
  f.RevealPiece(-35, 44, 35, -44);
  f.Lines.clear();
}
}  // namespace

TEST_F(Rounds, EachRoundTakesItsNumbersFromDifficultyAndRound) {
  struct Case {
    uint8_t d, r;
    int lives, win, minBalls, maxBalls;
    float lineSpeed;
    int64_t time;
  } cases[] = {
      {1, 1, 5, 91, 4, 4, 5, 960000},  {2, 1, 4, 92, 5, 6, 4, 910000},
      {3, 1, 3, 93, 6, 8, 3, 860000},  {1, 2, 5, 91, 5, 5, 5, 950000},
      {2, 7, 4, 92, 8, 9, 4, 880000},  {3, 10, 3, 93, 11, 13, 3, 810000},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      SetUp();
      Score = 1234;
      StartSeededRound(field(), seed, c.d, c.r);
      const std::string at = "d" + std::to_string(c.d) + " r" + std::to_string(c.r);
      ASSERT_EQ(Lives, c.lives) << at;
      ASSERT_EQ(WinPercent, c.win) << at;
      ASSERT_EQ(LineSpeed, c.lineSpeed) << at;
      ASSERT_EQ(TimeLeft, c.time) << at;
      ASSERT_TRUE(GameRunning);
      ASSERT_EQ(Score, c.r == 1 ? 0 : 1234) << at;
      const auto& balls = field().Balls;
      ASSERT_GE(static_cast<int>(balls.size()), c.minBalls) << at;
      ASSERT_LE(static_cast<int>(balls.size()), c.maxBalls) << at;
      const float step = static_cast<float>(2 * std::numbers::pi / balls.size());
      ASSERT_FLOAT_EQ(field().AngleStep, step);
      for (size_t i = 0; i < balls.size(); ++i) {
        // An even star from the centre at launch speed.
        ASSERT_EQ(balls[i]->X, 0);
        ASSERT_EQ(balls[i]->Y, 0);
        ASSERT_EQ(balls[i]->Speed, 10);
        ASSERT_NEAR(balls[i]->Dir.x, std::cos(i * step), 1e-6);
        ASSERT_NEAR(balls[i]->Dir.y, std::sin(i * step), 1e-6);
        ASSERT_EQ(balls[i]->Owner, &field());
        const float base = c.r / 30.0f + 1;
        ASSERT_GE(balls[i]->CruiseSpeed, base) << at;
        ASSERT_LT(balls[i]->CruiseSpeed, base + c.d / 8.0f) << at;
      }
    }
  }
}

TEST_F(Rounds, RoundStartClearsTheFieldAndSetsTheBorders) {
  AddWall(0, 44, 0, -44);
  AddPiece(-35, 44, 0, -44);
  Start(false, 20, 0);
  field().StartRound();
  EXPECT_TRUE(field().Pieces.empty());
  EXPECT_TRUE(field().GrowingLines.empty());
  ASSERT_EQ(field().Lines.size(), 4u);
  const float borders[4][4] = {{-35, 44, 35, 44}, {-35, -44, 35, -44}, {-35, 44, -35, -44},
                               {35, 44, 35, -44}};
  for (int i = 0; i < 4; ++i) {
    const TLINE& L = *field().Lines[i];
    EXPECT_EQ(std::vector<float>({L.X1, L.Y1, L.X2, L.Y2}),
              std::vector<float>(borders[i], borders[i] + 4));
  }
}

TEST_F(Rounds, CountdownRunsFourSecondsThenStartsRoundOne) {
  Score = 700;
  RoundNo = 5;
  field().StartGame(3);
  EXPECT_TRUE(GetReady);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(RoundNo, 1);
  EXPECT_EQ(Difficulty, 3);
  // The panel shows the coming round from the countdown's first frame.
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(TimeLeft, 860000);
  field().Balls.clear();
  for (int i = 0; i < 40; ++i) {
    Score = 99;  // nothing scores while the countdown runs
    field().Update(1000);
    ASSERT_TRUE(GetReady) << i;
    ASSERT_EQ(Score, 0);
    ASSERT_TRUE(field().Balls.empty());  // balls and clock wait
  }
  EXPECT_EQ(field().ReadyTimer, 40000u);
  field().Update(1);  // the first update after 4.0 s
  EXPECT_FALSE(GetReady);
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(TimeLeft, 860000);
  EXPECT_GE(field().Balls.size(), 6u);
}

TEST_F(Rounds, ClockRunsOnlyWhilePlayRunsAndTheRoundIsNotWon) {
  TimeLeft = 50000;
  AddBall(-20, 0);
  AddBall(20, 0);
  field().Update(1000);
  EXPECT_EQ(TimeLeft, 49000);
  GameRunning = false;  // paused
  field().Update(1000);
  EXPECT_EQ(TimeLeft, 49000);
  GameRunning = true;
  WinByPercentage(field());
  field().Update(60000);  // a won round shows its picture; the clock stands
  EXPECT_EQ(TimeLeft, 49000);
  EXPECT_FALSE(GameOverShown);
}

TEST_F(Rounds, TimeRunningOutEndsTheGame) {
  // From round 192 on EASY a round starts without time and ends at its first update.
  Difficulty = 1;
  RoundNo = 192;
  field().StartRound();
  EXPECT_EQ(TimeLeft, 0);
  field().Update(166);
  EXPECT_TRUE(GameOverShown);
  EXPECT_FALSE(GameRunning);
  EXPECT_EQ(overlays().GameOverFade, 0);
  EXPECT_EQ(overlays().CaretAlpha, 1);
  EXPECT_TRUE(overlays().CaretFading);
  EXPECT_TRUE(overlays().TypedName.empty());

  SetUp();
  Difficulty = 1;
  RoundNo = 191;
  field().StartRound();
  field().Update(9999);
  EXPECT_FALSE(GameOverShown);
  field().Update(2);
  EXPECT_TRUE(GameOverShown);
}

TEST_F(Rounds, RoundNumberIsAnEightBitCounter) {
  RoundNo = 255;
  field().NextRound();
  EXPECT_EQ(RoundNo, 0);
  EXPECT_TRUE(GameRunning);
}

TEST_F(Rounds, CaptionFadesSlowlyInRoundOneAndQuicklyLater) {
  // Round 1: fully visible from the start (the field is built with alpha 1), then 3 s down.
  RoundNo = 1;
  AddBall(-20, 0);
  AddBall(20, 0);
  field().Update(100);
  EXPECT_TRUE(field().CaptionFading);
  int updates = 0;
  while (field().CaptionAlpha > 0 && updates < 1000) {
    field().Update(100);
    ++updates;
  }
  EXPECT_NEAR(updates, 303, 2);  // from 1.01, by 1/300 per update

  // Later rounds: 0.5 s up from where it is, 1 s down.
  RoundNo = 2;
  field().StartRound();
  EXPECT_FALSE(field().CaptionFading);
  updates = 0;
  while (!field().CaptionFading) {
    field().Update(100);
    ++updates;
  }
  EXPECT_NEAR(updates, 50, 1);
  updates = 0;
  while (field().CaptionAlpha > 0) {
    field().Update(100);
    ++updates;
  }
  EXPECT_NEAR(updates, 102, 2);  // from about 1.02, by 0.01 per update
}

TEST_F(Rounds, WonRoundMovesToTheNextPictureAndRound) {
  // Three pictures that do not decode: the order still advances, with no texture.
  for (bool autoContinue : {true, false}) {
    SetUp();
    PictureList = {"/nonexistent/a.jpg", "/nonexistent/b.jpg", "/nonexistent/c.jpg"};
    AutoContinue = autoContinue;
    Difficulty = 2;
    RoundNo = 3;
    PictureIndex = 2;
    Score = 5000;
    Lives = 1;
    WinByPercentage(field());

    int frames = 0;
    while (RoundNo == 3 && frames < 2000) {
      if (WaitForClick) {
        // The player's click: any button while play runs.
        MouseButtons[2] = 1;
        CursorX = 100;  // even outside the field
        field().MouseInput();
        MouseButtons[2] = 0;
      }
      field().Update(166);
      ++frames;
      ASSERT_FALSE(PictureChangePending);  // taken at once, in the same update
    }
    ASSERT_EQ(RoundNo, 4) << autoContinue;
    EXPECT_NEAR(frames, 3.0 * 10000 / 166, 3);  // 2 s in, 1 s out, next round
    EXPECT_EQ(PictureIndex, 0);  // wrapped after the last picture
    EXPECT_EQ(GamePicture, 0u);
    EXPECT_EQ(Score, 5000 + 616);  // the score carries over
    EXPECT_EQ(Lives, 4);
    EXPECT_EQ(TimeLeft, 890000);
    EXPECT_TRUE(field().Pieces.empty());
    EXPECT_EQ(field().Lines.size(), 4u);
    EXPECT_FALSE(WaitForClick);
    field().Update(166);
    EXPECT_EQ(FrozenPercent, -1);  // the new round's field holds nothing revealed
  }
}

TEST_F(Rounds, WithoutAutoContinueTheWholePictureWaits) {
  AutoContinue = false;
  RoundNo = 1;
  WinByPercentage(field());
  for (int i = 0; i < 3000; ++i) field().Update(166);
  EXPECT_EQ(RoundNo, 1);
  EXPECT_TRUE(WaitForClick);
  EXPECT_EQ(field().Pieces.size(), 1u);
}

TEST_F(Rounds, WinningByDestroyingEveryBallKeepsNoFrozenPercent) {
  AddBall(-10, 0, 1, 0, 4, 2);
  AddWall(0, 44, 0, -44);
  ASSERT_TRUE(field().CloseOff(0, 44, 0, -44));
  EXPECT_EQ(FrozenPercent, -1);
  field().Update(166);  // the destroyed ball bursts and leaves
  EXPECT_TRUE(field().Balls.empty());
  EXPECT_EQ(TargetPercent(), 100);  // the whole piece: the panel shows 100%
  for (int i = 0; i < 200; ++i) field().Update(166);
  EXPECT_EQ(RoundNo, 2);
}
