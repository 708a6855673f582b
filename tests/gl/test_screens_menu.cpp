// The menu conventions every screen shares: strict hit rectangles, hover start, click on
// release with the latch, sliders, text and bar fades, and the ember ring. Driven on a small
// item table with the input globals set directly; no window is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_particles.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genUtils.h"
#include "menu_common.h"

namespace {

class MenuItems : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInput();
    items.resize(2);
    items[0].hit = {-10, 10, 0, 4};
    items[0].click = [this] { clicks.push_back(0); };
    items[1].hit = {-10, 10, 5, 9};
    items[1].click = [this] { clicks.push_back(1); };
  }
  // One mouse pass with the cursor at (x, y) and the left button as given.
  bool Pass(float x, float y, bool down) {
    CursorX = x;
    CursorY = y;
    MouseButtons[0] = down ? 1 : 0;
    return MenuMouseInput(items, latch);
  }

  TMenuItems items;
  std::vector<int> clicks;
  bool latch = false;
};

TEST_F(MenuItems, AnItemIsHoveredOnlyStrictlyInsideItsRectangle) {
  struct Case {
    float x, y;
    bool hovered;
  };
  const Case cases[] = {{0, 2, true},      {-9.99f, 0.01f, true}, {-10, 2, false},
                        {10, 2, false},    {0, 0, false},         {0, 4, false},
                        {0, 4.5f, false},  {11, 2, false}};
  for (const Case& c : cases) {
    Pass(c.x, c.y, false);
    EXPECT_EQ(items[0].hover, c.hovered) << c.x << ", " << c.y;
  }
}

TEST_F(MenuItems, TheHoverStartLightsTheBarOnce) {
  TStaticImage bar(0, 0, 0, 1, 1);
  bar.Colour.w = 0.29f;
  items[0].bar = &bar;
  Pass(0, 2, false);
  EXPECT_FLOAT_EQ(bar.Colour.w, 0.6f);
  bar.Colour.w = 0.29f;  // as the bar fade leaves it
  Pass(0, 2.5f, false);
  EXPECT_FLOAT_EQ(bar.Colour.w, 0.29f) << "still hovered: no new hover start";
  Pass(0, 7, false);
  Pass(0, 2, false);
  EXPECT_FLOAT_EQ(bar.Colour.w, 0.6f) << "left and entered again";
}

