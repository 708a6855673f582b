/*
 * Turns SDL's controller and joystick events into PlatEvents and keeps the list of controllers
 * opened for them. Events arrive two ways: PadTranslate handles each one taken from SDL's queue,
 * while PlatFindPads scans the connected devices itself and leaves its findings in a queue that
 * PadTakePending empties first. Both ways share the open list and the list of unmapped devices
 * already told of, so a device found by both is reported once. PadsStart must succeed before a
 * scan or a mapping does anything.
 */
#include "plat_pads.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "plat_window.h"
#include "sdl_pads.h"

namespace {
// The id is SDL's instance id, which stays with a pad while it is connected; a device index shifts
// as others come and go. The list owns the controller handle until Removed or PadsStop closes it.
struct OpenPad {
  SDL_JoystickID id;
  SDL_GameController* controller;
  std::string name;
};
std::vector<OpenPad> pads;
bool started = false;
std::deque<PlatEvent> pending;             // from PlatFindPads, ahead of SDL's queue
std::vector<SDL_JoystickID> toldUnmapped;  // told of once, until it goes

// The pointer leads into the vector, so it holds only until a pad is added or removed.
OpenPad* Find(SDL_JoystickID id) {
  for (OpenPad& p : pads)
    if (p.id == id) return &p;
  return nullptr;
}

std::string NameOr(const char* name) { return name && *name ? name : "(no name)"; }

PlatPadButton ButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PlatPadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PlatPadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PlatPadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PlatPadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PlatPadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PlatPadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PlatPadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PlatPadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PlatPadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PlatPadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PlatPadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PlatPadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PlatPadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PlatPadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PlatPadButton::DpadRight;
    default: return PlatPadButton::Other;
  }
}

// On false, out is untouched and the caller drops the motion.
bool AxisOf(Uint8 a, PlatPadAxis& out) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = PlatPadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = PlatPadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = PlatPadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = PlatPadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PlatPadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PlatPadAxis::RightTrigger; return true;
    default: return false;
  }
}

bool Told(SDL_JoystickID id) {
  return std::find(toldUnmapped.begin(), toldUnmapped.end(), id) != toldUnmapped.end();
}

// Leaves out as it was unless there is a new device to tell of, which is how PlatFindPads knows
// whether anything was found. The device is not opened.
void Unmapped(int deviceIndex, PlatEvent& out) {
  if (deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks() || SDL_IsGameController(deviceIndex))
    return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || Told(id)) return;
  toldUnmapped.push_back(id);
  out.kind = PlatEventKind::PadUnmapped;
  out.id = id;
  out.text = NameOr(SDL_JoystickNameForIndex(deviceIndex));
}

void Added(int deviceIndex, PlatEvent& out) {
  // A pad gone again before its message was taken leaves an index that no longer exists.
  if (deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks()) return;
  // SDL tells of a pad twice when a mapping arrives for one it had already mapped.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || Find(id)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  pads.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c,
                  NameOr(SDL_GameControllerName(c))});
  out.kind = PlatEventKind::PadAdded;
  out.id = pads.back().id;
  out.text = pads.back().name;
}

// The name is copied out before the erase, which destroys the entry it comes from.
void Removed(SDL_JoystickID id, PlatEvent& out) {
  auto it = std::find_if(pads.begin(), pads.end(), [id](const OpenPad& p) { return p.id == id; });
  if (it == pads.end()) return;
  out.kind = PlatEventKind::PadRemoved;
  out.id = id;
  out.text = it->name;
  SDL_GameControllerClose(it->controller);
  pads.erase(it);
}
}  // namespace

bool PadsStart() {
  started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return started;
}

// Controllers are closed while their subsystem is still up. After a failed start or a second call
// the lists are empty and started is false, so nothing is done.
void PadsStop() {
  for (OpenPad& p : pads) SDL_GameControllerClose(p.controller);
  pads.clear();
  pending.clear();
  toldUnmapped.clear();
  if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started = false;
}

