// Split lines: where they stop, how fast they grow, when they become walls, how balls break
// them, and how clicks start them.
#include <cmath>

#include "test_field_fixture.h"

namespace {
using SplitLine = FieldTest;

struct Rect {
  float l, t, r, b;
};

int DustCount(TParticleSystem& ps) {
  int n = 0;
  for (size_t i = 0; i < ps.Count(); ++i) n += dynamic_cast<TDEtParticle*>(&ps.At(i)) != nullptr;
  return n;
}
}  // namespace

TEST_F(SplitLine, StopsAreTheNearestWallsNotFacingARevealedSide) {
  // Field coordinates throughout; the click goes in at field x + 10.
  const Rect walls[] = {
      {-35, 20, 35, 20},   // H1: full width
      {-35, -10, 10, -10}, // H2: left part only
      {0, 20, 0, -10},     // V1
      {20, 20, 20, -10},   // V2
  };
  struct Case {
    const char* what;
    bool horizontal;
    float x, y;
    std::vector<Rect> pieces;
    float stopA, stopB;
  } cases[] = {
      {"vertical between H1 and H2", false, -5, 0, {}, 20, -10},
      {"vertical where H2 does not reach", false, 25, 0, {}, 20, -44},
      {"vertical at the very end of H2", false, 10.0f, 0, {}, 20, -44},
      {"horizontal between V1 and V2", true, 5, 0, {}, 0, 20},
      {"horizontal above V2", true, 5, 30, {}, -35, 35},
      {"H1 skipped: revealed below it", false, -5, 0, {{-35, 20, 35, 15}}, 44, -10},
      {"0.4 above H2, below it free: H2 is the top stop", false, -5, -9.6f, {}, -10, -44},
      {"0.4 above H2, below it revealed: ordinary", false, -5, -9.6f, {{-35, -10, 10, -20}},
       20, -10},
      {"0.4 below H1: ordinary", false, -5, 19.6f, {}, 20, -10},
      {"0.4 left of V2, right of it free: V2 is the left stop", true, 19.6f, 0, {}, 20, 35},
      // Near a border the tolerance finds no region beyond it: ordinary lines, never ones of
      // zero length lying on the border.
      {"0.4 below the top border", false, -5, 43.6f, {}, 44, 20},
      {"0.4 above the bottom border", false, 25, -43.6f, {}, 20, -44},
      {"0.4 right of the left border", true, -34.6f, 30, {}, -35, 35},
      {"0.4 left of the right border", true, 34.6f, 0, {}, 20, 35},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const Rect& w : walls) AddWall(w.l, w.t, w.r, w.b);
    for (const Rect& p : c.pieces) AddPiece(p.l, p.t, p.r, p.b);
    const TDET& line = Start(c.horizontal, c.x + 10, c.y);
    EXPECT_FLOAT_EQ(line.StopA, c.stopA) << c.what;
    EXPECT_FLOAT_EQ(line.StopB, c.stopB) << c.what;
  }
}

TEST_F(SplitLine, ClickJustAboveAWallSplitsTheRegionBelowIt) {
  AddWall(-35, -10, 35, -10);
  for (float x : {-20.0f, 20.0f}) {  // two balls on each side of the new wall: no reveal
    AddBall(x, -20);
    AddBall(x, -35);
  }
  TDET& line = Start(false, 10, -9.6f);
  line.Update(100);
  EXPECT_TRUE(line.UpRightDone);  // the upper half ends at once, reaching backwards
  EXPECT_NEAR(line.ExtUp, -0.4f, 1e-5);
  line.Update(20000);
  ASSERT_TRUE(line.DownLeftDone);
  line.Update(100);
  const TLINE& wall = *field().Lines.front();
  EXPECT_EQ(std::vector<float>({wall.X1, wall.Y1, wall.X2, wall.Y2}),
            std::vector<float>({0, -10, 0, -44}));
}

TEST_F(SplitLine, HalvesGrowTenTimesLineSpeedPerSecond) {
  for (uint8_t d = 1; d <= 3; ++d) {
    SetUp();
    LineSpeed = 6.0f - d;
    TDET& v = Start(false, 10, 0);
    v.Update(1000);  // 0.1 s
    EXPECT_EQ(DustCount(particles()), 2);  // one at each tip
    EXPECT_FLOAT_EQ(v.ExtUp, 10 * LineSpeed * 0.1f) << int(d);
    EXPECT_FLOAT_EQ(v.ExtDown, v.ExtUp);
    field().GrowingLines.clear();
    LineGrowing = false;
    TDET& h = Start(true, 10, 0);
    h.Update(1000);
    EXPECT_FLOAT_EQ(h.ExtRight, 10 * LineSpeed * 0.1f * 0.75f) << int(d);
    EXPECT_FLOAT_EQ(h.ExtLeft, h.ExtRight);
  }
}

