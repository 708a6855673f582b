// The credits screen: the logo's tiles twinkle, gather at a one-second check until all 25
// are full, then twinkle again. Its ways back: test_screens_back.cpp.
#include <algorithm>

#include "credits_screen.h"
#include "test_screens_support.h"

using namespace screens_test;

namespace {

constexpr int kTiles = 5;

class Credits : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game->Click(10, -3);
    ASSERT_EQ(ActiveScene, CreditsScene);
  }
};

TEST_F(Credits, TheLogoTwinklesThenGathersUntilCompleteThenTwinklesAgain) {
  EXPECT_FALSE(CreditsAssembling());
  float lowest = 1, highest = 0;
  for (int i = 0; i < kTiles; ++i)
    for (int j = 0; j < kTiles; ++j) {
      lowest = std::min(lowest, CreditsTile(i, j).alpha);
      highest = std::max(highest, CreditsTile(i, j).alpha);
    }
  EXPECT_GT(highest - lowest, 0.3f) << "tiles start at random brightness";

  // The slowest tile needs over six seconds to fall and rise again, so two rounds of gathering
  // can take half a minute.
  constexpr uint32_t dt = 500;
  uint32_t ticks = 166;  // the entering frame
  uint32_t gatherAt = 0;
  int twinkleAgain = 0;
  TCreditsTile before[kTiles][kTiles];
  bool wasGathering = CreditsAssembling();
  for (int frame = 0; frame < 800 && twinkleAgain < 2; ++frame) {
    for (int i = 0; i < kTiles; ++i)
      for (int j = 0; j < kTiles; ++j) before[i][j] = CreditsTile(i, j);
    game->Frames(1, dt);
    ticks += dt;
    const bool gathering = CreditsAssembling();
    for (int i = 0; i < kTiles; ++i)
      for (int j = 0; j < kTiles; ++j) {
        const TCreditsTile t = CreditsTile(i, j), b = before[i][j];
        ASSERT_GE(t.alpha, 0.0f);
        ASSERT_LE(t.alpha, 1.0f);
        if (t.alpha == 0) {
          ASSERT_FALSE(t.falling) << "a tile at 0 always turns to rising";
        }
        if (wasGathering && b.alpha == 1 && !b.falling) {
          ASSERT_EQ(t.alpha, 1.0f) << "while gathering a full tile stays full";
        }
        if (wasGathering && b.falling && b.alpha > 0) {
          ASSERT_LT(t.alpha, b.alpha) << "while gathering a falling tile first falls to 0";
        }
        if (wasGathering && !gathering) {
          ASSERT_EQ(t.alpha, 1.0f) << "twinkles again only when complete";
        }
      }
    if (!wasGathering && gathering && gatherAt == 0) gatherAt = ticks;
    if (wasGathering && !gathering) ++twinkleAgain;
    wasGathering = gathering;
  }
  EXPECT_GE(gatherAt, 10000u) << "the first check comes after a second";
  EXPECT_LE(gatherAt, 10000u + 2 * dt);
  EXPECT_EQ(twinkleAgain, 2) << "gathering and twinkling go on in turns";
}

}  // namespace
