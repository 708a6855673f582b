// Pads, held keys and fingers through the real loop and SDL's own queue: a virtual pad that
// SDL takes for a game controller, key and finger messages pushed as the keyboard and a touch
// screen send them. A probe scene in place of the game's screens records what the key and
// mouse passes see, and asks for play's devices in its update pass as the field does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game_driver.h"
#include "game_field.h"
#include "game_startup.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genDevices.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genWindow.h"
#include "menu_common.h"
#include "play_screen.h"
#include "test_files.h"

namespace {
using Finger = GameDriver::FingerAction;

int focusLosses = 0;
void CountFocusLoss() { ++focusLosses; }

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class TProbe : public TGENBase2DSceneObject {
 public:
  TProbe() { KeyInputOn = MouseInputOn = true; }
  void Draw() override {}
  void Update(uint32_t) override {
    if (play) PlayTakesDevices = true;
  }
  void KeyInput() override {
    if (LastNavKey != TNavKey::None) navs.push_back(LastNavKey);
    LastNavKey = TNavKey::None;
    if (LastChar != 0) chars.push_back(LastChar);
    LastChar = 0;
  }
  void MouseInput() override {
    left = MouseButtons[0] != 0;
    right = MouseButtons[1] != 0;
    leftPasses += left;
    rightPasses += right;
    TTouchGesture g;
    if (TakeTouchGesture(g)) gestures.push_back(g);
    if (TakeTouchGesture(g)) ++secondGestures;
  }
  void Clear() {
    navs.clear();
    chars.clear();
    gestures.clear();
    leftPasses = rightPasses = secondGestures = 0;
  }

  bool play = false;
  std::vector<TNavKey> navs;
  std::vector<uint8_t> chars;
  std::vector<TTouchGesture> gestures;
  bool left = false, right = false;
  int leftPasses = 0, rightPasses = 0, secondGestures = 0;
};

class Devices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 400));
    TGENGameHooks hooks = GameHooks();
    hooks.focusLost = CountFocusLoss;
    SetGameHooks(hooks);
    focusLosses = 0;
    scene.AddObject(&probe);
    ActiveScene = &scene;
  }
  void TearDown() override {
    ActiveScene = MainMenuScene;
    SetGameHooks(GameHooks());
  }
  // The probe asks for the devices in its update pass: the step after the next frame's is
  // play's.
  void Play(bool on) {
    probe.play = on;
    game.Frames(2);
    ASSERT_EQ(DevicesInPlay(), on);
    probe.Clear();
  }
  void Tap(PlatPadButton b) {
    game.PadButton(b, true);
    game.PadButton(b, false);
  }
  void TapKey(PlatHeldKey k) {
    game.KeyHeld(k, true);
    game.KeyHeld(k, false);
  }
  static void Put(float x, float y) { PlaceCursor(x, y, TInputDevice::Mouse, SceneViewport); }
  std::string Log() const { return ReadFile(game.dir() + "log.txt"); }

  GameDriver game;
  TProbe probe;  // before the scene, which unlinks it as it goes
  TGEN2DScene scene;
};

constexpr float kLeftEdge = -25 + kCursorInset, kRightEdge = 45 - kCursorInset;
constexpr float kBottomEdge = -44 + kCursorInset, kTopEdge = 44 - kCursorInset;

// ---- Pads ------------------------------------------------------------------------------------

