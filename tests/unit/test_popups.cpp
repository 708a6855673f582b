// Score pop-ups and the on-field cursor.
#include "test_field_fixture.h"

namespace {
using Popup = FieldTest;
}  // namespace

TEST_F(Popup, KindsSetTextPlateAndDirection) {
  struct Case {
    int32_t value;
    uint8_t kind;
    const char* text;
    float width;
    float dirY;
    int randomDraws;
  } cases[] = {
      {45, 0, "+45", 5, 1, 1},
      {616, 1, "+616", 7, 1, 1},
      {500, 2, "-500", 7, 1, 1},
      {500, 3, "-1 LIFE", 8, -1, 2},
  };
  for (const Case& c : cases) {
    RandSeed = 99;
    TLDEtParticle p(c.value, 3, 4, c.kind);
    // Replays the generator from the same seed, wrapping modulo 2^32: one step for kinds 0 to 2,
    // two for kind 3. A draw added to or dropped from the constructor leaves RandSeed different.
    uint32_t seed = 99;
    for (int i = 0; i < c.randomDraws; ++i) seed = seed * 134775813u + 1u;
    EXPECT_EQ(RandSeed, seed) << c.text;
    EXPECT_EQ(p.Text, c.text);
    EXPECT_EQ(p.Width, c.width) << c.text;
    EXPECT_EQ(p.Height, 2);
    EXPECT_EQ(p.Direction.y, c.dirY) << c.text;
    EXPECT_LE(std::abs(p.Direction.x), 1 / 6.0f);
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Remaining, 1);
  }
}

TEST_F(Popup, LivesAboutASecondAndRisesAboutEightUnits) {
  particles().EmitScorePopup(616, 1, 0, 0);
  TLDEtParticle& p = dynamic_cast<TLDEtParticle&>(particles().At(0));
  int updates = 0;
  float y = 0;
  while (particles().Count() > 0) {
    // Copied before the update, because the last update takes the popup off the list and p must
    // not be read after that.
    y = p.Y;
    particles().Update(100);
    ++updates;
  }
  EXPECT_NEAR(updates, 117, 1);  // 1.17 s: Remaining falls below 0.1
  EXPECT_NEAR(y, 7.8f, 0.1f);
}

TEST_F(Popup, StallKillsAPopupInThatUpdate) {
  particles().EmitScorePopup(500, 3, 0, 0);
  // 12000 units are 1.2 s, just over the 1.17 s life, so one long step must end it.
  particles().Update(12000);
  EXPECT_EQ(particles().Count(), 0u);
}

TEST_F(Popup, LineHitLabelsStartTogetherAndPartWays) {
  Start(false, 10, 0).Update(3000);
  AddBall(1, 5, 0, 1);
  field().Update(166);
  std::vector<TLDEtParticle*> labels;
  // The list can hold other particle types, so the cast picks out the labels, in the order they
  // were emitted.
  for (size_t i = 0; i < particles().Count(); ++i)
    if (auto* p = dynamic_cast<TLDEtParticle*>(&particles().At(i))) labels.push_back(p);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->X, labels[1]->X);
  EXPECT_EQ(labels[0]->Y, labels[1]->Y);
  const float y = labels[0]->Y;
  particles().Update(3000);
  EXPECT_GT(labels[0]->Y, y);  // "-500" rises
  EXPECT_LT(labels[1]->Y, y);  // "-1 LIFE" sinks
}

TEST_F(Popup, SwitchedOffChangesNothingButThePopups) {
  const auto run = [&](bool show) {
    // Run again here so that both runs start from a fresh field.
    SetUp();
    ShowPopups = show;
    AddBall(-10, 0, 1, 0, 6, 1.5f);
    AddBall(20, 10);
    AddBall(20, -10);
    AddWall(0, 44, 0, -44);
    field().CloseOff(0, 44, 0, -44);
    return std::make_pair(Score, Popups().size());
  };
  const auto on = run(true), off = run(false);
  // The wall at x = 0 closes off half the field, worth 308 of the 616 for a whole one; the lone
  // ball on that side adds 45.
  EXPECT_EQ(on.first, 308 + 45);
  EXPECT_EQ(off.first, on.first);
  EXPECT_EQ(on.second, 2u);  // the piece and the ball
  EXPECT_EQ(off.second, 0u);
}

TEST_F(Popup, CursorShowsOnlyStrictlyInsideTheField) {
  struct Case {
    float x, y;
    bool visible;
  } cases[] = {
      {10, 0, true},   {-24.9f, 43.9f, true}, {-25, 0, false}, {45, 0, false},
      {10, 44, false}, {10, -44, false},      {60, 0, false},
  };
  // The visible x range is -25 to 45, the borders' -35 to 35 shifted by 10, and a point on an edge
  // counts as outside.
  for (const Case& c : cases) {
    CursorX = c.x;
    CursorY = c.y;
    field().MouseInput();
    EXPECT_EQ(field().Cursor.Visible, c.visible) << c.x << "," << c.y;
    EXPECT_EQ(SystemCursorShown, !c.visible);
    // The position follows the mouse even while hidden, as at (60, 0).
    EXPECT_EQ(field().Cursor.X, c.x);
    EXPECT_EQ(field().Cursor.Y, c.y);
  }
}
