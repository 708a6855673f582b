// The close-off rule: which sides of a new wall are revealed, which balls burst, the points,
// and when the round is won.
#include "test_field_fixture.h"

namespace {
using FieldCloseOff = FieldTest;

// A vertical wall at x = 0 made as a split line leaves it, then the close-off.
bool SplitAtZero(TField& f) {
  f.Lines.insert(f.Lines.begin(), std::make_unique<TLINE>(0, 44, 0, -44));
  return f.CloseOff(0, 44, 0, -44);
}
}  // namespace

TEST_F(FieldCloseOff, BallsOnEachSideDecideWhatIsRevealed) {
  // Left of the wall at x = 0 the balls given, right of it always two (that side stays shut).
  struct Case {
    int leftBalls;
    bool revealed;
    int burst;
  } cases[] = {{0, true, 0}, {1, true, 1}, {2, false, 0}};
  for (const Case& c : cases) {
    SetUp();
    for (int i = 0; i < c.leftBalls; ++i) AddBall(-10, -20.0f + 20 * i, 1, 0, 6, 1.5f);
    AddBall(20, 10);
    AddBall(20, -10);
    EXPECT_FALSE(SplitAtZero(field()));
    ASSERT_EQ(field().Pieces.size(), c.revealed ? 1u : 0u) << c.leftBalls;
    int burst = 0;
    for (const auto& b : field().Balls) burst += b->Dead;
    EXPECT_EQ(burst, c.burst);
    // The piece pays round(35 x 88 / 10) = 308; a 6-wide ball at speed 1.5 pays 45.
    EXPECT_EQ(Score, (c.revealed ? 308 : 0) + 45 * c.burst) << c.leftBalls;
    if (c.revealed) {
      const TFreePart& p = *field().Pieces[0];
      EXPECT_EQ(std::vector<float>({p.Left, p.Top, p.Right, p.Bottom}),
                std::vector<float>({-35, 44, 0, -44}));
    }
  }
}

TEST_F(FieldCloseOff, BothSidesCanBeRevealedAtOnce) {
  AddWall(-35, 0, 35, 0);  // a horizontal wall through the field with two balls below
  AddBall(-20, -20);
  AddBall(20, -20);
  // A vertical wall in the upper half: both of its sides are empty.
  AddWall(10, 44, 10, 0);
  EXPECT_FALSE(field().CloseOff(10, 44, 10, 0));
  ASSERT_EQ(field().Pieces.size(), 2u);
  EXPECT_EQ(field().Pieces[0]->Left, -35);
  EXPECT_EQ(field().Pieces[0]->Right, 10);
  EXPECT_EQ(field().Pieces[1]->Left, 10);
  EXPECT_EQ(field().Pieces[1]->Right, 35);
  EXPECT_EQ(field().Pieces[1]->Bottom, 0);
  // Two "+" pop-ups on the piece plates, near each piece's top-left corner.
  const auto popups = Popups();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0], std::make_pair(1, std::string("+198")));  // 45 x 44
  EXPECT_EQ(popups[1], std::make_pair(1, std::string("+110")));  // 25 x 44
  EXPECT_FLOAT_EQ(particles().At(0).X, -20);
  EXPECT_FLOAT_EQ(particles().At(0).Y, 34);
}

TEST_F(FieldCloseOff, BallCentredOnTheEdgeIsNotCounted) {
  // Three balls left of x = 0, one of them centred exactly on the left border: only two
  // count, and the side stays closed with two.
  AddBall(-10, 10);
  AddBall(-35, 0);
  AddBall(-10, -10);
  EXPECT_EQ(field().CountBallsIn(-35, 44, 0, -44), 2);
  EXPECT_EQ(field().CountBallsIn(-10, 44, 0, -44), 0);  // centre on the left edge
  EXPECT_EQ(field().CountBallsIn(-35, 10, 0, -44), 1);  // one centre on the top edge
  AddBall(20, 0);
  EXPECT_FALSE(SplitAtZero(field()));
  EXPECT_EQ(field().Pieces.size(), 1u);  // the right side: one ball, revealed
}