TEST_F(Devices, PadsComeAndGoInTheLogAndThePadThatPlayedPausesAsItGoes) {
  ASSERT_TRUE(game.AttachPad("Vortiq Test Pad"));
  EXPECT_EQ(PadCount(), 1);
  EXPECT_EQ(Count(Log(), "Game pad added: Vortiq Test Pad\r\n"), 1u);
  game.DetachPad();  // never used: leaves quietly
  EXPECT_EQ(PadCount(), 0);
  EXPECT_EQ(Count(Log(), "Game pad removed: Vortiq Test Pad\r\n"), 1u);
  EXPECT_EQ(focusLosses, 0);

  ASSERT_TRUE(game.AttachPad("Vortiq Test Pad"));
  Tap(PlatPadButton::DpadDown);
  game.Frames(1);
  RumblePad();  // the virtual pad has no motor: nothing happens, nothing breaks
  game.DetachPad();
  EXPECT_EQ(focusLosses, 1);
  EXPECT_EQ(Count(Log(), "Game pad removed: Vortiq Test Pad\r\n"), 2u);

  // A joystick SDL cannot map: told once, never opened.
  ASSERT_TRUE(game.AttachPad("Vortiq Odd Stick", false));
  game.Frames(5);
  game.DetachPad();
  game.Frames(5);
  const std::string log = Log();
  EXPECT_EQ(Count(log, "Game pad without a mapping ignored: Vortiq Odd Stick\r\n"), 1u);
  EXPECT_EQ(Count(log, "Vortiq Odd Stick"), 1u);
  EXPECT_EQ(PadCount(), 0);
  EXPECT_EQ(focusLosses, 1);
}

