#include "genDevices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "genGLRender.h"
#include "genInput.h"
#include "genSettings.h"
#include "genUtils.h"
#include "plat_pads.h"
#include "plat_window.h"

bool PlayTakesDevices = false;
TCursorBox PlayCursorBox;

namespace {
// ---- Pads ----
struct TPad {
  int64_t id = 0;
  std::string name;
  uint32_t buttons = 0;  // bit per PlatPadButton held
  std::array<float, 6> axes{};
};
std::vector<TPad> pads;
int64_t padUsed = 0;
bool padUsedKnown = false;

uint32_t Bit(PlatPadButton b) { return 1u << static_cast<unsigned>(b); }

TPad* FindPad(int64_t id) {
  for (TPad& p : pads)
    if (p.id == id) return &p;
  return nullptr;
}

bool AnyPadHolds(PlatPadButton b) {
  return std::any_of(pads.begin(), pads.end(),
                     [b](const TPad& p) { return (p.buttons & Bit(b)) != 0; });
}

// ---- Directions: keys and d-pads ----
enum TDir : int { kUp, kDown, kLeft, kRight };
constexpr PlatHeldKey kDirKey[4] = {PlatHeldKey::Up, PlatHeldKey::Down, PlatHeldKey::Left,
                                    PlatHeldKey::Right};
constexpr PlatPadButton kDirPad[4] = {PlatPadButton::DpadUp, PlatPadButton::DpadDown,
                                      PlatPadButton::DpadLeft, PlatPadButton::DpadRight};
constexpr TNavKey kDirNav[4] = {TNavKey::Up, TNavKey::Down, TNavKey::Left, TNavKey::Right};
constexpr float kDirX[4] = {0, 0, -1, 1}, kDirY[4] = {1, -1, 0, 0};

std::array<int, 4> padPresses{};      // d-pad presses since the last step
std::array<double, 4> heldFor{};      // seconds a direction has been held in play
std::array<bool, 4> navHeld{};        // as the last step saw the pad's directions
std::array<double, 4> navRepeatIn{};  // seconds to the next repeat
int stickNav = -1;                    // the direction the stick points for the menus
bool inPlay = false;
bool ctrlClick = false;  // the left button's press went down as the right one

constexpr uint32_t kLongestStep = 1000;  // ticks; a stalled frame does not fling the cursor
constexpr float kStickNavOn = 0.5f, kStickNavOff = 0.4f;
constexpr int kMaxNavPerStep = 2;

// Full speed of a held key, world x units a second, so that step and glide together reach
// kFieldWidth kKeyCrossSeconds after the press.
constexpr double kKeySpeed =
    (kFieldWidth - kKeyStep) / (kKeyCrossSeconds - kKeyHoldDelay - kKeyRampSeconds / 2);
constexpr double kStickSpeed = kFieldWidth / kStickCrossSeconds;

// How far a held key has glided t seconds after its press.
double Glided(double t) {
  const double u = t - kKeyHoldDelay;
  if (u <= 0) return 0;
  if (u < kKeyRampSeconds) return kKeySpeed * u * u / (2 * kKeyRampSeconds);
  return kKeySpeed * (kKeyRampSeconds / 2 + (u - kKeyRampSeconds));
}

// ---- Touch ----
struct TFinger {
  int64_t id = 0;
  float x0 = 0, y0 = 0, x = 0, y = 0;
  bool moved = false;
};
std::vector<TFinger> fingers;
// One touch runs from the first finger down to the last one up.
int touchMost = 0;          // fingers down together at most
bool touchSwiped = false;   // its swipe is out
bool touchSpoilt = false;   // more than one finger and one moved: no gesture
float touchMidX = 0, touchMidY = 0;  // halfway between the first two fingers' down points

constexpr size_t kGestureQueue = 8;
bool gestureHeld = false;
TTouchGesture gesture;
std::vector<TTouchGesture> gestureQueue;

void QueueGesture(const TTouchGesture& g) {
  if (!gestureHeld && gestureQueue.empty()) {
    gesture = g;
    gestureHeld = true;
  } else if (gestureQueue.size() < kGestureQueue) {
    gestureQueue.push_back(g);
  }
}

// On screen, in world x units.
float ScreenDistance(float dx, float dy) { return std::hypot(dx, dy * YUnitInX()); }
bool MoreVertical(float dx, float dy) { return std::fabs(dy) * YUnitInX() > std::fabs(dx); }

void ClampToBox(float& x, float& y) {
  const TCursorBox& b = PlayCursorBox;
  const float l = b.left + kCursorInset, r = b.right - kCursorInset;
  const float lo = b.bottom + kCursorInset, hi = b.top - kCursorInset;
  x = l < r ? std::clamp(x, l, r) : (b.left + b.right) / 2;
  y = lo < hi ? std::clamp(y, lo, hi) : (b.bottom + b.top) / 2;
}

// ---- Buttons ----
void LetGo(TButtonHolder by) {
  for (int b = 0; b < 3; ++b)
    if (ButtonHeldBy(b, by)) HoldButton(b, false, by);
}

void PadButton(const PlatEvent& e, TPad& pad) {
  const auto b = static_cast<PlatPadButton>(e.button);
  if (b == PlatPadButton::Other) return;
  const bool was = (pad.buttons & Bit(b)) != 0;
  if (e.down)
    pad.buttons |= Bit(b);
  else
    pad.buttons &= ~Bit(b);
  if (e.down) {
    padUsed = pad.id;
    padUsedKnown = true;
    LastDevice = TInputDevice::Pad;
  }
  if (e.down == was) return;
  for (int d = 0; d < 4; ++d)
    if (b == kDirPad[d] && e.down) ++padPresses[static_cast<size_t>(d)];
  const int button = b == PlatPadButton::A ? 0 : b == PlatPadButton::B ? 1 : -1;
  if (button >= 0) {
    if (!e.down) {
      if (!AnyPadHolds(b)) HoldButton(button, false, TButtonHolder::Pad);
    } else if (PlayTakesDevices) {
      HoldButton(button, true, TButtonHolder::Pad);
    } else {
      CharTyped(button == 0 ? 13 : 27);
    }
  }
  if (e.down && (b == PlatPadButton::Start || b == PlatPadButton::Back)) CharTyped(19);
}

void PadRemoved(const PlatEvent& e, void (*focusLost)()) {
  Log("Game pad removed: " + e.text);
  const auto it =
      std::find_if(pads.begin(), pads.end(), [&e](const TPad& p) { return p.id == e.id; });
  if (it == pads.end()) return;
  pads.erase(it);
  // SDL lets a leaving pad's buttons go first, but not every driver says so.
  if (!AnyPadHolds(PlatPadButton::A)) HoldButton(0, false, TButtonHolder::Pad);
  if (!AnyPadHolds(PlatPadButton::B)) HoldButton(1, false, TButtonHolder::Pad);
  if (padUsedKnown && padUsed == e.id) {
    padUsedKnown = false;
    if (focusLost) focusLost();
  }
}

// ---- Fingers ----
void FingerDown(const PlatEvent& e) {
  float x = 0, y = 0;
  PixelToWorld(e.fx, e.fy, SceneViewport, x, y);
  if (fingers.empty()) {
    touchMost = 0;
    touchSwiped = touchSpoilt = false;
  }
  fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                               [&e](const TFinger& f) { return f.id == e.id; }),
                fingers.end());
  fingers.push_back({e.id, x, y, x, y, false});
  touchMost = std::max(touchMost, static_cast<int>(fingers.size()));
  if (fingers.size() == 2) {
    touchMidX = (fingers[0].x0 + fingers[1].x0) / 2;
    touchMidY = (fingers[0].y0 + fingers[1].y0) / 2;
  }
  if (touchMost > 1 && touchSwiped) touchSpoilt = true;
  LastDevice = TInputDevice::Touch;
  if (PlayTakesDevices && fingers.size() == 1)
    PlaceCursor(x, y, TInputDevice::Touch, SceneViewport);
}

