// The buttons' several holders, the cursor's owner and the pad and finger bookkeeping of
// genDevices, fed window messages by hand (no SDL, no window).
#include <gtest/gtest.h>

#include <vector>

#include "genDevices.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSettings.h"
#include "plat_window.h"

namespace {
class InputDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    GENSettings.genWindowWidth = 640;
    GENSettings.genWindowHeight = 480;
    GENSettings.cg2DRight = 100;
    GENSettings.cg2DTop = 100;
    GENSettings.cgCenterXY = true;
    ResetInput();
    ResetDevices();
    focusLosses = 0;
  }
  void TearDown() override {
    ResetInput();
    ResetDevices();
  }
  static void Send(PlatEvent e) { DeviceEvent(e, CountFocusLoss); }
  static void Pad(PlatEventKind kind, int64_t id) {
    PlatEvent e;
    e.kind = kind;
    e.id = id;
    e.text = "Pad " + std::to_string(id);
    Send(e);
  }
  static void Button(int64_t pad, PlatPadButton b, bool down) {
    PlatEvent e;
    e.kind = PlatEventKind::PadButton;
    e.id = pad;
    e.button = static_cast<int>(b);
    e.down = down;
    Send(e);
  }
  static void FingerEvent(PlatEventKind kind, int64_t id, float x, float y) {
    float px = 0, py = 0;
    WorldToPixel(x, y, SceneViewport, px, py);
    PlatEvent e;
    e.kind = kind;
    e.id = id;
    e.fx = px;
    e.fy = py;
    Send(e);
  }
  // One frame as the loop runs it, with play taking the devices or not.
  static void Frame(bool play) {
    PlayTakesDevices = play;
    DevicesFrame(166);
    InputFrameDone();
    DevicesFrameDone();
    PlayTakesDevices = play;  // as the game's update pass sets it again
  }
  static void CountFocusLoss() { ++focusLosses; }
  static int focusLosses;
};
int InputDevices::focusLosses = 0;

TEST_F(InputDevices, EachHolderLetsGoOnlyOfItsOwnHold) {
  struct Step {
    enum { Hold, Let, Frame } what;
    TButtonHolder by;
    uint8_t want;  // MouseButtons[0] afterwards
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"the mouse lets go, the keys still hold",
       {{Step::Hold, TButtonHolder::Keys, 1},
        {Step::Frame, TButtonHolder::Keys, 1},
        {Step::Hold, TButtonHolder::Mouse, 1},
        {Step::Let, TButtonHolder::Mouse, 1},
        {Step::Frame, TButtonHolder::Keys, 1},
        {Step::Let, TButtonHolder::Keys, 0}}},
      {"a tap of a pad between two frames shows one pass the press",
       {{Step::Hold, TButtonHolder::Pad, 1},
        {Step::Let, TButtonHolder::Pad, 1},
        {Step::Frame, TButtonHolder::Pad, 0}}},
      {"the last holder's release waits for the frame a press came in",
       {{Step::Hold, TButtonHolder::Mouse, 1},
        {Step::Frame, TButtonHolder::Mouse, 1},
        {Step::Hold, TButtonHolder::Keys, 1},
        {Step::Let, TButtonHolder::Mouse, 1},
        {Step::Let, TButtonHolder::Keys, 1},
        {Step::Frame, TButtonHolder::Keys, 0}}},
      {"a holder that holds nothing lets nothing go",
       {{Step::Hold, TButtonHolder::Mouse, 1},
        {Step::Frame, TButtonHolder::Mouse, 1},
        {Step::Let, TButtonHolder::Keys, 1},
        {Step::Let, TButtonHolder::Pad, 1},
        {Step::Frame, TButtonHolder::Mouse, 1}}},
  };
  for (const auto& c : cases) {
    ResetInput();
    int i = 0;
    for (const Step& s : c.steps) {
      if (s.what == Step::Frame)
        InputFrameDone();
      else if (s.by == TButtonHolder::Mouse)
        MouseButton(0, s.what == Step::Hold);
      else
        HoldButton(0, s.what == Step::Hold, s.by);
      EXPECT_EQ(MouseButtons[0], s.want) << c.what << ", step " << i;
      ++i;
    }
  }
}