TEST_F(Devices, PadIsMenuKeysOutsidePlay) {
  ASSERT_TRUE(game.AttachPad());
  game.Frames(1);
  // Held, the d-pad repeats as a key does.
  game.PadButton(PlatPadButton::DpadDown, true);
  std::vector<double> at;
  for (int f = 0; f < 90; ++f) {
    const size_t before = probe.navs.size();
    game.Frames(1, 100);
    for (size_t i = before; i < probe.navs.size(); ++i) at.push_back(f * 0.01);
  }
  game.PadButton(PlatPadButton::DpadDown, false);
  game.Frames(60, 100);
  const std::vector<double> want{0, kNavRepeatDelay, kNavRepeatDelay + kNavRepeatEvery,
                                 kNavRepeatDelay + 2 * kNavRepeatEvery,
                                 kNavRepeatDelay + 3 * kNavRepeatEvery,
                                 kNavRepeatDelay + 4 * kNavRepeatEvery};
  ASSERT_EQ(at.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(at[i], want[i], 0.011) << i;
  EXPECT_EQ(probe.navs, std::vector<TNavKey>(want.size(), TNavKey::Down));

  // The stick points the same way once well out of the middle.
  struct StickCase {
    PlatPadAxis axis;
    float value;
    TNavKey nav;
  } sticks[] = {
      {PlatPadAxis::LeftY, -1, TNavKey::Up},      {PlatPadAxis::LeftY, 0.8f, TNavKey::Down},
      {PlatPadAxis::LeftX, -0.7f, TNavKey::Left}, {PlatPadAxis::LeftX, 1, TNavKey::Right},
      {PlatPadAxis::LeftX, 0.4f, TNavKey::None},
  };
  for (const StickCase& c : sticks) {
    probe.Clear();
    game.PadAxis(c.axis, c.value);
    game.Frames(20, 100);  // shorter than the repeat delay
    game.PadAxis(c.axis, 0);
    game.Frames(1);
    const std::vector<TNavKey> want =
        c.nav == TNavKey::None ? std::vector<TNavKey>{} : std::vector<TNavKey>{c.nav};
    EXPECT_EQ(probe.navs, want) << static_cast<int>(c.axis) << " " << c.value;
  }

  struct ButtonCase {
    PlatPadButton button;
    uint8_t ch;
  } buttons[] = {{PlatPadButton::A, 13},
                 {PlatPadButton::B, 27},
                 {PlatPadButton::Start, 19},
                 {PlatPadButton::Back, 19}};
  for (const ButtonCase& c : buttons) {
    probe.Clear();
    Tap(c.button);
    game.Frames(2);
    EXPECT_EQ(probe.chars, std::vector<uint8_t>{c.ch}) << static_cast<int>(c.button);
    EXPECT_EQ(probe.leftPasses + probe.rightPasses, 0);  // no button of the mouse's
  }
}

TEST_F(Devices, PadPlaysThroughTheButtonsAndTheCursor) {
  ASSERT_TRUE(game.AttachPad());
  Play(true);
  struct ButtonCase {
    PlatPadButton button;
    bool left;
  } buttons[] = {{PlatPadButton::A, true}, {PlatPadButton::B, false}};
  for (const ButtonCase& c : buttons) {
    probe.Clear();
    game.PadButton(c.button, true);
    game.Frames(3);
    game.PadButton(c.button, false);
    game.Frames(1);
    EXPECT_FALSE(probe.left || probe.right);
    Tap(c.button);  // between two frames: one pass still sees it
    game.Frames(2);
    EXPECT_EQ(c.left ? probe.leftPasses : probe.rightPasses, 4);
    EXPECT_EQ(c.left ? probe.rightPasses : probe.leftPasses, 0);
    EXPECT_TRUE(probe.chars.empty());  // no Return or Escape in play
  }
  probe.Clear();
  Tap(PlatPadButton::Start);
  game.Frames(1);
  EXPECT_EQ(probe.chars, std::vector<uint8_t>{19});

  // The d-pad steps as the arrow keys do.
  Put(0, 0);
  Tap(PlatPadButton::DpadRight);
  game.Frames(1);
  EXPECT_NEAR(CursorX, kKeyStep, 1e-4);
  EXPECT_EQ(LastDevice, TInputDevice::Pad);
  EXPECT_TRUE(CursorMovedByDevice());
  EXPECT_TRUE(probe.navs.empty());  // nor is it a menu key

  // The stick: nothing inside the dead zone, then a squared curve up to the field's width a
  // second, the same speed on screen upwards.
  struct StickCase {
    PlatPadAxis axis;
    float value;
    float speed;  // world x units a second, on screen
  } sticks[] = {
      {PlatPadAxis::LeftX, 0.15f, 0},
      {PlatPadAxis::LeftX, 0.6f, kFieldWidth * 0.25f},
      {PlatPadAxis::LeftX, 1, kFieldWidth},
      {PlatPadAxis::LeftX, -1, -kFieldWidth},
      {PlatPadAxis::LeftY, -1, kFieldWidth},  // the stick's y points down
  };
  for (const StickCase& c : sticks) {
    const bool x = c.axis == PlatPadAxis::LeftX;
    Put(x ? 5 : 0, x ? 0 : -20);
    game.PadAxis(c.axis, c.value);
    game.Frames(18, 166);
    game.PadAxis(c.axis, 0);
    const float seconds = 18 * 166 / 10000.0f;
    if (x) {
      EXPECT_NEAR(CursorX - 5, c.speed * seconds, 0.05) << c.value;
      EXPECT_NEAR(CursorY, 0, 1e-4);
    } else {
      EXPECT_NEAR((CursorY + 20) * YUnitInX(), c.speed * seconds, 0.05) << c.value;
    }
    float px = 0, py = 0;
    WorldToPixel(CursorX, CursorY, SceneViewport, px, py);
    EXPECT_NEAR(CursorPixelX, px, 0.51f);
    EXPECT_NEAR(CursorPixelY, py, 0.51f);
  }
  // Full deflection crosses the field in about a second, and stops strictly inside it.
  Put(kLeftEdge, 0);
  game.PadAxis(PlatPadAxis::LeftX, 1);
  game.Frames(60, 166);
  EXPECT_GT(CursorX, kRightEdge - 1);
  game.Frames(10, 166);
  EXPECT_FLOAT_EQ(CursorX, kRightEdge);
  game.PadAxis(PlatPadAxis::LeftX, 0);

  // Out of play the pad lets go of what it held there.
  game.PadButton(PlatPadButton::A, true);
  game.Frames(1);
  EXPECT_TRUE(probe.left);
  Play(false);
  game.Frames(1);
  EXPECT_FALSE(probe.left);
  game.PadButton(PlatPadButton::A, false);
}

TEST(PadMappings, TheSettingsFolderFileAddsMappingsAndALineSDLRefusesIsLogged) {
  constexpr const char* kGuid = "03000000f0ca0000e1a5000001010000";
  constexpr const char* kOtherGuid = "03000000f0ca0000e1a6000001010000";
  // SDL keeps the lines of the system it runs on.
  const std::string system = SDL_GetPlatform();
  const std::string otherSystem = system == "Windows" ? "Linux" : "Windows";
  TempDir dir;
  CopyGameTo(dir.path());
  WriteFile(dir.path() + "data/gamecontrollerdb.txt",
            std::string("# Pads for the game\n"
                        "\n") +
                kGuid + ",Vortiq Remapped Pad,a:b1,b:b0,leftx:a0,lefty:a1,platform:" + system +
                ",\r\n" + "this line is no mapping\n" + kOtherGuid +
                ",Other System Pad,a:b0,b:b1,platform:" + otherSystem + ",\n");
  GameDriver::Options o;
  o.programDir = dir.path();
  GameDriver game(o);
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 400));
  const std::string log = ReadFile(dir.path() + "log.txt");
  EXPECT_EQ(Count(log, "gamecontrollerdb.txt line 4: not a pad mapping, skipped\r\n"), 1u);
  EXPECT_EQ(Count(log, "not a pad mapping"), 1u);
  EXPECT_EQ(Count(log, "Game pad mappings from gamecontrollerdb.txt: 1\r\n"), 1u);
  char* mine = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kGuid));
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(std::string(mine).find("Vortiq Remapped Pad"), std::string::npos);
  SDL_free(mine);
  // Another system's line is left out, as SDL leaves it out of a whole file.
  char* other = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kOtherGuid));
  EXPECT_EQ(other, nullptr);
  SDL_free(other);
}