// A finger at its new place: the swipe goes out as soon as the one finger of a touch has
// come far enough.
void FingerAt(TFinger& f, const PlatEvent& e) {
  PixelToWorld(e.fx, e.fy, SceneViewport, f.x, f.y);
  const float dx = f.x - f.x0, dy = f.y - f.y0;
  if (!f.moved && ScreenDistance(dx, dy) >= kTouchMove) {
    f.moved = true;
    if (touchMost > 1) {
      touchSpoilt = true;
    } else if (!touchSwiped) {
      touchSwiped = true;
      if (PlayTakesDevices)
        QueueGesture({TTouchGestureKind::Swipe, f.x0, f.y0, MoreVertical(dx, dy)});
    }
  }
  LastDevice = TInputDevice::Touch;
  if (PlayTakesDevices && fingers.size() == 1)
    PlaceCursor(f.x, f.y, TInputDevice::Touch, SceneViewport);
}

void FingerUp(TFinger& f, const PlatEvent& e) {
  FingerAt(f, e);
  const float x = f.x, y = f.y;
  const int64_t id = f.id;
  fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                               [id](const TFinger& g) { return g.id == id; }),
                fingers.end());
  if (!fingers.empty() || touchSwiped || touchSpoilt) return;
  if (touchMost == 1) {
    if (PlayTakesDevices) {
      QueueGesture({TTouchGestureKind::Tap, x, y, false});
    } else {
      // A click where the finger was; the hold-back shows one pass the press.
      PlaceCursor(x, y, TInputDevice::Touch, SceneViewport);
      MouseButton(0, true);
      MouseButton(0, false);
    }
  } else if (touchMost == 2 && PlayTakesDevices) {
    QueueGesture({TTouchGestureKind::TwoFingerTap, touchMidX, touchMidY, false});
  }
}

