// The particle system: kinds, lives, colours, motion, removal in order and the sprite batches.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_particles.h"
#include "game_options.h"
#include "genGLRender.h"
#include "genUtils.h"

namespace {
// The seed, aspect factor and popup switch are globals, so they are set again before each test;
// the fixed seed makes the random draws repeat.
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    RandSeed = 777;
    AspectFactor = 0.75;
    ShowPopups = true;
  }
  // The cast is to a reference, so an entry that is not a TParticle throws instead of giving a
  // null pointer.
  TParticle& Sprite(size_t i) { return dynamic_cast<TParticle&>(ps.At(i)); }

  // Declared before the system that is built on it, so it is constructed first and destroyed last.
  TGEN2DScene scene;
  TParticleSystem ps{scene};
};

const TVector4 kWhite{1, 1, 1, 1};
}  // namespace

TEST_F(Particles, KindsStartWithinTheirRanges) {
  struct Range {
    const char* kind;
    float lifeMin, lifeMax, speedMin, speedMax, changeMin, changeMax, wMin, wMax;
  };
  const Range ranges[] = {
      {"spark", 5, 14, 10, 59, -109, -10, 5, 5},
      {"dust", 1, 4, 10, 79, -149, -50, 2.5f, 2.5f},
      {"ember", 3, 12, 5, 34, -24, -5, 1, 3},
  };
  // Each round adds one spark, one dust and one ember in that order, which lets i % 3 below pick
  // the range. The dust's longest life, 4, is the number passed to EmitDet.
  for (int i = 0; i < 400; ++i) {
    ps.EmitSplash(1, kWhite, 0, 0);
    ps.EmitDet(4, 0, 0);
    ps.EmitFire(kWhite, 0, 0);
  }
  for (size_t i = 0; i < ps.Count(); ++i) {
    const TParticle& p = Sprite(i);
    const Range& r = ranges[i % 3];
    EXPECT_GE(p.Life, r.lifeMin) << r.kind;
    EXPECT_LE(p.Life, r.lifeMax) << r.kind;
    // The colour fades by Life / InitLife, so a new particle must start with the two equal.
    EXPECT_EQ(p.Life, p.InitLife);
    EXPECT_GE(p.Speed, r.speedMin) << r.kind;
    EXPECT_LE(p.Speed, r.speedMax) << r.kind;
    EXPECT_GE(p.SpeedChange, r.changeMin) << r.kind;
    EXPECT_LE(p.SpeedChange, r.changeMax) << r.kind;
    EXPECT_GE(p.Width, r.wMin) << r.kind;
    EXPECT_LE(p.Width, r.wMax) << r.kind;
    if (i % 3 == 1) {
      EXPECT_FLOAT_EQ(p.Height, 2.5f / 0.75f);  // square on screen
    } else {
      EXPECT_EQ(p.Height, p.Width);
    }
    if (i % 3 == 2) {
      EXPECT_EQ(p.Direction.y, 1);  // embers rise
      EXPECT_LE(std::abs(p.Direction.x), 1 / 6.0f);
    } else {
      EXPECT_LE(std::abs(p.Direction.x), 0.5f);
      EXPECT_LE(std::abs(p.Direction.y), 0.5f);
    }
  }
}

TEST_F(Particles, DustWithNOneAlwaysLivesOneTenth) {
  for (int i = 0; i < 50; ++i) ps.EmitDet(1, 0, 0);
  for (size_t i = 0; i < ps.Count(); ++i) EXPECT_EQ(Sprite(i).Life, 1);
  // 1000 update units take 1 off a life, which is a tenth of a second. After 999 units 0.001 is
  // left, so the dust stays.
  ps.Update(999);
  EXPECT_EQ(ps.Count(), 50u);
  ps.Update(2);  // below 0 in this update: removed in this update
  EXPECT_EQ(ps.Count(), 0u);
}

TEST_F(Particles, SparkColourFadesWithLifeAndClampsWhenDrawn) {
  ps.EmitSplash(1, Vector4(1.5f, 0.7f, 1.2f, 1), 3, 4);
  TParticle& s = Sprite(0);
  // Both are set, so the fade runs from a known ratio instead of the random life.
  s.Life = s.InitLife = 10;
  TSpriteBatch batch;
  batch.Add(s);
  const TSpriteBatch::Vertex& v = batch.Runs()[0].vertices[0];
  // Only the drawn vertex is clamped. The particle keeps its red of 1.5, which is why half its
  // life later it shows 0.75 and not 0.5.
  EXPECT_EQ(std::vector<float>({v.r, v.g, v.b, v.a}), std::vector<float>({1, 0.7f, 1, 1}));

  ps.Update(5000);  // life 5 of 10
  EXPECT_FLOAT_EQ(s.Life, 5);
  EXPECT_FLOAT_EQ(s.Colour.x, 0.75f);
  EXPECT_FLOAT_EQ(s.Colour.y, 0.35f);
  EXPECT_FLOAT_EQ(s.Colour.z, 0.6f);
  EXPECT_EQ(s.Colour.w, 1);

  ps.EmitDet(3, 0, 0);  // dust fades from white to black
  TParticle& d = Sprite(1);
  // One unit off a life of 4 leaves 3 / 4, hence 0.75. The spark has life to spare, so the dust
  // stays at index 1.
  d.Life = d.InitLife = 4;
  ps.Update(1000);
  EXPECT_FLOAT_EQ(d.Colour.x, 0.75f);
  EXPECT_EQ(d.Colour.x, d.Colour.z);
  EXPECT_EQ(d.Colour.w, 1);
}