// SDL's messages for the pads there at the start are gone once the window is made (an event
// filter set drops what waits); they are found all the same.
TEST(PadsAtTheStart, APadPluggedInBeforeTheGameStartsIsOpened) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc d{};
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  d.name = "Vortiq Early Pad";
  const int index = SDL_JoystickAttachVirtualEx(&d);
  ASSERT_GE(index, 0);
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  {
    GameDriver game;
    ASSERT_TRUE(game.started());
    game.Frames(1);
    EXPECT_EQ(PadCount(), 1);
    EXPECT_EQ(Count(ReadFile(game.dir() + "log.txt"), "Game pad added: Vortiq Early Pad\r\n"), 1u);
    LastChar = 0;
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    game.Pump();
    EXPECT_EQ(LastChar, 13);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    game.Pump();
    LastChar = 0;
  }
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST(PadsInTheGame, UnpluggingThePadThatPlayedPausesTheGame) {
  GameDriver game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 400));
  ASSERT_TRUE(game.AttachPad());
  SetActiveScene(PlayScene);
  GameField->StartGame(2);
  ASSERT_TRUE(game.FramesUntil([] { return !GetReady; }, 400));
  ASSERT_TRUE(GameRunning);
  game.PadAxis(PlatPadAxis::LeftX, 0.5f);
  game.Frames(5);
  game.PadAxis(PlatPadAxis::LeftX, 0);
  game.DetachPad();
  game.Frames(3);
  EXPECT_FALSE(GameRunning);
}

// ---- Held keys -------------------------------------------------------------------------------