TFinger* FindFinger(int64_t id) {
  for (TFinger& f : fingers)
    if (f.id == id) return &f;
  return nullptr;
}

// ---- The device step ----
// The strongest left stick of all pads, as it stands.
void StrongestStick(float& x, float& y) {
  x = y = 0;
  float best = 0;
  for (const TPad& p : pads) {
    const float px = p.axes[static_cast<size_t>(PlatPadAxis::LeftX)];
    const float py = p.axes[static_cast<size_t>(PlatPadAxis::LeftY)];
    const float m = std::hypot(px, py);
    if (m > best) {
      best = m;
      x = px;
      y = py;
    }
  }
}

// The menu direction the stick points, with some slack so that it does not flicker at the
// edge.
int StickDirection(float x, float y) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  if (stickNav >= 0) {
    const float along = stickNav == kUp ? -y : stickNav == kDown ? y : stickNav == kLeft ? -x : x;
    if (along >= kStickNavOff) return stickNav;
  }
  if (std::max(ax, ay) < kStickNavOn) return -1;
  if (ay >= ax) return y < 0 ? kUp : kDown;
  return x < 0 ? kLeft : kRight;
}

void PlayStep(double seconds) {
  float dx = 0, dy = 0;  // on screen, in world x units
  TInputDevice mover = TInputDevice::Mouse;
  for (int d = 0; d < 4; ++d) {
    const auto i = static_cast<size_t>(d);
    const PlatKeyState key = PlatTakeKey(kDirKey[i]);
    const bool padHeld = AnyPadHolds(kDirPad[i]);
    const int presses = key.presses + padPresses[i];
    padPresses[i] = 0;
    double way = 0;
    if (presses > 0) {
      way += static_cast<double>(kKeyStep) * presses;
      heldFor[i] = 0;
    }
    if (key.held || padHeld) {
      way += Glided(heldFor[i] + seconds) - Glided(heldFor[i]);
      heldFor[i] += seconds;
    } else {
      heldFor[i] = 0;
    }
    if (way <= 0) continue;
    dx += static_cast<float>(way) * kDirX[i];
    dy += static_cast<float>(way) * kDirY[i];
    mover = key.presses > 0 || key.held ? TInputDevice::Keys : TInputDevice::Pad;
  }
  float sx = 0, sy = 0;
  StrongestStick(sx, sy);
  const float m = std::min(1.0f, std::hypot(sx, sy));
  if (m > kStickDeadZone) {
    const float n = (m - kStickDeadZone) / (1 - kStickDeadZone);
    const float speed = static_cast<float>(kStickSpeed * seconds) * n * n;
    const float len = std::hypot(sx, sy);
    dx += speed * sx / len;
    dy -= speed * sy / len;  // the stick's y points down
    mover = TInputDevice::Pad;
  }
  if (dx != 0 || dy != 0) {
    float x = CursorX + dx, y = CursorY + dy / YUnitInX();
    ClampToBox(x, y);
    PlaceCursor(x, y, mover, SceneViewport);
    // Menus that come up after play leave their highlight to the keys, not to a cursor
    // the pointer never put there.
    KeysTookHighlight();
  }
  constexpr PlatHeldKey kButtonKey[2] = {PlatHeldKey::Z, PlatHeldKey::X};
  for (int b = 0; b < 2; ++b) {
    const PlatKeyState key = PlatTakeKey(kButtonKey[b]);
    if (key.presses > 0 && !ButtonHeldBy(b, TButtonHolder::Keys)) {
      HoldButton(b, true, TButtonHolder::Keys);
      LastDevice = TInputDevice::Keys;
    }
    // A tap between two frames still shows one pass the press (HoldButton's hold-back).
    if (!key.held && ButtonHeldBy(b, TButtonHolder::Keys))
      HoldButton(b, false, TButtonHolder::Keys);
  }
}

