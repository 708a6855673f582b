// Revealed pieces: the frame and picture phases, stalls, and the whole-field piece of a won
// round with and without AutoContinue.
#include "test_field_fixture.h"

namespace {
using Pieces = FieldTest;

// Updates until pred holds; the number of updates it took, or -1.
template <class Pred>
int UpdatesUntil(TFreePart& p, uint32_t dt, Pred pred, int limit = 100000) {
  for (int n = 1; n <= limit; ++n) {
    p.Update(dt);
    if (pred()) return n;
  }
  return -1;
}

// Top-edge bursts lie at y 44 with x from -25 up to 45; the side edges' at x -25 and 45.
bool SparkAtTopEdge(TParticleSystem& ps) {
  for (size_t i = 0; i < ps.Count(); ++i) {
    const TGENBase2DSceneObject& s = ps.At(i);
    if (s.Y == 44 && -25 < s.X && s.X < 45) return true;
  }
  return false;
}
}  // namespace

TEST_F(Pieces, OnlyTheExactFieldIsTheWholeFieldPiece) {
  EXPECT_TRUE(TFreePart(-35, 44, 35, -44).IsWholeField);
  EXPECT_FALSE(TFreePart(-35, 44, 35, -43.99f).IsWholeField);
  EXPECT_FALSE(TFreePart(-34, 44, 35, -44).IsWholeField);
}

TEST_F(Pieces, OrdinaryPieceFlashesItsFrameThenFadesThePictureIn) {
  TFreePart& p = AddPiece(-35, 44, 0, 0);
  // 10 ms updates: frame up about 0.3 s, down about 0.4 s, picture up about 0.9 s.
  EXPECT_NEAR(UpdatesUntil(p, 100, [&] { return p.BorderFadingOut; }), 30, 1);
  EXPECT_NEAR(UpdatesUntil(p, 100, [&] { return p.PictureAlpha > 0; }), 40, 1);
  EXPECT_NEAR(UpdatesUntil(p, 100, [&] { return p.PictureAlpha >= 1; }), 90, 1);
  EXPECT_FALSE(p.Done);
  p.Update(100);
  EXPECT_TRUE(p.Done);
  const float alpha = p.PictureAlpha;
  p.Update(100000);
  EXPECT_EQ(p.PictureAlpha, alpha);  // stays as it is
}

TEST_F(Pieces, StallAdvancesAtMostOnePhasePerUpdate) {
  TFreePart& p = AddPiece(0, 10, 10, 0);
  const auto phase = [&] {
    if (p.Done) return 3;
    if (p.PictureAlpha > 0) return 2;
    return p.BorderFadingOut ? 1 : 0;
  };
  int last = 0, updates = 0;
  while (phase() < 3) {
    p.Update(100000);  // 10 s
    ASSERT_LE(phase() - last, 1);
    ASSERT_GE(phase(), last);
    last = phase();
    ASSERT_LT(++updates, 10);
  }
  EXPECT_GE(updates, 4);
}

TEST_F(Pieces, WholeFieldWithAutoContinueFadesInAndStraightOut) {
  AutoContinue = true;
  TFreePart& p = AddPiece(-35, 44, 35, -44);
  EXPECT_EQ(UpdatesUntil(p, 100, [&] { return p.PictureShown; }), 201);  // 2 s
  EXPECT_FALSE(WaitForClick);
  EXPECT_EQ(p.PictureAlpha, 1);
  EXPECT_EQ(UpdatesUntil(p, 100, [&] { return p.Done; }), 99);  // 1 s down to 0.02
  EXPECT_TRUE(PictureChangePending);
  EXPECT_FALSE(WaitForClick);
  EXPECT_GT(particles().Count(), 1000u);  // sparks all along the border, every update
}

TEST_F(Pieces, WholeFieldWithoutAutoContinueWaitsForTheClick) {
  AutoContinue = false;
  TFreePart& p = AddPiece(-35, 44, 35, -44);
  ASSERT_GT(UpdatesUntil(p, 100, [&] { return p.PictureShown; }), 0);
  EXPECT_TRUE(WaitForClick);

  // Waiting: full opacity for as long as it takes, the caption's blink running 1.0 -> 0.3,
  // and no sparks on the top edge under the caption.
  float low = 1, high = 0;
  int rises = 0;
  for (int i = 0; i < 1000; ++i) {
    particles().Clear();
    const float before = field().ContinueBlink.Colour.w;
    p.Update(100);
    const float a = field().ContinueBlink.Colour.w;
    rises += a > before;
    low = std::min(low, a);
    high = std::max(high, a);
    ASSERT_FALSE(SparkAtTopEdge(particles()));
  }
  EXPECT_EQ(p.PictureAlpha, 1);
  EXPECT_FALSE(p.Done);
  EXPECT_EQ(high, 1.0f);
  EXPECT_LE(low, 0.3f);
  EXPECT_NEAR(rises, 1000 / 36, 2);  // one cycle in about 0.35 s

  // The click handler's answer: the picture fades out, then the handshake is cleared.
  WaitForClick = false;
  ContinueClicked = true;
  EXPECT_EQ(UpdatesUntil(p, 100, [&] { return p.Done; }), 99);
  EXPECT_TRUE(PictureChangePending);
  EXPECT_FALSE(ContinueClicked);
  particles().Clear();
  p.Update(100);
  EXPECT_TRUE(SparkAtTopEdge(particles()));
}