TEST_F(MenuItems, AClickIsTheReleaseOverAnItemWhateverWasUnderThePress) {
  Pass(0, 7, true);  // pressed over item 1
  Pass(0, 7, true);  // held: nothing yet
  EXPECT_TRUE(clicks.empty());
  LastChar = 'q';
  EXPECT_TRUE(Pass(0, 2, false));  // released over item 0
  EXPECT_EQ(clicks, std::vector<int>{0});
  EXPECT_FALSE(latch);
  EXPECT_EQ(LastChar, 0) << "a click clears the last character";
  EXPECT_FALSE(Pass(0, 2, false)) << "one release, one click";
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuItems, AReleaseOverAGapOrADisabledItemDoesNothing) {
  items[1].enabled = [] { return false; };
  Pass(0, 2, true);
  EXPECT_FALSE(Pass(0, 4.5f, false));
  Pass(0, 7, true);
  EXPECT_FALSE(Pass(0, 7, false));
  EXPECT_FALSE(items[1].hover);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuItems, TheFirstClickEndsThePassBeforeLaterItemsAreTested) {
  items[1].hit = items[0].hit;  // overlapping, so both would take the release
  Pass(0, 2, true);
  Pass(0, 2, false);
  EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(MenuItems, ASliderFollowsWhileLatchedAndHoveredAndThePassGoesOnAfterIt) {
  std::vector<float> dragged;
  int released = 0;
  TMenuItem slider;
  slider.hit = {-10, 10, -5, -1};
  slider.drag = [&] { dragged.push_back(CursorX); };
  slider.release = [&] { ++released; };
  items.insert(items.begin(), slider);

  Pass(-2, -3, true);  // the press itself does not move the slider
  EXPECT_TRUE(dragged.empty());
  Pass(3, -3, true);
  Pass(12, -3, true);  // outside its area: no change
  Pass(5, -3, false);  // the release still sets the value, then counts
  EXPECT_EQ(dragged, (std::vector<float>{3, 5}));
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(latch);

  Pass(0, 2, true);
  Pass(0, 2, false);
  EXPECT_EQ(clicks, std::vector<int>{0}) << "items after a slider still take clicks";
}

TEST(MenuFades, SettleRisesWhenHoveredAndRestsJustUnderHalf) {
  struct Case {
    float start;
    bool hover;
    uint32_t dt;
    float expected;
  };
  const Case cases[] = {
      {0.499f, true, 1250, 0.749f}, {0.9f, true, 5000, 1.0f},   // rises, clamped at 1
      {1.0f, false, 1000, 0.8f},    {0.55f, false, 500, 0.499f},  // falls, then rests
      {0.499f, false, 5000, 0.499f},                              // stays at rest
  };
  for (const Case& c : cases) {
    TMenuItem item;
    item.alpha = c.start;
    item.hover = c.hover;
    UpdateTextFade(item, c.dt);
    EXPECT_NEAR(item.alpha, c.expected, 1e-5f) << c.start << " " << c.hover << " " << c.dt;
  }
}

TEST(MenuFades, BlinkFallsAndJumpsBackWhileHoveredAndRestsAtItsIdleValue) {
  TMenuItem item;
  item.fade = TTextFade::Blink;
  item.restAlpha = [] { return 0.7f; };
  item.hover = true;
  item.alpha = 1.0f;
  UpdateTextFade(item, 2500);
  EXPECT_NEAR(item.alpha, 0.5f, 1e-5f);
  UpdateTextFade(item, 1500);
  EXPECT_FLOAT_EQ(item.alpha, 1.0f) << "below 0.3 it starts the blink again";
  item.hover = false;
  UpdateTextFade(item, 1);
  EXPECT_FLOAT_EQ(item.alpha, 0.7f);
  item.restAlpha = nullptr;
  UpdateTextFade(item, 1);
  EXPECT_FLOAT_EQ(item.alpha, 1.0f);
}

TEST(MenuFades, BarsFallToTheirRestAndHiddenBarsStayHidden) {
  TStaticImage lit(0, 0, 0, 1, 1), resting(0, 0, 0, 1, 1), hidden(0, 0, 0, 1, 1);
  lit.Colour.w = 0.6f;
  resting.Colour.w = 0.3f;
  hidden.Colour.w = kBarHidden;
  const std::vector<TStaticImage*> bars{&lit, &resting, &hidden};
  FadeBars(bars, 1000);
  EXPECT_NEAR(lit.Colour.w, 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(resting.Colour.w, 0.29f);
  EXPECT_FLOAT_EQ(hidden.Colour.w, kBarHidden);
  FadeBars(bars, 1000);
  FadeBars(bars, 1000);
  EXPECT_FLOAT_EQ(lit.Colour.w, 0.29f);
  EXPECT_FLOAT_EQ(hidden.Colour.w, kBarHidden);
}

TEST(EmberRing, ARingOfEmbersCirclesTheEmblemRoundOnScreen) {
  const double keptAspect = AspectFactor;
  AspectFactor = 0.75;
  TGEN2DScene scene;
  TParticleSystem particles(scene);
  RandSeed = 12345;
  uint32_t timer = 101;
  UpdateEmberRing(timer, 50, &particles);
  EXPECT_EQ(timer, 50u) << "restarted, then this update's dt";
  // Steps average pi / 12, so a ring holds about two dozen embers.
  ASSERT_GE(particles.Count(), 12u);
  ASSERT_LE(particles.Count(), 60u);
  for (size_t i = 0; i < particles.Count(); ++i) {
    const TGENBase2DSceneObject& e = particles.At(i);
    EXPECT_NEAR(std::hypot((e.X + 30) / 17, e.Y * 0.75 / 17), 1.0, 1e-4);
    EXPECT_FLOAT_EQ(e.Colour.z, 1.0f);
  }
  EXPECT_FLOAT_EQ(particles.At(0).X, -13) << "the first ember sits at angle 0";

  const size_t ring = particles.Count();
  timer = 100;
  UpdateEmberRing(timer, 50, &particles);
  EXPECT_EQ(particles.Count(), ring) << "100 ticks is not yet more than 100";
  EXPECT_EQ(timer, 150u);
  UpdateEmberRing(timer, 50, &particles, TRingPace::RestAfterEmit);
  EXPECT_GT(particles.Count(), ring);
  EXPECT_EQ(timer, 0u) << "the high-score screen starts counting with the next update";
  AspectFactor = keptAspect;
}

}  // namespace