void MenuStep(double seconds) {
  // Keys and pads hold no button outside play; what they held there lets go.
  LetGo(TButtonHolder::Keys);
  LetGo(TButtonHolder::Pad);
  for (PlatHeldKey k : kDirKey) PlatTakeKey(k);
  PlatTakeKey(PlatHeldKey::Z);
  PlatTakeKey(PlatHeldKey::X);
  heldFor.fill(0);
  for (int d = 0; d < 4; ++d) {
    const auto i = static_cast<size_t>(d);
    const bool held = AnyPadHolds(kDirPad[i]) || stickNav == d;
    int fire = std::min(padPresses[i], kMaxNavPerStep);
    padPresses[i] = 0;
    if (held && !navHeld[i] && fire == 0) fire = 1;
    if (fire > 0) {
      navRepeatIn[i] = kNavRepeatDelay;
    } else if (held) {
      navRepeatIn[i] -= seconds;
      while (navRepeatIn[i] <= 0 && fire < kMaxNavPerStep) {
        ++fire;
        navRepeatIn[i] += kNavRepeatEvery;
      }
      navRepeatIn[i] = std::max(navRepeatIn[i], 0.0);
    }
    for (int n = 0; n < fire; ++n) NavKeyPressed(kDirNav[i]);
  }
}

void LoadPadMappings() {
  const std::string name = "gamecontrollerdb.txt";
  std::ifstream in(FilePath(ExtractDir(UserFiles.settings) + name), std::ios::binary);
  if (!in) return;
  int lineNo = 0, added = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++lineNo;
    TrimWhite(line);
    if (line.empty() || line[0] == '#') continue;
    switch (PlatAddPadMapping(line)) {
      case PlatPadMapping::Added: ++added; break;
      case PlatPadMapping::OtherSystem: break;
      case PlatPadMapping::Refused:
        Log(name + " line " + IntToStr(lineNo) + ": not a pad mapping, skipped");
        break;
    }
  }
  Log("Game pad mappings from " + name + ": " + IntToStr(added));
}
}  // namespace

bool DevicesInPlay() { return inPlay; }

float YUnitInX() {
  const int r = GENSettings.cg2DRight, t = GENSettings.cg2DTop;
  if (r <= 0 || t <= 0 || AspectFactor <= 0) return 1;
  return static_cast<float>(AspectFactor * r / t);
}

int PadCount() { return static_cast<int>(pads.size()); }

void RumblePad() {
  if (padUsedKnown) PlatRumblePad(padUsed, 0.2);
}

bool TakeTouchGesture(TTouchGesture& out) {
  if (!gestureHeld) return false;
  out = gesture;
  gestureHeld = false;
  return true;
}