TEST_F(Devices, HeldKeysMoveTheCursorInPlayFromAStepToAGlide) {
  Play(true);
  Put(0, 0);
  const float up = kKeyStep / YUnitInX();
  struct TapCase {
    PlatHeldKey key;
    float dx, dy;
  } taps[] = {{PlatHeldKey::Right, kKeyStep, 0},
              {PlatHeldKey::Left, -kKeyStep, 0},
              {PlatHeldKey::Up, 0, up},
              {PlatHeldKey::Down, 0, -up}};
  for (const TapCase& c : taps) {
    const float x0 = CursorX, y0 = CursorY;
    TapKey(c.key);
    game.Frames(1);
    EXPECT_NEAR(CursorX - x0, c.dx, 1e-4) << static_cast<int>(c.key);
    EXPECT_NEAR(CursorY - y0, c.dy, 1e-4) << static_cast<int>(c.key);
    EXPECT_EQ(LastDevice, TInputDevice::Keys);
  }
  // Held shorter than the glide waits: still one step.
  float x0 = CursorX;
  game.KeyHeld(PlatHeldKey::Right, true);
  game.Frames(6, 166);
  game.KeyHeld(PlatHeldKey::Right, false);
  game.Frames(1);
  EXPECT_NEAR(CursorX - x0, kKeyStep, 1e-4);

  // From one side, across the field in about 1.5 s: not yet at 1.2 s.
  game.KeyHeld(PlatHeldKey::Left, true);
  game.Frames(150, 150);
  game.KeyHeld(PlatHeldKey::Left, false);
  EXPECT_FLOAT_EQ(CursorX, kLeftEdge);
  game.KeyHeld(PlatHeldKey::Right, true);
  game.Frames(80, 150);
  EXPECT_GT(CursorX - kLeftEdge, 45);
  EXPECT_LT(CursorX - kLeftEdge, 60);
  game.Frames(20, 150);
  EXPECT_GT(CursorX, kRightEdge - 1);
  game.Frames(10, 150);
  game.KeyHeld(PlatHeldKey::Right, false);
  EXPECT_FLOAT_EQ(CursorX, kRightEdge);
  EXPECT_TRUE(InsideField(CursorX, CursorY));
  // Up and down stop strictly inside too.
  for (PlatHeldKey k : {PlatHeldKey::Up, PlatHeldKey::Down}) {
    game.KeyHeld(k, true);
    game.Frames(150, 150);
    game.KeyHeld(k, false);
    EXPECT_FLOAT_EQ(CursorY, k == PlatHeldKey::Up ? kTopEdge : kBottomEdge);
    EXPECT_TRUE(InsideField(CursorX, CursorY));
  }
  // The menus that come after play leave the highlight to the keys.
  EXPECT_FALSE(MouseHasHighlight());
}

TEST_F(Devices, ZAndXHoldTheButtonsAndCtrlMakesALeftClickARightOneInPlayOnly) {
  Play(true);
  struct KeyCase {
    PlatHeldKey key;
    bool left;
  } keys[] = {{PlatHeldKey::Z, true}, {PlatHeldKey::X, false}};
  for (const KeyCase& c : keys) {
    probe.Clear();
    game.KeyHeld(c.key, true);
    game.Frames(3);
    game.KeyHeld(c.key, false);
    game.Frames(1);
    EXPECT_FALSE(probe.left || probe.right);
    TapKey(c.key);
    game.Frames(2);
    EXPECT_EQ(c.left ? probe.leftPasses : probe.rightPasses, 4);
    EXPECT_EQ(c.left ? probe.rightPasses : probe.leftPasses, 0);
  }
  // The mouse and Z hold the left button side by side: one letting go leaves it held.
  game.KeyHeld(PlatHeldKey::Z, true);
  game.Press(0);
  game.Frames(1);
  game.Release(0);
  game.Frames(2);
  EXPECT_TRUE(probe.left);
  game.KeyHeld(PlatHeldKey::Z, false);
  game.Frames(1);
  EXPECT_FALSE(probe.left);

  game.KeyHeld(PlatHeldKey::Ctrl, true);
  probe.Clear();
  game.Press(0);
  game.Frames(2);
  game.KeyHeld(PlatHeldKey::Ctrl, false);  // the release still lets the right one go
  game.Release(0);
  game.Frames(1);
  EXPECT_EQ(probe.rightPasses, 2);
  EXPECT_EQ(probe.leftPasses, 0);
  EXPECT_FALSE(probe.right);

  // In the menus: a Ctrl+click is a click; Z, X and held arrows do nothing.
  Play(false);
  Put(3, 3);
  game.KeyHeld(PlatHeldKey::Ctrl, true);
  game.Press(0);
  game.Frames(1);
  game.Release(0);
  game.KeyHeld(PlatHeldKey::Ctrl, false);
  game.KeyHeld(PlatHeldKey::Z, true);
  game.KeyHeld(PlatHeldKey::Right, true);
  game.Frames(40);
  game.KeyHeld(PlatHeldKey::Z, false);
  game.KeyHeld(PlatHeldKey::Right, false);
  game.Frames(1);
  EXPECT_EQ(probe.leftPasses, 1);
  EXPECT_EQ(probe.rightPasses, 0);
  EXPECT_FLOAT_EQ(CursorX, 3);
  EXPECT_EQ(probe.navs, std::vector<TNavKey>{TNavKey::Right});  // the arrow's own message
}