TEST_F(Particles, EmberRisesThenSinksAfterItsSpeedTurns) {
  ps.EmitFire(kWhite, 0, 0);
  TParticle& e = Sprite(0);
  // A life of 100 is ten seconds, so the ember outlasts the one second simulated here.
  e.Life = e.InitLife = 100;
  e.Speed = 5;
  e.SpeedChange = -24;
  float top = 0;
  int topAt = 0;
  for (int n = 1; n <= 100; ++n) {
    ps.Update(100);
    if (e.Y > top) {
      top = e.Y;
      topAt = n;
    }
  }
  // Speed falls by half of SpeedChange, 12 a second, so from 5 it reaches zero after 0.417 s, near
  // step 42.
  EXPECT_NEAR(topAt, 42, 1);  // 5 / 12 s
  EXPECT_LT(e.Y, top);
  // The mean speed of 2.5 over 0.417 s gives 1.04, and Y moves at half the speed, so the top is
  // near 0.52.
  EXPECT_NEAR(top, 5 * 5 / 24.0f / 2, 0.02);  // area under speed / 2, in 10 ms steps
}

TEST_F(Particles, NothingEmittedDrawsNoRandomNumbers) {
  const uint32_t seed = RandSeed;
  ps.EmitSplash(0, kWhite, 0, 0);
  ps.EmitSplash(-3, kWhite, 0, 0);
  ShowPopups = false;
  ps.EmitScorePopup(500, 2, 0, 0);
  EXPECT_EQ(ps.Count(), 0u);
  // An unchanged seed proves that no draw was made; a stray one would shift the random values that
  // follow.
  EXPECT_EQ(RandSeed, seed);
  ShowPopups = true;
  // The same call now adds a popup, so it was the switch that held it back before.
  ps.EmitScorePopup(500, 2, 0, 0);
  EXPECT_EQ(ps.Count(), 1u);
}

TEST_F(Particles, RemovalKeepsCreationOrderThroughPoolReuse) {
  // Each particle carries its serial number in its emitted red; lives differ, so particles die
  // out of order and their slots are reused by later ones.
  int serial = 0;
  for (int frame = 0; frame < 300; ++frame) {
    const int n = static_cast<int>(RandomInt(40));
    for (int i = 0; i < n; ++i) {
      ++serial;
      if (i % 2)
        ps.EmitSplash(1, Vector4(static_cast<float>(serial), 0, 0, 1), 0, 0);
      else
        ps.EmitFire(Vector4(static_cast<float>(serial), 0, 0, 1), 0, 0);
    }
    // Takes up to about 1.5 off each life, so some frames remove several particles and others few
    // or none.
    ps.Update(static_cast<uint32_t>(RandomInt(1500)));
    for (size_t i = 0; i < ps.Count(); ++i) {
      ASSERT_EQ(ps.At(i).State, kAlive);
      // A life of exactly 0 still counts as alive; removal needs it below 0.
      ASSERT_GE(Sprite(i).Life, 0);
      if (i > 0) {
        // Compares InitColour because Colour fades. The strict less-than also catches a particle
        // listed twice.
        ASSERT_LT(Sprite(i - 1).InitColour.x, Sprite(i).InitColour.x);
      }
    }
  }
  // Makes sure the order checks ran on a well-filled list and did not pass for want of particles.
  EXPECT_GT(ps.Count(), 50u);
  ps.Clear();
  EXPECT_EQ(ps.Count(), 0u);
}

TEST_F(Particles, BatchGroupsQuadsPerTextureInOrder) {
  for (int i = 0; i < 4; ++i) ps.EmitSplash(1, kWhite, static_cast<float>(i), 0);
  // Textures now alternate 0, 7, 0, 7. Quads are gathered by texture, not by neighbours, so two
  // runs come out instead of four, in order of first use.
  Sprite(1).Texture = 7;
  Sprite(3).Texture = 7;
  TSpriteBatch batch;
  for (size_t i = 0; i < ps.Count(); ++i) batch.Add(Sprite(i));
  ASSERT_EQ(batch.Runs().size(), 2u);
  const auto& a = batch.Runs()[0];
  const auto& b = batch.Runs()[1];
  EXPECT_EQ(a.texture, 0u);
  EXPECT_EQ(b.texture, 7u);
  // Two quads of four vertices.
  ASSERT_EQ(a.vertices.size(), 8u);
  ASSERT_EQ(b.vertices.size(), 8u);
  // Second quad of texture 7 is particle 3 at x 3: top-left, top-right, bottom-right,
  // bottom-left, the texture upright.
  const TSpriteBatch::Vertex* q = &b.vertices[4];
  // The spark is 5 wide and centred on x 3, so it spans 0.5 to 5.5. Y points up, and t is 1 at the
  // top edge.
  EXPECT_EQ(std::vector<float>({q[0].x, q[0].y, q[0].s, q[0].t}),
            std::vector<float>({0.5f, 2.5f, 0, 1}));
  EXPECT_EQ(std::vector<float>({q[1].x, q[1].y, q[1].s, q[1].t}),
            std::vector<float>({5.5f, 2.5f, 1, 1}));
  EXPECT_EQ(std::vector<float>({q[2].x, q[2].y, q[2].s, q[2].t}),
            std::vector<float>({5.5f, -2.5f, 1, 0}));
  EXPECT_EQ(std::vector<float>({q[3].x, q[3].y, q[3].s, q[3].t}),
            std::vector<float>({0.5f, -2.5f, 0, 0}));
}