// True means the event was a pad or joystick one, even when there is nothing to report; out then
// keeps the kind the caller gave it. False leaves the event to the caller's own switch.
bool PadTranslate(const SDL_Event& e, PlatEvent& out) {
  switch (e.type) {
    // For an added device, which is a device index; for a removed one it is the instance id.
    case SDL_CONTROLLERDEVICEADDED: Added(e.cdevice.which, out); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Removed(e.cdevice.which, out); return true;
    // A pad SDL maps comes again as a controller; only the others are told of here.
    case SDL_JOYDEVICEADDED: Unmapped(e.jdevice.which, out); return true;
    case SDL_JOYDEVICEREMOVED:
      toldUnmapped.erase(std::remove(toldUnmapped.begin(), toldUnmapped.end(), e.jdevice.which),
                         toldUnmapped.end());
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!Find(e.cbutton.which)) return true;
      out.kind = PlatEventKind::PadButton;
      out.id = e.cbutton.which;
      out.button = static_cast<int>(ButtonOf(e.cbutton.button));
      out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      PlatPadAxis axis{};
      if (!Find(e.caxis.which) || !AxisOf(e.caxis.axis, axis)) return true;
      out.kind = PlatEventKind::PadAxis;
      out.id = e.caxis.which;
      out.button = static_cast<int>(axis);
      // SDL's range is lopsided: 32767 gives 1, but -32768 gives slightly less than -1 and is
      // clamped.
      out.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      return true;
    }
    // An open controller also sends raw joystick events; they are swallowed so that one press is
    // not handled twice.
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYBATTERYUPDATED:
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
      return true;
    default: return false;
  }
}

bool PadTakePending(PlatEvent& out) {
  if (pending.empty()) return false;
  out = std::move(pending.front());
  pending.pop_front();
  return true;
}

// Lets PlatWaitEvent return at once, since these events are not in SDL's queue and would not end
// its wait.
bool PadPending() { return !pending.empty(); }

bool PlatPadsAvailable() { return started; }

void PlatFindPads() {
  if (!started) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    PlatEvent e;
    Added(i, e);
    // Tried only when Added reported nothing; for a mapped pad that is already open it does
    // nothing either.
    if (e.kind == PlatEventKind::None) Unmapped(i, e);
    if (e.kind != PlatEventKind::None) pending.push_back(std::move(e));
  }
}

PlatPadMapping PlatAddPadMapping(const std::string& line) {
  if (!started) return PlatPadMapping::Refused;
  // A database holds every system's lines, often for the same pads.
  const size_t at = line.find("platform:");
  if (at != std::string::npos) {
    // Skips the nine characters of "platform:". From "platform:Linux," this takes "Linux"; with no
    // comma after it, the rest of the line is taken.
    const size_t from = at + 9;
    const size_t to = line.find(',', from);
    const std::string system = line.substr(from, to == std::string::npos ? to : to - from);
    if (system != SDL_GetPlatform()) return PlatPadMapping::OtherSystem;
  }
  // SDL gives 1 for a new mapping and 0 for an updated one; both count as added.
  return SDL_GameControllerAddMapping(line.c_str()) >= 0 ? PlatPadMapping::Added
                                                         : PlatPadMapping::Refused;
}

bool PlatRumblePad(int64_t pad, double seconds) {
  const OpenPad* p = Find(static_cast<SDL_JoystickID>(pad));
  if (!p || seconds <= 0) return false;
  // Rounds to the nearest millisecond: 0.25 seconds becomes 250.
  const auto ms = static_cast<Uint32>(seconds * 1000 + 0.5);
  // Both motors run at 0xC000 of 0xFFFF, about three quarters of full strength. A pad that cannot
  // rumble gives false.
  return SDL_GameControllerRumble(p->controller, 0xC000, 0xC000, ms) == 0;
}

int PlatPadCount() { return static_cast<int>(pads.size()); }