TEST_F(InputDevices, WorldAndPixelsMapBothWays) {
  const TGENViewport viewports[] = {{}, {0, 0, 640, 480}, {200, 0, 1200, 900}, {0, 100, 800, 600}};
  for (bool centred : {true, false}) {
    GENSettings.cgCenterXY = centred;
    for (const TGENViewport& v : viewports) {
      for (float px : {0.0f, 13.5f, 320.0f, 1000.25f}) {
        float x = 0, y = 0, bx = 0, by = 0;
        PixelToWorld(px, px / 2, v, x, y);
        WorldToPixel(x, y, v, bx, by);
        EXPECT_NEAR(bx, px, 1e-3) << v.x << "," << v.y << " " << centred;
        EXPECT_NEAR(by, px / 2, 1e-3) << v.x << "," << v.y << " " << centred;
      }
    }
  }
}

TEST_F(InputDevices, TheMouseTakesTheCursorBackOnlyByMovingIt) {
  MouseMoved(100, 100, TGENViewport{});
  const float mouseX = CursorX;
  PlaceCursor(10, 10, TInputDevice::Pad, TGENViewport{});
  EXPECT_TRUE(CursorMovedByDevice());
  float px = 0, py = 0;
  WorldToPixel(10, 10, TGENViewport{}, px, py);
  EXPECT_EQ(CursorPixelX, static_cast<int>(px + 0.5f));
  EXPECT_EQ(CursorPixelY, static_cast<int>(py + 0.5f));
  MouseMoved(100, 100, TGENViewport{});  // a window raised reports the pointer where it was
  EXPECT_FLOAT_EQ(CursorX, 10);
  EXPECT_EQ(LastDevice, TInputDevice::Pad);
  MouseMoved(101, 100, TGENViewport{});
  EXPECT_NEAR(CursorX, mouseX + 100.0f / 640, 1e-4);
  EXPECT_EQ(LastDevice, TInputDevice::Mouse);
  EXPECT_FALSE(CursorMovedByDevice());
  // With no device in between, a report of the same place still counts, as it always did.
  PlaceCursor(0, 0, TInputDevice::Mouse, TGENViewport{});
  MouseMoved(101, 100, TGENViewport{});
  EXPECT_NEAR(CursorX, mouseX + 100.0f / 640, 1e-4);
}

TEST_F(InputDevices, APadThatGoesLetsGoOfItsButtonsAndOnlyThePadUsedLastPauses) {
  Pad(PlatEventKind::PadAdded, 1);
  Pad(PlatEventKind::PadAdded, 2);
  EXPECT_EQ(PadCount(), 2);
  Frame(true);
  // Both hold A; one letting go leaves the button held.
  Button(1, PlatPadButton::A, true);
  Button(2, PlatPadButton::A, true);
  Frame(true);
  Button(1, PlatPadButton::A, false);
  Frame(true);
  EXPECT_EQ(MouseButtons[0], 1);
  // Pad 2 was used last. Pad 1 leaving pauses nothing; pad 2 leaving without letting go of A
  // (not every driver says so) frees the button and pauses.
  Pad(PlatEventKind::PadRemoved, 1);
  EXPECT_EQ(focusLosses, 0);
  Pad(PlatEventKind::PadRemoved, 2);
  EXPECT_EQ(focusLosses, 1);
  EXPECT_EQ(MouseButtons[0], 0);
  EXPECT_EQ(PadCount(), 0);
  // Messages of a pad that is gone are dropped.
  Button(2, PlatPadButton::A, true);
  EXPECT_EQ(MouseButtons[0], 0);
  EXPECT_EQ(LastChar, 0);
}

TEST_F(InputDevices, AGestureNobodyTookInItsFrameIsDropped) {
  Frame(true);
  FingerEvent(PlatEventKind::FingerDown, 1, 0, 0);
  FingerEvent(PlatEventKind::FingerUp, 1, 0, 0);
  FingerEvent(PlatEventKind::FingerDown, 2, 5, 5);
  FingerEvent(PlatEventKind::FingerUp, 2, 5, 5);
  Frame(true);  // the first tap's frame: not taken
  TTouchGesture g;
  ASSERT_TRUE(TakeTouchGesture(g));
  EXPECT_NEAR(g.x, 5, 1e-3);
  EXPECT_FALSE(TakeTouchGesture(g));
  Frame(true);
  EXPECT_FALSE(TakeTouchGesture(g));
  // A finger never seen coming down changes nothing.
  FingerEvent(PlatEventKind::FingerUp, 9, 1, 1);
  FingerEvent(PlatEventKind::FingerMove, 9, 1, 1);
  TTouchState t;
  EXPECT_FALSE(TouchHeld(t));
  EXPECT_FALSE(TakeTouchGesture(g));
}
}  // namespace
