// The game plays the same at any frame rate. One NORMAL game is played at 60 frames per
// second by the field player (a line broken on a ball, a round won by the revealed share, a
// round won by trapping every ball, a round lost line by line) and every click is recorded
// with its time in its round; the same clicks are then replayed at 30, 60, 144 and 1000 frames
// per second. Every run must see the same walls, broken lines, pieces, points, rounds and
// end. Only the clock's reading at a win may differ by one second's bonus (ten points): the
// wall is made on the first frame after the line is done, and frames are up to 33 ms apart.
//
// Effects the game counts in frames (sparks per update, the piece phases, the emblem's
// turn) may differ; none of them reaches the outcome. The frames here run without drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "field_player.h"
#include "game_ball.h"
#include "game_field.h"
#include "play_screen.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "main_menu_screen.h"

namespace {

constexpr uint32_t kSeed = 77;

// What a run saw, as text lines with the points earned net of time bonuses (so the lines
// compare exactly), and the bonuses apart.
struct TOutcome {
  std::vector<std::string> events;
  std::vector<int32_t> bonuses;
};

// Watches the game after every frame and writes down what happened to it.
class TWatcher {
 public:
  explicit TWatcher(const TFieldPlayer& player) : player_(player) {}

  void operator()() {
    if (player_.rounds() == 0) return;  // flags of an earlier game may still be set
    const TField& f = *GameField;
    if (player_.rounds() != rounds_) {
      rounds_ = player_.rounds();
      Note("round " + std::to_string(RoundNo) + " balls " + std::to_string(f.Balls.size()) +
           " clock " + std::to_string(TimeLeft) + " lives " + std::to_string(Lives));
      lines_ = f.Lines.size();
      whole_ = false;
    }
    if (Lives < lives_) Note("line broken, lives " + std::to_string(Lives));
    lives_ = Lives;
    if (f.Lines.size() > lines_) {
      const TLINE& w = *f.Lines.front();
      char wall[96];
      std::snprintf(wall, sizeof wall, "wall (%.3f %.3f)-(%.3f %.3f)", w.X1, w.Y1, w.X2, w.Y2);
      Note(std::string(wall) + " pieces " + std::to_string(f.Pieces.size()) + " balls " +
           std::to_string(f.LiveBallCount()));
    }
    lines_ = f.Lines.size();
    if (WholePictureUp(f) && !whole_) {
      const int32_t bonus = static_cast<int32_t>(10 * (TimeLeft / 10000));
      outcome.bonuses.push_back(bonus);
      bonusSum_ += bonus;
      Note("won, share " + std::to_string(FrozenPercent));
    }
    whole_ = WholePictureUp(f);
    if (GameOverShown && !over_) Note("game over, place " + std::to_string(PlaceInTop));
    over_ = GameOverShown;
  }

  TOutcome outcome;

 private:
  void Note(const std::string& what) {
    outcome.events.push_back(what + ", points " + std::to_string(Score - bonusSum_));
  }

  const TFieldPlayer& player_;
  int rounds_ = 0;
  uint8_t lives_ = 0;
  size_t lines_ = 0;
  bool whole_ = false;
  bool over_ = false;
  int32_t bonusSum_ = 0;
};

bool AllBallsCruising() {
  for (const auto& b : GameField->Balls)
    if (b->Speed > b->CruiseSpeed) return false;
  return !GameField->Balls.empty();
}

// Wide enough that a ball a frame late, or off by the rounding of another frame rate, still
// keeps clear of every recorded line.
constexpr float kMargin = 2.5f;

// The reference game, chosen by the field player; returns its clicks.
void PlayByPlan(TFieldPlayer& player) {
  ASSERT_TRUE(player.RunUntil([] { return !GetReady; }, 4.5));
  ASSERT_TRUE(player.RunUntil(AllBallsCruising, 6));
  ASSERT_EQ(player.BreakLine(), TLineResult::Broken);
  for (int cuts = 0; !WholePictureUp(*GameField); ++cuts) {
    ASSERT_LT(cuts, 40);
    ASSERT_EQ(player.Cut(TCutGoal::Reveal, 20, kMargin), TLineResult::Wall);
  }
  ASSERT_NE(FrozenPercent, -1) << "round 1 is won by the share";
  ASSERT_TRUE(player.RunUntil([&] { return player.rounds() == 2; }, 8));
  for (int cuts = 0; !WholePictureUp(*GameField); ++cuts) {
    ASSERT_LT(cuts, 20);
    ASSERT_EQ(player.Cut(TCutGoal::Trap, 30, kMargin), TLineResult::Wall);
  }
  ASSERT_EQ(FrozenPercent, -1) << "round 2 is won by clearing every ball";
  ASSERT_TRUE(player.RunUntil([&] { return player.rounds() == 3; }, 8));
  ASSERT_TRUE(player.RunUntil(AllBallsCruising, 6));
  while (!GameOverShown) ASSERT_EQ(player.BreakLine(), TLineResult::Broken);
}

// One game at the dt pattern; with a script, the script's clicks, else the player's plan.
TOutcome Play(const std::vector<uint32_t>& dts, const std::vector<TPlayEvent>* script,
              std::vector<TPlayEvent>* clicks) {
  GameDriver game;
  EXPECT_TRUE(game.started());
  // Loading needs one drawn frame; its steps are a tenth of a second apart.
  EXPECT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 40, 1001));
  TFieldPlayer player(game, dts, kSeed, /*draw=*/false);
  TWatcher watcher(player);
  player.OnFrame([&] { watcher(); });
  player.MenuClick(10, 15);      // NEW GAME
  player.MenuClick(10, 10.75f);  // NORMAL
  EXPECT_TRUE(GetReady);
  if (script)
    player.ReplayEvents(*script, [] { return GameOverShown; }, 60);
  else
    PlayByPlan(player);
  if (clicks) *clicks = player.events();
  return watcher.outcome;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

}  // namespace

TEST(FrameRates, TheSameClicksGiveTheSameGameAt30To1000FramesPerSecond) {
  std::vector<TPlayEvent> script;
  const TOutcome reference = Play({166, 167}, nullptr, &script);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(script.size(), 10u);
  ASSERT_EQ(reference.bonuses.size(), 2u) << Joined(reference.events);

  struct Rate {
    const char* name;
    std::vector<uint32_t> dts;
  };
  const Rate rates[] = {{"30 fps", {333}}, {"60 fps", {166, 167}}, {"144 fps", {69}},
                        {"1000 fps", {10}}};
  for (const Rate& rate : rates) {
    SCOPED_TRACE(rate.name);
    const TOutcome run = Play(rate.dts, &script, nullptr);
    EXPECT_EQ(Joined(run.events), Joined(reference.events));
    ASSERT_EQ(run.bonuses.size(), reference.bonuses.size());
    for (size_t i = 0; i < run.bonuses.size(); ++i)
      EXPECT_LE(std::abs(run.bonuses[i] - reference.bonuses[i]), 10) << "win " << i + 1;
  }
}
