#include "field_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game_ball.h"
#include "game_field.h"
#include "game_pieces.h"
#include "play_screen.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSounds.h"
#include "genWindow.h"
#include "genUtils.h"

namespace {
constexpr int kClientW = 640, kClientH = 480;
// A cut never leaves the balls a rectangle narrower than this: the largest ball is 8 units.
constexpr float kMinRegion = 12.0f;
// A ball's distance from a wall that still lets a click start a line (walls catch 0.25).
constexpr float kClickClearance = 0.6f;

bool LiveBall(const TBALL& b) { return !b.Dead && b.State != kDead; }

// A revealed piece's points, computed as the field computes them.
int32_t PiecePoints(float left, float top, float right, float bottom) {
  return RoundEven((static_cast<double>(right) - left) * (static_cast<double>(top) - bottom) / 10);
}

// World coordinates of a pixel, as the window procedure maps the cursor at 640 x 480.
float PixelToWorldX(int px) { return static_cast<float>(px) / kClientW * 100.0f - 50.0f; }
float PixelToWorldY(int py) { return 50.0f - static_cast<float>(py) / kClientH * 100.0f; }
int WorldToPixelY(float y) {
  return static_cast<int>(std::lround((50.0f - y) / 100.0f * kClientH));
}
int WorldToPixelX(float x) {
  return static_cast<int>(std::lround((x + 50.0f) / 100.0f * kClientW));
}

// The smallest distance between a ball's centre coordinate and `at` along one axis over
// `seconds`, bouncing between lo and hi; the ball slows to its cruising speed as it does in play.
float ClosestApproach(const TBALL& b, bool alongX, float lo, float hi, float at, double seconds) {
  constexpr double kStep = 0.002;
  double p = alongX ? b.X : b.Y;
  double d = alongX ? b.Dir.x : b.Dir.y;
  double s = b.Speed;
  double best = std::fabs(p - at);
  for (double t = 0; t < seconds; t += kStep) {
    s = s > b.CruiseSpeed ? s + b.Decel / 20.0 * kStep : b.CruiseSpeed;  // Decel per 20 s
    p += 5.0 * s * d * kStep;                                         // 5 x Speed units/s
    if (p < lo) {
      p = 2 * lo - p;
      d = -d;
    }
    if (p > hi) {
      p = 2 * hi - p;
      d = -d;
    }
    best = std::min(best, std::fabs(p - at));
  }
  return static_cast<float>(best);
}
}  // namespace

TFieldRect BallRegion(const TField& field) {
  TFieldRect r{-35, 44, 35, -44};
  const TBALL* ball = nullptr;
  for (const auto& b : field.Balls)
    if (LiveBall(*b)) {
      ball = b.get();
      break;
    }
  if (!ball) return r;
  for (const auto& L : field.Lines) {
    if (L->Vertical()) {
      if (L->Y2 > ball->Y || ball->Y > L->Y1) continue;
      if (L->X1 < ball->X) r.left = std::max(r.left, L->X1);
      if (L->X1 > ball->X) r.right = std::min(r.right, L->X1);
    } else {
      if (L->X1 > ball->X || ball->X > L->X2) continue;
      if (L->Y1 > ball->Y) r.top = std::min(r.top, L->Y1);
      if (L->Y1 < ball->Y) r.bottom = std::max(r.bottom, L->Y1);
    }
  }
  return r;
}

bool WholePictureUp(const TField& field) {
  return field.Pieces.size() == 1 && field.Pieces[0]->IsWholeField;
}

TFieldPlayer::TFieldPlayer(GameDriver& game, std::vector<uint32_t> dts, uint32_t seed,
                           bool draw)
    : game_(game), dts_(std::move(dts)), seed_(seed), draw_(draw) {}

bool TFieldPlayer::RoundStartsNextFrame(uint32_t dt) const {
  if (ActiveScene != PlayScene || !GameField) return false;
  const TField& f = *GameField;
  // A saved game's countdown leads back into its round; none starts.
  if (GetReady) return !f.ResumeAfterCountdown && static_cast<uint64_t>(f.ReadyTimer) + dt > 40000;
  return GameRunning && !GameOverShown && f.Balls.empty() && WholePictureUp(f) &&
         f.Pieces[0]->Done;
}

void TFieldPlayer::ParkCursor() { game_.MoveMouse(-40, 0); }

