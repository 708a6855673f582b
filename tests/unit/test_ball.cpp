// Balls: start values, bounces, the bounded push-out, speed decay, substeps after a stall.
#include <cmath>

#include "test_field_fixture.h"

namespace {
using Ball = FieldTest;
}  // namespace

TEST_F(Ball, StartValuesLieInTheirRanges) {
  Difficulty = 2;
  RoundNo = 1;
  for (int i = 0; i < 300; ++i) {
    TBALL b;
    EXPECT_FLOAT_EQ(b.Speed, 10);
    EXPECT_GE(b.CruiseSpeed, 1 + 1 / 30.0f);
    EXPECT_LT(b.CruiseSpeed, 1 + 1 / 30.0f + 0.25f);
    EXPECT_GE(b.Decel, -149);
    EXPECT_LE(b.Decel, -50);
    EXPECT_GE(b.Width, 4);
    EXPECT_LE(b.Width, 8);
    EXPECT_EQ(b.Width, std::floor(b.Width));
    EXPECT_EQ(b.Width, b.Height);
    EXPECT_TRUE(b.Spin == 1 || b.Spin == -1);
    EXPECT_NEAR(std::hypot(b.Dir.x, b.Dir.y), 1, 1e-6);
  }
}

TEST_F(Ball, BouncesOffBothOrientations) {
  AddWall(-35, 10, 35, 10);  // horizontal
  AddWall(10, 10, 10, -44);  // vertical, below it
  struct Case {
    const char* what;
    float x, y, dx, dy;
    bool flipsX, flipsY;
  } cases[] = {
      {"up into the horizontal wall", -10, 6.95f, 0, 1, false, true},
      {"right into the vertical wall", 7.7f, -10, 1, 0, true, false},
      {"left into the vertical wall", 12.3f, -10, -1, 0, true, false},
      {"down onto the horizontal wall", -10, 13.05f, 0, -1, false, true},
      {"into the corner under both", 7.7f, 6.95f, 1, 1, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    AddWall(-35, 10, 35, 10);
    AddWall(10, 10, 10, -44);
    TBALL& b = AddBall(c.x, c.y, c.dx, c.dy);
    const TVector3 before = b.Dir;
    b.Update(166);
    EXPECT_EQ(b.Dir.x, c.flipsX ? -before.x : before.x) << c.what;
    EXPECT_EQ(b.Dir.y, c.flipsY ? -before.y : before.y) << c.what;
    // Pushed out of every wall it bounced off, on the side it came from.
    if (c.flipsY) {
      EXPECT_GE(std::fabs(b.Y - 10), 3) << c.what;
      EXPECT_EQ(b.Y > 10, c.y > 10) << c.what;
      EXPECT_EQ(b.Spin, before.y) << c.what;  // spins by the component it lost
    }
    if (c.flipsX) {
      EXPECT_GE(std::fabs(b.X - 10), 2.25f) << c.what;
      EXPECT_EQ(b.X > 10, c.x > 10) << c.what;
    }
  }
}

TEST_F(Ball, PushOutEndsWhenItCannotMove) {
  // A ball moving level meets a horizontal wall across its centre: the reversed component is
  // 0, so stepping it out would never end. It is placed just outside instead.
  AddWall(-35, 2, 35, 2);
  TBALL& level = AddBall(0, 0, 1, 0);
  level.Update(166);
  EXPECT_GE(std::fabs(level.Y - 2), 3);
  EXPECT_LT(level.Y, 2);
  EXPECT_NEAR(level.Y, -1, 1e-5);

  // dt 0: the push steps are 0 as well.
  SetUp();
  AddWall(5, 44, 5, -44);
  TBALL& still = AddBall(6, 0, -1, 0);
  still.Update(0);
  EXPECT_GE(std::fabs(still.X - 5), 2.25f);
  EXPECT_GT(still.X, 5);
}

TEST_F(Ball, FirstBallOfARoundKeepsYZero) {
  Difficulty = 2;
  RoundNo = 1;
  field().StartRound();
  ASSERT_GE(field().Balls.size(), 5u);
  const TBALL* first = field().Balls[0].get();
  EXPECT_EQ(first->Dir.x, 1);
  EXPECT_EQ(first->Dir.y, 0);
  float minX = 0, maxX = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    field().Update(166);
    ASSERT_EQ(first->Y, 0) << frame;
    minX = std::min(minX, first->X);
    maxX = std::max(maxX, first->X);
  }
  EXPECT_LT(minX, -30);  // it did cross the field and bounce off both borders
  EXPECT_GT(maxX, 30);
}

TEST_F(Ball, SlowsToItsCruisingSpeed) {
  TBALL& b = AddBall(0, 0, 1, 0, 6, 1.2f);
  b.Speed = 10;
  b.Decel = -100;
  int updates = 0;
  float expected = 10;
  while (b.Speed > b.CruiseSpeed) {
    b.Update(166);
    expected += 166.0f * -100 / 200000;
    ++updates;
    ASSERT_FLOAT_EQ(b.Speed, expected) << updates;
  }
  EXPECT_EQ(updates, 107);      // 8.8 units of speed at 0.083 per update
  EXPECT_LT(b.Speed, 1.2f);     // the one frame below cruising speed
  b.Update(166);
  EXPECT_EQ(b.Speed, 1.2f);
  b.Update(5000);
  EXPECT_EQ(b.Speed, 1.2f);
}

TEST_F(Ball, NormalFramesMoveOneWholeStep) {
  TBALL& b = AddBall(0, 0, 0.6f, 0.8f, 6, 10);
  b.CruiseSpeed = 1.1f;
  b.Decel = -80;
  const float x = b.X, y = b.Y, angle = b.Angle;
  b.Update(166);
  EXPECT_EQ(b.X, x + 166.0f * 10 * b.Dir.x * 100 / 200000);
  EXPECT_EQ(b.Y, y + 166.0f * 10 * b.Dir.y * 100 / 200000);
  EXPECT_EQ(b.Speed, 10 + 166.0f * -80 / 200000);
  EXPECT_EQ(b.Angle, angle + 166.0f * b.Spin / 100);
  EXPECT_EQ(b.GlowScale, 1 - 166.0f * 10 / 50000);
}

TEST_F(Ball, StalledFrameNeitherTunnelsNorSkipsALine) {
  // 5 s at launch speed is 250 units of travel in one update.
  AddWall(0, 44, 0, -44);
  for (float size : {4.0f, 8.0f}) {
    TBALL& b = AddBall(-10, 0, 1, 0.3f, size, 10);
    b.CruiseSpeed = 10;
    b.Update(50000);
    EXPECT_LT(b.X, 0) << size;
    EXPECT_GT(b.X, -35) << size;
    EXPECT_GT(b.Y, -44) << size;
    EXPECT_LT(b.Y, 44) << size;
  }

  SetUp();
  Start(false, 20, 0).Update(30000);  // a vertical line at field x 10, 44 up and down
  TBALL& b = AddBall(-20, 0, 1, 0, 4, 5);
  b.CruiseSpeed = 5;
  field().Update(50000);
  EXPECT_EQ(Lives, 3);
}

TEST_F(Ball, DestroyedBallBurstsOnItsNextUpdate) {
  TBALL& b = AddBall(5, -7);
  b.Dead = true;
  field().Update(166);
  EXPECT_TRUE(field().Balls.empty());
  ASSERT_EQ(particles().Count(), 10u);
  EXPECT_FLOAT_EQ(particles().At(0).X, 15);  // world x
}
