// The controls hint of round 1: shown as play begins in the run's first game, in the words of
// the device used last, gone after its fade or at the first line, hidden under the pause menu,
// and not shown again in the run. Each device's hint is kept as a PNG with the test artifacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "difficulty_screen.h"
#include "game_field.h"
#include "game_screens.h"
#include "game_state.h"
#include "genInput.h"
#include "play_hint.h"
#include "play_screen.h"
#include "test_screens_support.h"

namespace {
using namespace screens_test;

constexpr uint32_t kFrame = 166;  // ticks, 60 frames a second
// The hint's two lines at the foot of the field.
constexpr TRect kHintRows{170, 412, 430, 34};

class PlayHint : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game->MoveMouse(-40, -40);  // on the panel: the mouse holds the highlight, no line starts
    game->Frames(1);
    GameField->ReseedFromClock = false;
  }
  // A new game, through its countdown.
  void NewGame() {
    SetActiveScene(PlayScene);
    GameField->StartGame(2);
    ASSERT_TRUE(GetReady);
    game->Frames(1);
    EXPECT_EQ(PlayHintAlpha(), 0) << "nothing during the countdown";
    ASSERT_TRUE(game->FramesUntil([] { return !GetReady; }, 400));
    game->Frames(1);
  }
  // Bright, nearly white pixels where the hint's lines are, in a fresh frame: its text (the
  // balls and the cursor are coloured).
  static int HintPixels() {
    int w = 0, h = 0;
    const std::vector<uint8_t> px = GameDriver::ReadFrame(w, h);
    int n = 0;
    for (int y = kHintRows.y; y < kHintRows.y + kHintRows.h; ++y)
      for (int x = kHintRows.x; x < kHintRows.x + kHintRows.w; ++x) {
        const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
        n += lo > 150 && hi - lo < 40;
      }
    return n;
  }
};

TEST_F(PlayHint, ShownInRoundOneOfTheFirstGameUntilItFadesAndNotInTheNext) {
  NewGame();
  ASSERT_EQ(RoundNo, 1);
  EXPECT_FLOAT_EQ(PlayHintAlpha(), 1);
  const int shown = HintPixels();
  EXPECT_GT(shown, 400) << "its two lines of text";
  EXPECT_TRUE(game->Screenshot(ArtifactPath("hint_mouse.png")));
  game->Frames(200, kFrame);  // 3.3 s: still standing
  EXPECT_FLOAT_EQ(PlayHintAlpha(), 1);
  game->Frames(60, kFrame);  // into the fade
  EXPECT_GT(PlayHintAlpha(), 0);
  EXPECT_LT(PlayHintAlpha(), 1);
  game->Frames(60, kFrame);  // 5.3 s: gone
  EXPECT_EQ(PlayHintAlpha(), 0);
  EXPECT_LT(HintPixels(), shown / 20);

  GameField->GameOver();
  game->Frames(70);
  NewGame();
  for (int i = 0; i < 30; ++i) {
    game->Frames(4, kFrame);
    ASSERT_EQ(PlayHintAlpha(), 0) << "once a run";
  }
  EXPECT_LT(HintPixels(), shown / 20);
}

TEST_F(PlayHint, TheFirstLineFadesItAndThePauseMenuHidesIt) {
  NewGame();
  game->Frames(30, kFrame);
  game->Type(27);  // pause
  game->Frames(2);
  ASSERT_FALSE(GameRunning);
  const float held = PlayHintAlpha();
  EXPECT_FLOAT_EQ(held, 1);
  const int paused = HintPixels();
  game->Frames(400, kFrame);  // longer than it stands: the pause holds its time
  EXPECT_FLOAT_EQ(PlayHintAlpha(), held);
  game->Type(27);
  game->Frames(2);
  ASSERT_TRUE(GameRunning);
  EXPECT_GT(HintPixels(), paused + 300) << "hidden while paused, back after";

  game->Click(10, 0);  // a vertical line from the field's middle
  ASSERT_TRUE(LineGrowing);
  game->Frames(30, kFrame);  // half a second: fading
  EXPECT_LT(PlayHintAlpha(), 0.6f);
  game->Frames(32, kFrame);  // a second after the line, long before the four it stands
  EXPECT_EQ(PlayHintAlpha(), 0);
}

// The words follow the device used last, also while the hint is up; a keyboard player who
// only ever pointed by entering the window reads as the keys.
TEST_F(PlayHint, EachDeviceGetsItsOwnLines) {
  NewGame();
  struct Case {
    const char* name;
    TInputDevice device;
    bool keysHoldMenus;
    const char* line0;  // parts of its lines
    const char* line1;
  };
  const Case cases[] = {
      {"mouse", TInputDevice::Mouse, false, "LEFT BUTTON: VERTICAL LINE", "ESCAPE OR P"},
      {"keys", TInputDevice::Keys, false, "Z / X: VERTICAL / HORIZONTAL LINE", "P OR ESCAPE"},
      {"keys_menus", TInputDevice::Mouse, true, "Z / X:", "P OR ESCAPE"},
      {"pad", TInputDevice::Pad, false, "A / B: VERTICAL / HORIZONTAL LINE", "START"},
      {"touch", TInputDevice::Touch, false, "SWIPE UP OR DOWN: VERTICAL LINE", "TWO FINGERS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LastDevice = c.device;
    if (c.keysHoldMenus) KeysTookHighlight();
    game->Frames(1, kFrame);
    EXPECT_NE(std::string(PlayHintLine(0)).find(c.line0), std::string::npos) << PlayHintLine(0);
    EXPECT_NE(std::string(PlayHintLine(1)).find(c.line1), std::string::npos) << PlayHintLine(1);
    EXPECT_GT(HintPixels(), 300);
    EXPECT_TRUE(game->Screenshot(ArtifactPath(std::string("hint_") + c.name + ".png")));
    game->MoveMouse(-40, c.keysHoldMenus ? -41 : -40);  // the mouse takes the highlight back
  }

  // A real pad: a press on its d-pad makes it the device used last.
  ASSERT_TRUE(game->AttachPad());
  LastDevice = TInputDevice::Mouse;
  game->PadButton(PlatPadButton::DpadLeft, true);
  game->PadButton(PlatPadButton::DpadLeft, false);
  game->Frames(1, kFrame);
  EXPECT_NE(std::string(PlayHintLine(0)).find("A / B"), std::string::npos) << PlayHintLine(0);
}

}  // namespace