TEST_F(Devices, ARealMouseMoveTakesTheCursorBack) {
  Play(true);
  game.MoveMouse(0, 0);
  const int px = CursorPixelX, py = CursorPixelY;
  EXPECT_FALSE(CursorMovedByDevice());
  TapKey(PlatHeldKey::Right);
  game.Frames(1);
  const float moved = CursorX;
  EXPECT_TRUE(CursorMovedByDevice());
  game.MoveMousePixel(px, py);  // the pointer reported where it stood: no move of the mouse
  EXPECT_FLOAT_EQ(CursorX, moved);
  EXPECT_EQ(LastDevice, TInputDevice::Keys);
  game.MoveMouse(5, 5);
  EXPECT_NEAR(CursorX, 5, 0.1);
  EXPECT_NEAR(CursorY, 5, 0.2);
  EXPECT_EQ(LastDevice, TInputDevice::Mouse);
  EXPECT_FALSE(CursorMovedByDevice());
  EXPECT_TRUE(MouseHasHighlight());
}

// ---- Touch -----------------------------------------------------------------------------------

TEST_F(Devices, FingersGiveSwipesTapsAndTwoFingerTapsInPlay) {
  Play(true);
  struct SwipeCase {
    const char* what;
    float x0, y0, x1, y1;
    bool vertical;
  } swipes[] = {
      {"up", 0, 0, 0, 10, true},
      {"sideways", 5, 5, 9, 6, false},
      // More up than sideways in world units, less on the screen.
      {"on screen", -10, -10, -7.5f, -7, false},
      {"down, just far enough", 0, 0, 0, -2.9f, true},
  };
  for (const SwipeCase& c : swipes) {
    probe.Clear();
    game.Finger(Finger::Down, 1, c.x0, c.y0);
    game.Finger(Finger::Move, 1, (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
    game.Finger(Finger::Move, 1, c.x1, c.y1);
    game.Frames(1);  // out while the finger is still down
    ASSERT_EQ(probe.gestures.size(), 1u) << c.what;
    const TTouchGesture& g = probe.gestures[0];
    EXPECT_EQ(g.kind, TTouchGestureKind::Swipe) << c.what;
    EXPECT_NEAR(g.x, c.x0, 0.01) << c.what;
    EXPECT_NEAR(g.y, c.y0, 0.01) << c.what;
    EXPECT_EQ(g.vertical, c.vertical) << c.what;
    game.Finger(Finger::Move, 1, c.x1 + 10, c.y1 - 10);
    game.Finger(Finger::Up, 1, c.x1 + 10, c.y1 - 10);
    game.Frames(2);
    EXPECT_EQ(probe.gestures.size(), 1u) << c.what;  // one swipe a touch
  }

  struct TapCase {
    const char* what;
    float x0, y0, x1, y1;
  } taps[] = {{"still", 12, -7, 12, -7}, {"a little moved", 12, -7, 13.9f, -7}};
  for (const TapCase& c : taps) {
    probe.Clear();
    game.Finger(Finger::Down, 2, c.x0, c.y0);
    game.Finger(Finger::Move, 2, c.x1, c.y1);
    game.Frames(1);
    EXPECT_TRUE(probe.gestures.empty()) << c.what;
    game.Finger(Finger::Up, 2, c.x1, c.y1);
    game.Frames(1);
    ASSERT_EQ(probe.gestures.size(), 1u) << c.what;
    EXPECT_EQ(probe.gestures[0].kind, TTouchGestureKind::Tap) << c.what;
    EXPECT_NEAR(probe.gestures[0].x, c.x1, 0.01) << c.what;
    EXPECT_NEAR(probe.gestures[0].y, c.y1, 0.01) << c.what;
    EXPECT_EQ(probe.leftPasses, 0) << c.what;  // no click in play
  }

  probe.Clear();
  game.Finger(Finger::Down, 3, 0, 0);
  game.Finger(Finger::Down, 4, 10, 20);
  game.Frames(1);
  game.Finger(Finger::Up, 3, 0, 0);
  game.Frames(1);
  game.Finger(Finger::Up, 4, 10, 20);
  game.Frames(1);
  ASSERT_EQ(probe.gestures.size(), 1u);
  EXPECT_EQ(probe.gestures[0].kind, TTouchGestureKind::TwoFingerTap);
  EXPECT_NEAR(probe.gestures[0].x, 5, 0.01);
  EXPECT_NEAR(probe.gestures[0].y, 10, 0.01);

  // Two fingers, one of them moving: no gesture at all.
  probe.Clear();
  game.Finger(Finger::Down, 5, 0, 0);
  game.Finger(Finger::Down, 6, 10, 0);
  game.Finger(Finger::Move, 6, 10, 10);
  game.Finger(Finger::Up, 5, 0, 0);
  game.Finger(Finger::Up, 6, 10, 10);
  game.Frames(3);
  EXPECT_TRUE(probe.gestures.empty());

  // Two taps between two frames: one a frame, in order.
  probe.Clear();
  for (float x : {1.0f, 2.0f}) {
    game.Finger(Finger::Down, 7, x, x);
    game.Finger(Finger::Up, 7, x, x);
  }
  game.Frames(1);
  ASSERT_EQ(probe.gestures.size(), 1u);
  EXPECT_EQ(probe.secondGestures, 0);
  game.Frames(1);
  ASSERT_EQ(probe.gestures.size(), 2u);
  EXPECT_NEAR(probe.gestures[0].x, 1, 0.01);
  EXPECT_NEAR(probe.gestures[1].x, 2, 0.01);
}

TEST_F(Devices, AFingerDownIsFollowedInPlayAndATapIsAClickInTheMenus) {
  Play(true);
  game.Finger(Finger::Down, 1, 3, 4);
  TTouchState t;
  ASSERT_TRUE(TouchHeld(t));
  EXPECT_NEAR(t.x0, 3, 0.01);
  EXPECT_NEAR(t.y0, 4, 0.01);
  EXPECT_FALSE(t.moved);
  game.Finger(Finger::Move, 1, 3.5f, 9);
  ASSERT_TRUE(TouchHeld(t));
  EXPECT_TRUE(t.moved);
  EXPECT_TRUE(t.vertical);
  EXPECT_NEAR(t.x, 3.5, 0.01);
  EXPECT_NEAR(t.y, 9, 0.01);
  game.Frames(1);
  EXPECT_NEAR(CursorX, 3.5, 0.01);  // the cursor stands under the finger
  EXPECT_NEAR(CursorY, 9, 0.01);
  EXPECT_EQ(LastDevice, TInputDevice::Touch);
  EXPECT_TRUE(CursorMovedByDevice());
  game.Finger(Finger::Down, 2, 20, 20);
  EXPECT_FALSE(TouchHeld(t));  // two fingers are no aim
  game.Finger(Finger::Up, 1, 3.5f, 9);
  game.Finger(Finger::Up, 2, 20, 20);
  EXPECT_FALSE(TouchHeld(t));

  Play(false);
  game.Finger(Finger::Down, 3, 20, 30);
  game.Finger(Finger::Up, 3, 20, 30);
  game.Frames(1);
  EXPECT_EQ(probe.leftPasses, 1);  // the press, seen by one pass
  EXPECT_NEAR(CursorX, 20, 0.01);
  EXPECT_NEAR(CursorY, 30, 0.01);
  game.Frames(1);
  EXPECT_FALSE(probe.left);
  // A swipe in the menus is nothing; and no gesture comes out there at all.
  game.Finger(Finger::Down, 4, 0, 0);
  game.Finger(Finger::Move, 4, 0, 20);
  game.Finger(Finger::Up, 4, 0, 20);
  game.Frames(2);
  EXPECT_EQ(probe.leftPasses, 1);
  EXPECT_TRUE(probe.gestures.empty());
}
}  // namespace
