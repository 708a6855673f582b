// A keyboard player through the real loop: the menus by Down and Return, then round 1 of EASY
// won with the arrows, Z and X alone. The field player plans each cut; the keys have to bring
// the cursor there (held while far, tapped when close), and a press is made only where the
// cut at the cursor's own place is still safe, so every line is the keys' and should become a
// wall. Key messages go through SDL's queue, as the keyboard's own do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "difficulty_screen.h"
#include "field_player.h"
#include "game_field.h"
#include "game_splitline.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genDevices.h"
#include "genInput.h"
#include "main_menu_screen.h"
#include "play_screen.h"

namespace {

constexpr uint32_t kSeed = 2024;
constexpr uint8_t kReturn = 13;
constexpr uint8_t kEasy = 1;
// The planned cut keeps more to spare than the cut at the cursor must: the balls go on moving
// while the keys steer.
constexpr float kPlanMargin = 1.5f, kPressMargin = 1.0f;
// Farther than this (on screen, world x units) a held key is quicker than taps.
constexpr float kHoldFrom = 2.0f;
constexpr int kFramesPerTap = 4;  // 15 taps a second at 60 frames per second
constexpr double kBudgetSeconds = 300;

struct TKey {
  SDL_Keycode sym;
  SDL_Scancode code;
};
constexpr TKey kLeft{SDLK_LEFT, SDL_SCANCODE_LEFT}, kRight{SDLK_RIGHT, SDL_SCANCODE_RIGHT};
constexpr TKey kUp{SDLK_UP, SDL_SCANCODE_UP}, kDown{SDLK_DOWN, SDL_SCANCODE_DOWN};
constexpr TKey kZ{SDLK_z, SDL_SCANCODE_Z}, kX{SDLK_x, SDL_SCANCODE_X};

// Into SDL's queue for the game's window; the platform layer follows held keys from there.
void SendKey(const TKey& key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key.code;
  e.key.keysym.sym = key.sym;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The arrows of one axis as a player works them: held while the cursor is far from where it
// should go, let go before it would run past, then tapped (not faster than a hand taps).
class TArrowPair {
 public:
  TArrowPair(TKey minus, TKey plus) : minus_(minus), plus_(plus) {}

  // gap: how far the cursor has still to go on this axis, on screen (world x units).
  // True when no key brings it nearer.
  bool Toward(float gap, float at) {
    const float moved = std::fabs(at - last_);
    last_ = at;
    ++sinceTap_;
    const int dir = gap > 0 ? 1 : -1;
    if (held_ != 0) {
      // A held key goes a little farther each frame: let go while one frame more stays short.
      if (dir != held_ || std::fabs(gap) < 2 * moved + kKeyStep) LetGo();
      return false;
    }
    if (std::fabs(gap) > kHoldFrom) {
      SendKey(Key(dir), true);
      held_ = dir;
      ++holds;
      return false;
    }
    if (std::fabs(gap) <= kKeyStep / 2) return true;
    if (sinceTap_ >= kFramesPerTap) {
      SendKey(Key(dir), true);
      SendKey(Key(dir), false);
      sinceTap_ = 0;
      ++taps;
    }
    return false;
  }
  void LetGo() {
    if (held_ != 0) SendKey(Key(held_), false);
    held_ = 0;
  }

  int holds = 0, taps = 0;

 private:
  const TKey& Key(int dir) const { return dir > 0 ? plus_ : minus_; }

  TKey minus_, plus_;
  int held_ = 0;  // the direction held, 0 for none
  int sinceTap_ = kFramesPerTap;
  float last_ = 0;
};

}  // namespace

TEST(KeysPlayer, WinsTheFirstRoundOfEasyWithArrowsZAndXAlone) {
  // No pointer yet, as at a real start: an earlier game in this process leaves its own.
  ResetInput();
  GameDriver game;
  ASSERT_TRUE(game.started());
  TFieldPlayer player(game, {166, 167}, kSeed);  // 60 frames per second
  player.ParkAtRoundStart(false);

  // Whatever happens, the mouse never spoke and never held a button; every line that starts
  // was started by the keys.
  bool mouseSeen = false, lineByOther = false;
  int linesStarted = 0;
  bool lineWas = false;
  player.OnFrame([&] {
    mouseSeen = mouseSeen || PointerSeen() || ButtonHeldBy(0, TButtonHolder::Mouse) ||
                ButtonHeldBy(1, TButtonHolder::Mouse) || ButtonHeldBy(2, TButtonHolder::Mouse);
    if (LineGrowing && !lineWas) {
      ++linesStarted;
      lineByOther = lineByOther || LastDevice != TInputDevice::Keys;
    }
    lineWas = LineGrowing;
  });

  // ---- The menus with keys, as a keyboard player: NEW GAME, then EASY.
  ASSERT_TRUE(player.RunUntil([] { return ActiveScene == MainMenuScene; }, 5));
  player.Frames(30);
  game.PressNavKey(PlatNavKey::Down);
  player.Frame();
  player.Key(kReturn);
  ASSERT_TRUE(player.RunUntil([] { return ActiveScene == DifficultyScene; }, 2));
  player.Frames(20);
  player.Key(kReturn);  // opened by a key, the screen starts on its first item: EASY
  ASSERT_TRUE(player.RunUntil([] { return ActiveScene == PlayScene; }, 2));
  ASSERT_EQ(Difficulty, kEasy);
  ASSERT_TRUE(GetReady);
  ASSERT_TRUE(player.RunUntil([] { return !GetReady; }, 5));
  ASSERT_EQ(player.rounds(), 1);
  ASSERT_EQ(RoundNo, 1);
  ASSERT_EQ(WinPercent, 91);
  const uint8_t lives = Lives;

  // ---- Round 1: plan, steer, check the cut where the cursor stands, press.
  TArrowPair across(kLeft, kRight), upDown(kDown, kUp);
  const auto letGo = [&] {
    across.LetGo();
    upDown.LetGo();
  };
  const auto won = [] { return RoundNo == 2 || WholePictureUp(*GameField); };
  TCutPlan target;
  bool aiming = false;
  int cuts = 0;
  int byZ = 0, byX = 0;
  const auto inBudget = [&] {
    return player.roundTicks() < static_cast<int64_t>(kBudgetSeconds * 10000);
  };
  while (!won() && !GameOverShown && inBudget()) {
    SCOPED_TRACE("cut " + std::to_string(cuts + 1));
    if (!aiming) {
      aiming = player.PlanCut(TCutGoal::Reveal, kPlanMargin, target);
      if (!aiming) {
        player.Frame();
        continue;
      }
    }
    // Steering takes both axes at once; speeds are the same on screen in every direction.
    const bool xThere = across.Toward(target.worldX - CursorX, CursorX);
    const bool yThere =
        upDown.Toward((target.worldY - CursorY) * YUnitInX(), CursorY * YUnitInX());
    if (!xThere || !yThere) {
      player.Frame();
      continue;
    }
    letGo();
    TCutPlan here;
    if (!player.CutAt(TCutGoal::Reveal, kPressMargin, target.horizontal, CursorX, CursorY,
                      here)) {
      // The balls moved on while the keys steered: a fresh plan, and off again.
      aiming = false;
      player.Frame();
      continue;
    }
    const float atX = CursorX, atY = CursorY;
    const TKey& button = target.horizontal ? kX : kZ;
    SendKey(button, true);
    player.Frame();
    ASSERT_TRUE(LineGrowing) << "Z / X started no line at (" << atX << ", " << atY << ")";
    ASSERT_FALSE(GameField->GrowingLines.empty());
    const TDET& line = *GameField->GrowingLines.back();
    EXPECT_EQ(line.Horizontal, target.horizontal);
    EXPECT_FLOAT_EQ(line.StartX, atX) << "the line starts where the keys left the cursor";
    EXPECT_FLOAT_EQ(line.StartY, atY);
    EXPECT_EQ(LastDevice, TInputDevice::Keys);
    SendKey(button, false);
    player.Frame();
    ++(target.horizontal ? byX : byZ);
    EXPECT_EQ(player.FinishLine(Lives), TLineResult::Wall)
        << "a cut safe at the cursor broke on a ball";
    ++cuts;
    aiming = false;
    ASSERT_LT(cuts, 60);
  }
  letGo();
  player.Frame();

  ASSERT_TRUE(won()) << "round 1 not won in " << kBudgetSeconds << " s of play with " << cuts
                     << " cuts; share " << TargetPercent() << " %";
  EXPECT_TRUE(GameField->Balls.empty() || FrozenPercent >= 91);
  EXPECT_EQ(Lives, lives) << "no line broke";
  EXPECT_FALSE(mouseSeen) << "no mouse message may reach the game";
  EXPECT_FALSE(lineByOther) << "every line is started by the keys";
  EXPECT_EQ(linesStarted, cuts);
  EXPECT_GT(across.holds + upDown.holds, 0) << "far targets are reached by held keys";
  EXPECT_GT(across.taps + upDown.taps, 0) << "near ones by taps";
  EXPECT_TRUE(player.events().empty()) << "the player clicked with the mouse";
  RecordProperty("cuts_by_z", byZ);
  RecordProperty("cuts_by_x", byX);
  RecordProperty("play_seconds", static_cast<int>(player.roundTicks() / 10000));
}