bool TouchHeld(TTouchState& out) {
  if (fingers.size() != 1) return false;
  const TFinger& f = fingers[0];
  out = {f.x, f.y, f.x0, f.y0, f.moved, MoreVertical(f.x - f.x0, f.y - f.y0)};
  return true;
}

void ResetDevices() {
  PlayTakesDevices = false;
  PlayCursorBox = TCursorBox{};
  pads.clear();
  padUsedKnown = false;
  padPresses.fill(0);
  heldFor.fill(0);
  navHeld.fill(false);
  navRepeatIn.fill(0);
  stickNav = -1;
  inPlay = false;
  ctrlClick = false;
  fingers.clear();
  touchMost = 0;
  touchSwiped = touchSpoilt = false;
  gestureHeld = false;
  gestureQueue.clear();
}

void InitDevices() {
  ResetDevices();
  if (!PlatPadsAvailable()) {
    Log("Game pads: none (no game-controller support)");
    return;
  }
  LoadPadMappings();
  // After the mappings, so that a pad plugged in before the start gets the file's.
  PlatFindPads();
}

void DoneDevices() { ResetDevices(); }

bool DeviceEvent(const PlatEvent& e, void (*focusLost)()) {
  switch (e.kind) {
    case PlatEventKind::PadAdded:
      Log("Game pad added: " + e.text);
      if (!FindPad(e.id)) pads.push_back({e.id, e.text, 0, {}});
      return true;
    case PlatEventKind::PadRemoved: PadRemoved(e, focusLost); return true;
    case PlatEventKind::PadUnmapped:
      Log("Game pad without a mapping ignored: " + e.text);
      return true;
    case PlatEventKind::PadButton:
      if (TPad* p = FindPad(e.id)) PadButton(e, *p);
      return true;
    case PlatEventKind::PadAxis:
      if (TPad* p = FindPad(e.id)) {
        if (e.button >= 0 && e.button < static_cast<int>(p->axes.size()))
          p->axes[static_cast<size_t>(e.button)] = e.value;
        if (std::fabs(e.value) > kStickDeadZone) {
          padUsed = p->id;
          padUsedKnown = true;
        }
      }
      return true;
    case PlatEventKind::NavKey:
      // In play the arrows steer; their repeats would wait in the queue for the next menu.
      return PlayTakesDevices && e.nav != PlatNavKey::BackTab && e.nav != PlatNavKey::None;
    case PlatEventKind::FingerDown: FingerDown(e); return true;
    case PlatEventKind::FingerMove:
      if (TFinger* f = FindFinger(e.id)) FingerAt(*f, e);
      return true;
    case PlatEventKind::FingerUp:
      if (TFinger* f = FindFinger(e.id)) FingerUp(*f, e);
      return true;
    default: return false;
  }
}

void DeviceMouseButton(int index, bool down) {
  if (index == 0 && down) {
    ctrlClick = PlayTakesDevices && PlatKeyHeld(PlatHeldKey::Ctrl);
    if (ctrlClick) index = 1;
  } else if (index == 0 && ctrlClick) {
    ctrlClick = false;
    index = 1;
  }
  if (down) LastDevice = TInputDevice::Mouse;
  MouseButton(index, down);
}

void DevicesFrame(uint32_t dt) {
  inPlay = PlayTakesDevices;
  PlayTakesDevices = false;
  const double seconds = static_cast<double>(std::min(dt, kLongestStep)) / 10000.0;
  float sx = 0, sy = 0;
  StrongestStick(sx, sy);
  stickNav = StickDirection(sx, sy);
  if (inPlay)
    PlayStep(seconds);
  else
    MenuStep(seconds);
  for (int d = 0; d < 4; ++d) {
    const auto i = static_cast<size_t>(d);
    navHeld[i] = AnyPadHolds(kDirPad[i]) || stickNav == d;
  }
}

void DevicesFrameDone() {
  gestureHeld = false;
  if (!gestureQueue.empty()) {
    gesture = gestureQueue.front();
    gestureQueue.erase(gestureQueue.begin());
    gestureHeld = true;
  }
}