void TFieldPlayer::Frame() {
  if (GameField) GameField->ReseedFromClock = false;
  const uint32_t dt = NextDt();
  const bool starts = RoundStartsNextFrame(dt);
  if (starts) {
    RandSeed = seed_ + static_cast<uint32_t>(rounds_);
    // No trail particle may draw a random number before the balls are made.
    if (park_) ParkCursor();
  }
  if (draw_) {
    game_.Frames(1, dt);
  } else {
    // The loop's frame up to its update pass: window messages, music, keys, mouse, update.
    for (PlatEvent e = PlatPollEvent(); e.kind != PlatEventKind::None; e = PlatPollEvent())
      if (e.kind != PlatEventKind::Quit) WindowProc(e);
    UpdateMusic();
    SceneKeyHook();
    PollMouse();
    SceneMouseHook();
    InputFrameDone();
    SceneUpdateHook(dt);
  }
  ++frame_;
  if (starts) {
    if (GetReady || !GameField->Pieces.empty() || GameField->Balls.empty())
      ADD_FAILURE() << "a round was expected to start in this frame";
    ++rounds_;
    roundTicks_ = 0;
  } else {
    roundTicks_ += dt;
  }
  if (watch_) watch_();
}

void TFieldPlayer::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

bool TFieldPlayer::RunUntil(const std::function<bool()>& pred, double seconds) {
  int64_t ticks = 0;
  const int64_t limit = static_cast<int64_t>(seconds * 10000);
  while (!pred() && ticks < limit) {
    ticks += NextDt();
    Frame();
  }
  return pred();
}

bool TFieldPlayer::PlanCut(TCutGoal goal, float margin, TCutPlan& plan) const {
  return BestCut(goal, margin, nullptr, plan);
}

bool TFieldPlayer::CutAt(TCutGoal goal, float margin, bool horizontal, float worldX,
                         float worldY, TCutPlan& plan) const {
  const TSpot spot{horizontal, worldX, worldY};
  return BestCut(goal, margin, &spot, plan);
}

bool TFieldPlayer::BestCut(TCutGoal goal, float margin, const TSpot* only,
                           TCutPlan& plan) const {
  const TField& f = *GameField;
  if (LineGrowing || !GameRunning || GetReady || GameOverShown) return false;
  std::vector<const TBALL*> balls;
  for (const auto& b : f.Balls)
    if (LiveBall(*b)) balls.push_back(b.get());
  if (balls.empty()) return false;
  const TFieldRect r = BallRegion(f);
  const float af = static_cast<float>(AspectFactor);
  // Every frame of the pattern may pass before the press is seen, and one more after the
  // line is done before it becomes a wall.
  const uint32_t longest = *std::max_element(dts_.begin(), dts_.end());
  const double slack = 3.0 * longest / 10000 + 0.05;

  // Every cut that serves the goal, best first; the first one that is safe is taken.
  struct Candidate {
    TCutPlan plan;
    float at;
  };
  std::vector<Candidate> candidates;
  const auto consider = [&](bool horizontal, float at, float wx, float wy) {
    // Balls on the low side (left of / below the cut) and the high side.
    int low = 0, high = 0;
    for (const TBALL* b : balls) ((horizontal ? b->Y : b->X) < at ? low : high)++;
    TCutPlan p;
    p.horizontal = horizontal;
    p.worldX = wx;
    p.worldY = wy;
    const auto reveal = [&](float left, float top, float right, float bottom, int balls) {
      p.revealed += (right - left) * (top - bottom);
      p.trapped += balls;
      p.points += PiecePoints(left, top, right, bottom);
    };
    if (low < 2) {
      if (horizontal)
        reveal(r.left, at, r.right, r.bottom, low);
      else
        reveal(r.left, r.top, at, r.bottom, low);
    }
    if (high < 2) {
      if (horizontal)
        reveal(r.left, r.top, r.right, at, high);
      else
        reveal(at, r.top, r.right, r.bottom, high);
    }
    for (const TBALL* b : balls) {
      const bool isLow = (horizontal ? b->Y : b->X) < at;
      if ((isLow ? low : high) < 2) p.points += RoundEven(10.0 * b->HalfWidth * b->CruiseSpeed);
    }
    if (p.revealed == 0) return;
    if (goal == TCutGoal::Reveal) {
      if (p.trapped != 0) return;
      const float keptSide = low == 0 ? (horizontal ? r.top - at : r.right - at)
                                      : (horizontal ? at - r.bottom : at - r.left);
      if (keptSide < kMinRegion) return;
    } else if (p.trapped == 0) {
      return;
    }
    candidates.push_back({p, at});
  };
  // Safe: no ball comes near the line's axis before both halves have stopped.
  const auto safe = [&](const Candidate& c) {
    const bool horizontal = c.plan.horizontal;
    const float wx = c.plan.worldX, wy = c.plan.worldY;
    const double grow = horizontal ? std::max(wx - 10 - r.left, r.right - (wx - 10)) /
                                         (7.5 * LineSpeed)
                                   : std::max(r.top - wy, wy - r.bottom) / (10.0 * LineSpeed);
    for (const TBALL* b : balls) {
      const float radius = horizontal ? b->HalfHeight : b->HalfWidth * af;
      const float lo = (horizontal ? r.bottom : r.left) + radius;
      const float hi = (horizontal ? r.top : r.right) - radius;
      if (ClosestApproach(*b, !horizontal, lo, hi, c.at, grow + slack) < radius + margin)
        return false;
    }
    return true;
  };

  if (only) {
    // A press off the balls' rectangle starts its line in a revealed part, or in none.
    const float wx = only->worldX, wy = only->worldY, at = only->horizontal ? wy : wx - 10;
    const float lo = only->horizontal ? r.bottom : r.left;
    const float hi = only->horizontal ? r.top : r.right;
    const bool across = only->horizontal ? wx - 10 > r.left && wx - 10 < r.right
                                         : wy > r.bottom && wy < r.top;
    if (across && at > lo + kClickClearance && at < hi - kClickClearance)
      consider(only->horizontal, at, wx, wy);
    if (candidates.empty() || !safe(candidates.front())) return false;
    plan = candidates.front().plan;
    return true;
  }
  const float midX = (r.left + r.right) / 2 + 10, midY = (r.top + r.bottom) / 2;
  const float clickY = PixelToWorldY(WorldToPixelY(midY));
  const float clickX = PixelToWorldX(WorldToPixelX(midX));
  for (int px = 0; px < kClientW; ++px) {
    const float wx = PixelToWorldX(px), at = wx - 10;
    if (at > r.left + kClickClearance && at < r.right - kClickClearance)
      consider(false, at, wx, clickY);
  }
  for (int py = 0; py < kClientH; ++py) {
    const float wy = PixelToWorldY(py);
    if (wy > r.bottom + kClickClearance && wy < r.top - kClickClearance)
      consider(true, wy, clickX, wy);
  }
  const bool reveal = goal == TCutGoal::Reveal;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [reveal](const Candidate& a, const Candidate& b) {
                     return reveal ? a.plan.revealed > b.plan.revealed
                                   : a.plan.revealed < b.plan.revealed;
                   });
  for (const Candidate& c : candidates)
    if (safe(c)) {
      plan = c.plan;
      return true;
    }
  return false;
}

