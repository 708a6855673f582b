// Whole games with random clicks and random frame times, from one tick to five-second stalls,
// checking the field's invariants after every frame: live balls inside the field and never
// inside a revealed piece, pieces that never overlap, a revealed area within the field, and
// a score that is exactly the sum of the awards the pop-ups announced plus the time bonuses.
#include <random>
#include <sstream>

#include "test_field_fixture.h"

namespace {
using PlayProperty = FieldTest;

bool Overlap(const TFreePart& a, const TFreePart& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Bottom < b.Top && b.Bottom < a.Top;
}

// Walls and pieces, for a failure message.
std::string Layout(const TField& f) {
  std::ostringstream out;
  out << "\nwalls:";
  for (const auto& L : f.Lines)
    out << " (" << L->X1 << "," << L->Y1 << "," << L->X2 << "," << L->Y2 << ")";
  out << "\npieces:";
  for (const auto& P : f.Pieces)
    out << " (" << P->Left << "," << P->Top << "," << P->Right << "," << P->Bottom << ")";
  return out.str();
}

// The value a pop-up announces: "+n", "-n"; "-1 LIFE" carries no points.
int32_t Announced(const TLDEtParticle& p) { return p.Kind == 3 ? 0 : std::stoi(p.Text); }
}  // namespace

TEST_F(PlayProperty, RandomGamesKeepTheFieldConsistent) {
  int roundsWon = 0, linesBroken = 0, piecesSeen = 0, stalls = 0;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SetUp();
    std::mt19937 rng(seed);
    const auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    const auto uniform = [&](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    SeedField(field(), seed);
    AutoContinue = seed % 2;
    field().Balls.clear();
    field().StartGame(static_cast<uint8_t>(1 + seed % 3));

    int32_t expectedScore = 0;
    for (int frame = 0; frame < 6000; ++frame) {
      // Input: now and then a press somewhere on the field, released on the next frame.
      const bool pressed = MouseButtons[0] || MouseButtons[1];
      MouseButtons[0] = MouseButtons[1] = 0;
      if (!pressed && chance(0.08)) {
        CursorX = uniform(-24.9f, 44.9f);
        CursorY = uniform(-43.9f, 43.9f);
        MouseButtons[chance(0.5) ? 0 : 1] = 1;
      }
      const uint32_t dt = chance(0.03) ? 1 + static_cast<uint32_t>(rng() % 50000)
                                       : 1 + static_cast<uint32_t>(rng() % 400);
      stalls += dt > 10000;

      const size_t before = particles().Count();
      const uint8_t lives = Lives;
      field().MouseInput();
      field().Update(dt);

      // Score bookkeeping: a new game starts from 0; every award announces itself, and a won
      // round adds its time bonus.
      if (GetReady) expectedScore = 0;
      bool won = false;
      for (size_t i = before; i < particles().Count(); ++i) {
        if (auto* p = dynamic_cast<TLDEtParticle*>(&particles().At(i))) {
          expectedScore += Announced(*p);
          won |= p->Kind == 1 && p->Text == "+616";
        }
      }
      if (won) {
        expectedScore += static_cast<int32_t>(10 * (TimeLeft / 10000));
        ++roundsWon;
      }
      linesBroken += Lives < lives;
      ASSERT_EQ(Score, expectedScore) << "seed " << seed << " frame " << frame;

      for (const auto& b : field().Balls) {
        if (b->Dead) continue;
        ASSERT_TRUE(-35 < b->X && b->X < 35 && -44 < b->Y && b->Y < 44)
            << "seed " << seed << " frame " << frame << " ball at " << b->X << "," << b->Y;
        for (const auto& p : field().Pieces)
          ASSERT_FALSE(p->Left < b->X && b->X < p->Right && p->Bottom < b->Y && b->Y < p->Top)
              << "seed " << seed << " frame " << frame << " ball in a piece";
      }
      const auto& pieces = field().Pieces;
      for (size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(pieces[i]->Left < pieces[i]->Right && pieces[i]->Bottom < pieces[i]->Top)
            << "seed " << seed << " frame " << frame << " piece " << pieces[i]->Left << ","
            << pieces[i]->Top << "," << pieces[i]->Right << "," << pieces[i]->Bottom
            << Layout(field());
        for (size_t j = i + 1; j < pieces.size(); ++j)
          ASSERT_FALSE(Overlap(*pieces[i], *pieces[j]))
              << "seed " << seed << " frame " << frame << Layout(field());
      }
      piecesSeen = std::max(piecesSeen, static_cast<int>(pieces.size()));
      ASSERT_LE(FilledArea, kFieldArea) << "seed " << seed << " frame " << frame;

      particles().Update(dt);

      // A finished game: straight into the next one.
      if (GameOverShown) field().StartGame(Difficulty);
    }
  }
  // The games did reach the situations the checks are about.
  EXPECT_GT(roundsWon, 3);
  EXPECT_GT(linesBroken, 20);
  EXPECT_GT(piecesSeen, 5);
  EXPECT_GT(stalls, 500);
}
