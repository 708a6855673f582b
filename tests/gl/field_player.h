// A scripted player for whole games in the in-process driver. It reads the field the way a
// careful player watches it (the balls' positions, directions and speeds, the walls) and
// chooses where to click: it only cuts where no ball can reach the growing line before the
// line is done, so every planned cut becomes a wall, and it breaks lines on purpose when a
// test wants lives lost.
//
// The unrevealed part of the field stays one rectangle (every cut reveals one whole side), so
// a ball's motion across a cut is a one-dimensional bounce between that rectangle's walls.
//
// Round starts are made repeatable: the field's clock reseed is turned off and each round
// starts from a seed of the player's (round 1: seed, round 2: seed + 1, ...), so the balls of
// a round do not depend on how many particles earlier frames drew random numbers for.
// Every click is recorded with the time since its round started, so the same play can be
// replayed at another frame rate (ReplayEvents).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game_driver.h"

class TField;

struct TFieldRect {
  float left, top, right, bottom;  // field coordinates
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
};

// The wall-bounded rectangle around the live balls (the whole field when there are none).
TFieldRect BallRegion(const TField& field);

enum class TCutGoal : uint8_t {
  Reveal,  // a side without balls, the larger the better
  Trap,    // a side with exactly one ball, the smaller the better
};

struct TCutPlan {
  bool horizontal = false;
  float worldX = 0, worldY = 0;  // where to click
  float revealed = 0;            // area the cut reveals
  int trapped = 0;               // balls on the revealed sides
  // What the cut earns: each revealed side's points and each trapped ball's burst at its
  // cruising speed (the win's whole picture and time bonus not included).
  int32_t points = 0;
};

// One click as played: which round (1 = the first round of the game), when (ticks since that
// round started), where (world units) and with which button.
struct TPlayEvent {
  int round;
  int64_t ticks;
  float worldX, worldY;
  int button;
};

// What one line did: became a wall, or broke on a ball.
enum class TLineResult : uint8_t { Wall, Broken, NotStarted };

class TFieldPlayer {
 public:
  // dts: the frame pattern, repeated (e.g. {166, 167} for 60 frames per second). draw: false
  // runs the loop's frames without their draw and swap (the game's state never depends on
  // drawing once the loading screen has been drawn), so long runs at high frame rates stay
  // cheap.
  TFieldPlayer(GameDriver& game, std::vector<uint32_t> dts, uint32_t seed, bool draw = true);

  // One frame with the next dt of the pattern. A round that starts in it gets its seed first.
  void Frame();
  void Frames(int n);
  // Frames until pred() holds, for at most `seconds` of game time; returns pred().
  bool RunUntil(const std::function<bool()>& pred, double seconds);
  uint32_t NextDt() const { return dts_[frame_ % dts_.size()]; }
  // Called after every frame the player runs (tests watch the game through it).
  void OnFrame(std::function<void()> watch) { watch_ = std::move(watch); }

  int rounds() const { return rounds_; }         // rounds started so far
  int64_t roundTicks() const { return roundTicks_; }  // since the current round started
  const std::vector<TPlayEvent>& events() const { return events_; }

  // The best cut for `goal` that is safe now, with `margin` world units to spare; false when
  // there is none at this moment.
  bool PlanCut(TCutGoal goal, float margin, TCutPlan& plan) const;
  // The cut a press at this world point would start now (horizontal: the right button), when
  // it serves `goal` and is safe with `margin` to spare. For players that steer a cursor onto
  // a plan and can only press where it stands, not on the plan's exact pixel.
  bool CutAt(TCutGoal goal, float margin, bool horizontal, float worldX, float worldY,
             TCutPlan& plan) const;
  // Waits (at most `seconds`) for a safe cut and makes it; runs until the line is done.
  // made: the cut that was played.
  TLineResult Cut(TCutGoal goal, double seconds, float margin = 1.0f, TCutPlan* made = nullptr);
  // Starts a vertical line through the first live ball, which breaks it at once.
  TLineResult BreakLine();
  // Presses and releases `button` at a world point (press frame, release frame), recorded.
  void ClickAt(float worldX, float worldY, int button);
  // A menu click as a player makes it: over the item for a frame, then press and release.
  void MenuClick(float worldX, float worldY);
  void Key(uint8_t ch);  // a typed character and one frame
  // Runs frames until no line grows; Wall or Broken by whether a life was lost.
  TLineResult FinishLine(uint8_t livesBefore);

  // Plays events at the times they name (each on the first frame at or after its time at
  // which no line grows), running frames in between; `until` ends the replay after the last
  // event.
  void ReplayEvents(const std::vector<TPlayEvent>& events,
                    const std::function<bool()>& until, double maxSeconds);

  // The cursor where it starts no line and draws no trail: over the information panel.
  void ParkCursor();
  // Whether a round start parks the cursor with the mouse (the default). A player of keys or
  // pads leaves the mouse alone; the cursor then stays where the devices put it.
  void ParkAtRoundStart(bool park) { park_ = park; }

 private:
  struct TSpot {
    bool horizontal;
    float worldX, worldY;
  };
  // PlanCut over every pixel of the window, or CutAt over the one spot.
  bool BestCut(TCutGoal goal, float margin, const TSpot* only, TCutPlan& plan) const;
  bool RoundStartsNextFrame(uint32_t dt) const;

  GameDriver& game_;
  std::vector<uint32_t> dts_;
  uint32_t seed_;
  bool draw_;
  bool park_ = true;
  size_t frame_ = 0;
  int rounds_ = 0;
  int64_t roundTicks_ = 0;
  std::vector<TPlayEvent> events_;
  std::function<void()> watch_;
};

// Whether the whole picture of a won round is up (the one piece covers the field).
bool WholePictureUp(const TField& field);