void TFieldPlayer::ClickAt(float worldX, float worldY, int button) {
  game_.MoveMouse(worldX, worldY);
  events_.push_back({rounds_, roundTicks_, worldX, worldY, button});
  game_.Press(button);
  Frame();
  game_.Release(button);
  Frame();
}

void TFieldPlayer::MenuClick(float worldX, float worldY) {
  game_.MoveMouse(worldX, worldY);
  Frame();
  game_.Press(0);
  Frame();
  game_.Release(0);
  Frame();
}

void TFieldPlayer::Key(uint8_t ch) {
  game_.Type(ch);
  Frame();
}

TLineResult TFieldPlayer::FinishLine(uint8_t livesBefore) {
  RunUntil([] { return !LineGrowing && (GameField->GrowingLines.empty() || GameOverShown); },
           10);
  return Lives < livesBefore || GameOverShown ? TLineResult::Broken : TLineResult::Wall;
}

TLineResult TFieldPlayer::Cut(TCutGoal goal, double seconds, float margin, TCutPlan* made) {
  TCutPlan plan;
  if (!RunUntil([&] { return PlanCut(goal, margin, plan); }, seconds))
    return TLineResult::NotStarted;
  if (made) *made = plan;
  const uint8_t lives = Lives;
  ClickAt(plan.worldX, plan.worldY, plan.horizontal ? 1 : 0);
  return FinishLine(lives);
}

TLineResult TFieldPlayer::BreakLine() {
  for (const auto& b : GameField->Balls) {
    if (!LiveBall(*b)) continue;
    const uint8_t lives = Lives;
    ClickAt(b->X + 10, b->Y, 0);
    return FinishLine(lives);
  }
  return TLineResult::NotStarted;
}

void TFieldPlayer::ReplayEvents(const std::vector<TPlayEvent>& events,
                                const std::function<bool()>& until, double maxSeconds) {
  for (const TPlayEvent& e : events) {
    // A line still growing would swallow the click: at a lower frame rate the one before may
    // become a wall a frame or two later than it did when the play was recorded.
    RunUntil([&] {
      return rounds_ > e.round || (rounds_ == e.round && roundTicks_ >= e.ticks && !LineGrowing);
    }, maxSeconds);
    if (rounds_ != e.round) {
      ADD_FAILURE() << "the replay missed a click of round " << e.round;
      return;
    }
    ClickAt(e.worldX, e.worldY, e.button);
  }
  RunUntil(until, maxSeconds);
}