TEST_F(FieldCloseOff, LastBallWinsBelowTheTarget) {
  // Right of the wall two balls already destroyed (still in the list, still counted), left the
  // last live ball: the left side opens, the ball bursts, and the round is won at 50%.
  TBALL& last = AddBall(-10, 0, 1, 0, 4, 2);
  AddBall(10, 10).Dead = true;
  AddBall(10, -10).Dead = true;
  TimeLeft = 374000;  // 37.4 s
  EXPECT_TRUE(SplitAtZero(field()));
  EXPECT_TRUE(last.Dead);
  EXPECT_EQ(FrozenPercent, -1);
  ASSERT_EQ(field().Pieces.size(), 1u);
  EXPECT_TRUE(field().Pieces[0]->IsWholeField);
  EXPECT_TRUE(field().Lines.empty());
  EXPECT_EQ(field().Balls.size(), 3u);  // the burst balls leave on their next update
  // 308 for the piece, 40 for the ball, 616 for the whole field, 370 for 37 whole seconds.
  EXPECT_EQ(Score, 308 + 40 + 616 + 370);
}

TEST_F(FieldCloseOff, RevealedShareRoundsToTheTarget) {
  // A vertical wall at x; left of it empty (revealed), right of it two balls. The share is
  // (x + 35) / 70.
  struct Case {
    uint8_t difficulty;
    float x;  // 63.42 / 70 = 90.6%, 63.98 / 70 = 91.4%, 64.5 / 70 = 92.1%
    bool won;
  } cases[] = {{1, 28.42f, true}, {2, 28.98f, false}, {3, 29.5f, false}};
  for (const Case& c : cases) {
    SetUp();
    Difficulty = c.difficulty;
    WinPercent = 90 + c.difficulty;
    TimeLeft = 374000;
    AddBall(32, 10);
    AddBall(32, -10);
    AddWall(c.x, 44, c.x, -44);
    const int32_t piece = RoundEven((c.x + 35.0) * 88 / 10);
    EXPECT_EQ(field().CloseOff(c.x, 44, c.x, -44), c.won) << c.x;
    if (c.won) {
      EXPECT_EQ(FrozenPercent, 91);
      EXPECT_TRUE(field().Balls.empty());  // the live balls vanish, unpaid
      ASSERT_EQ(field().Pieces.size(), 1u);
      EXPECT_TRUE(field().Pieces[0]->IsWholeField);
      EXPECT_EQ(Score, piece + 616 + 370);
    } else {
      EXPECT_EQ(FrozenPercent, -1);
      EXPECT_EQ(field().Balls.size(), 2u);
      EXPECT_EQ(Score, piece);
    }
  }
}

TEST_F(FieldCloseOff, PointQueriesUseQuarterUnitTolerance) {
  AddPiece(-35, 44, 0, 0);
  AddWall(0, 44, 0, -44);
  struct Case {
    float x, y;
    bool inPiece, onLine;
  } cases[] = {
      {-10, 10, true, false},  {0.25f, 10, true, true},  {0.26f, 10, false, false},
      {-10, -0.25f, true, false}, {-10, -0.3f, false, false}, {0.2f, -40, false, true},
      {10, 44.2f, false, true}, {35.3f, 0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field().PointInPiece(c.x, c.y), c.inPiece) << c.x << "," << c.y;
    EXPECT_EQ(field().PointOnLine(c.x, c.y), c.onLine) << c.x << "," << c.y;
  }
}

TEST_F(FieldCloseOff, MeasurePiecesCountsOnlyDonePiecesAsShown) {
  AddPiece(-35, 44, -25, 0).Done = true;  // 440
  AddPiece(-25, 44, 35, 34);              // 600
  EXPECT_FLOAT_EQ(field().MeasurePieces(), 440);
  EXPECT_FLOAT_EQ(FilledArea, 1040);
}