TEST_F(SplitLine, WallIsMadeOnTheUpdateAfterBothHalvesStop) {
  AddBall(-20, 30);
  AddBall(-20, -30);
  AddBall(20, 30);
  AddBall(20, -30);
  TDET& line = Start(false, 10, 5);
  line.Update(20000);  // far enough for both halves
  EXPECT_TRUE(line.UpRightDone && line.DownLeftDone);
  EXPECT_FLOAT_EQ(line.ExtUp, 39);
  EXPECT_FLOAT_EQ(line.ExtDown, 49);
  EXPECT_EQ(field().Lines.size(), 4u);
  EXPECT_TRUE(LineGrowing);

  line.Update(166);
  EXPECT_EQ(line.State, kDead);
  EXPECT_FALSE(LineGrowing);
  ASSERT_EQ(field().Lines.size(), 5u);
  const TLINE& wall = *field().Lines.front();
  EXPECT_EQ(std::vector<float>({wall.X1, wall.Y1, wall.X2, wall.Y2}),
            std::vector<float>({0, 44, 0, -44}));
  EXPECT_TRUE(field().Pieces.empty());  // two balls on each side: nothing closed off
}

TEST_F(SplitLine, BallTouchingTheStoppedLineStillBreaksIt) {
  TDET& line = Start(false, 10, 0);
  line.Update(20000);
  ASSERT_TRUE(line.UpRightDone && line.DownLeftDone);
  AddBall(1, 30, 0, 1);  // touches the finished-looking line at field x 0
  field().Update(166);
  EXPECT_TRUE(field().GrowingLines.empty());
  EXPECT_EQ(field().Lines.size(), 4u);  // no wall was made
  EXPECT_EQ(Lives, 3);
}

TEST_F(SplitLine, SeveralBallsTouchingInOneFrameCostOneLife) {
  Start(false, 10, 0).Update(3000);  // 12 units each way
  AddBall(1, 5, 0, 1);
  AddBall(-1, -5, 0, -1);
  AddBall(0.5f, 0, 1, 0);
  field().Update(166);  // the balls break it; it breaks up in the same frame's line pass
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(Score, -500);
  EXPECT_TRUE(field().GrowingLines.empty());
  EXPECT_FALSE(LineGrowing);
  EXPECT_GT(DustCount(particles()), 4);
  const auto popups = Popups();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0], std::make_pair(2, std::string("-500")));
  EXPECT_EQ(popups[1], std::make_pair(3, std::string("-1 LIFE")));
  field().Update(166);
  EXPECT_EQ(Lives, 3);
}

TEST_F(SplitLine, LosingTheLastLifeEndsTheGameAtOnce) {
  Lives = 1;
  Start(false, 10, 0).Update(3000);
  AddBall(1, 5, 0, 1);
  const int64_t time = TimeLeft - 166;
  field().Update(166);
  EXPECT_EQ(Lives, 0);
  EXPECT_TRUE(GameOverShown);
  EXPECT_FALSE(GameRunning);
  EXPECT_FALSE(LineGrowing);
  field().Update(166);
  EXPECT_EQ(TimeLeft, time);  // the clock stopped with the game
}

TEST_F(SplitLine, WinningLineEmitsNoTipDust) {
  TDET& line = Start(false, 10, 0);  // no balls: the close-off wins
  line.Update(20000);
  const int dust = DustCount(particles());
  line.Update(166);
  EXPECT_EQ(field().Pieces.size(), 1u);
  EXPECT_TRUE(field().Pieces[0]->IsWholeField);
  EXPECT_EQ(DustCount(particles()), dust);
}

TEST_F(SplitLine, MouseStartsLinesOnFreeSpotsOnly) {
  AddBall(-20, 30);
  AddBall(-20, -30);
  AddPiece(20, 44, 35, 30);  // field coordinates; world x 30..45
  const auto frame = [&](float x, float y, bool left, bool right) {
    CursorX = x;
    CursorY = y;
    MouseButtons[0] = left;
    MouseButtons[1] = right;
    field().MouseInput();
  };
  frame(40, 40, true, false);  // inside the piece: nothing, and the press is not latched
  EXPECT_TRUE(field().GrowingLines.empty());
  EXPECT_FALSE(LeftWasDown);
  frame(10.1f, 0, true, false);  // a free spot
  ASSERT_EQ(field().GrowingLines.size(), 1u);
  EXPECT_FALSE(field().GrowingLines[0]->Horizontal);
  frame(20, 0, true, true);  // a second press while one grows: no second line
  EXPECT_EQ(field().GrowingLines.size(), 1u);
  EXPECT_TRUE(RightWasDown);

  // The first line ends; the buttons are still held, so nothing new starts.
  field().GrowingLines.clear();
  LineGrowing = false;
  frame(20, 0, true, true);
  EXPECT_TRUE(field().GrowingLines.empty());
  frame(20, 0, false, false);
  frame(20, 0, false, true);
  ASSERT_EQ(field().GrowingLines.size(), 1u);
  EXPECT_TRUE(field().GrowingLines[0]->Horizontal);

  // Within 0.25 of a wall counts as on it; outside the field nothing happens either.
  field().GrowingLines.clear();
  LineGrowing = false;
  frame(10, 43.8f, true, false);
  frame(45, 0, true, false);
  EXPECT_TRUE(field().GrowingLines.empty());
  EXPECT_FALSE(field().Cursor.Visible);
  frame(10, 20, true, false);
  EXPECT_TRUE(field().Cursor.Visible);
  EXPECT_EQ(field().GrowingLines.size(), 1u);
}
