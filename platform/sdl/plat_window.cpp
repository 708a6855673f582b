#include "plat_window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>

#include "../web/web_fullscreen.h"
#else
#include <GL/gl.h>
#endif

#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "native_window.h"
#include "plat_system.h"
#include "plat_visibility.h"
#include "sdl_pads.h"

namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
PlatWindowPlacement placement;  // the normal window's last position and size
Uint32 quitEventType = 0;
std::deque<uint8_t> pendingChars;  // one text event may carry several characters
Uint64 lastSwapEnd = 0;
Uint64 nextDeadline = 0;  // of the next paced swap
bool pacing = true;
bool setSoftwareThreads = false;  // LP_NUM_THREADS is ours
bool lackedDisplay = false;  // the last PlatVideoInit failed for want of a display
// Measured at the main menu and in play, 60 frames a second under Xvfb: 1, 2, 4 and one per
// core (unset) threads (the bench's XvfbGameAgainstBare).
constexpr const char* kSoftwareGLThreads = "2";

PlatKeyState heldKeys[kPlatHeldKeys];

// Fingers by SDL's touch device and finger, each given an id of its own while it is down.
struct Finger {
  SDL_TouchID touch;
  SDL_FingerID finger;
  int64_t id;
};
std::vector<Finger> fingers;
int64_t nextFingerId = 1;

int HeldKeyIndex(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_UP: return static_cast<int>(PlatHeldKey::Up);
    case SDLK_DOWN: return static_cast<int>(PlatHeldKey::Down);
    case SDLK_LEFT: return static_cast<int>(PlatHeldKey::Left);
    case SDLK_RIGHT: return static_cast<int>(PlatHeldKey::Right);
    case SDLK_z: return static_cast<int>(PlatHeldKey::Z);
    case SDLK_x: return static_cast<int>(PlatHeldKey::X);
    case SDLK_LCTRL:
    case SDLK_RCTRL: return static_cast<int>(PlatHeldKey::Ctrl);
    default: return -1;
  }
}

void FollowHeldKey(const SDL_KeyboardEvent& k) {
  const int i = HeldKeyIndex(k.keysym.sym);
  if (i < 0) return;
  const bool down = k.type == SDL_KEYDOWN;
  if (down && !k.repeat && !heldKeys[i].held) ++heldKeys[i].presses;
  heldKeys[i].held = down;
}

int RefreshRate() {
  SDL_DisplayMode m;
  int d = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (d >= 0 && SDL_GetCurrentDisplayMode(d, &m) == 0 && m.refresh_rate > 0)
    return m.refresh_rate;
  return 60;
}

// UTF-8 text to Latin-1 codes; characters above 255 have no code and are dropped.
void QueueText(const char* s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    uint32_t cp = *p;
    int extra = cp < 0x80 ? 0 : cp < 0xE0 ? 1 : cp < 0xF0 ? 2 : 3;
    cp &= extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07;
    ++p;
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) cp = (cp << 6) | (*p & 0x3F);
    if (cp < 256) pendingChars.push_back(static_cast<uint8_t>(cp));
  }
}

// Keys that produce control characters, as a character message would carry them.
int KeyChar(const SDL_KeyboardEvent& k) {
  switch (k.keysym.sym) {
    case SDLK_ESCAPE: return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return (k.keysym.mod & KMOD_SHIFT) ? -1 : 9;  // Shift+Tab: a NavKey
    case SDLK_PAUSE: return 19;
    default: break;
  }
  if ((k.keysym.mod & KMOD_CTRL) && k.keysym.sym >= SDLK_a && k.keysym.sym <= SDLK_z)
    return k.keysym.sym - SDLK_a + 1;
  return -1;
}

// Window units to drawable pixels (they differ on a scaled display).
void ToDrawable(int& x, int& y) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
    x = static_cast<int>(static_cast<int64_t>(x) * dw / ww);
    y = static_cast<int>(static_cast<int64_t>(y) * dh / wh);
  }
}

// Only a normal window's geometry is worth keeping: a maximised or full-screen one says
// nothing about where the player wants the window when it is restored.
void NotePlacement() {
  if (!window ||
      SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED |
                                     SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
    return;
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  SDL_GetWindowPosition(window, &placement.x, &placement.y);
  placement.x -= left;
  placement.y -= top;
  SDL_GetWindowSize(window, &placement.width, &placement.height);
}

bool IsFullScreenKey(const SDL_KeyboardEvent& k) {
  if (k.repeat) return false;
  if (k.keysym.sym == SDLK_F11) return true;
  return (k.keysym.mod & KMOD_ALT) &&
         (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER);
}

PlatNavKey NavKey(const SDL_KeyboardEvent& k) {
  switch (k.keysym.sym) {
    case SDLK_UP: return PlatNavKey::Up;
    case SDLK_DOWN: return PlatNavKey::Down;
    case SDLK_LEFT: return PlatNavKey::Left;
    case SDLK_RIGHT: return PlatNavKey::Right;
    case SDLK_TAB: return (k.keysym.mod & KMOD_SHIFT) ? PlatNavKey::BackTab : PlatNavKey::None;
    default: return PlatNavKey::None;
  }
}

int ButtonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// A finger's place in drawable pixels; SDL gives it as fractions of the window.
void FingerEvent(const SDL_TouchFingerEvent& f, PlatEvent& out) {
  auto it = std::find_if(fingers.begin(), fingers.end(), [&f](const Finger& g) {
    return g.touch == f.touchId && g.finger == f.fingerId;
  });
  if (f.type == SDL_FINGERDOWN) {
    if (it == fingers.end()) it = fingers.insert(fingers.end(), {f.touchId, f.fingerId, 0});
    it->id = nextFingerId++;
  } else if (it == fingers.end()) {
    return;  // never seen coming down
  }
  int w = 0, h = 0;
  PlatGetClientSize(w, h);
  out.kind = f.type == SDL_FINGERDOWN   ? PlatEventKind::FingerDown
             : f.type == SDL_FINGERUP ? PlatEventKind::FingerUp
                                      : PlatEventKind::FingerMove;
  out.id = it->id;
  out.fx = f.x * static_cast<float>(w);
  out.fy = f.y * static_cast<float>(h);
  if (f.type == SDL_FINGERUP) fingers.erase(it);
}

PlatEvent Translate(const SDL_Event& e) {
  PlatEvent out;
  out.kind = PlatEventKind::Other;
  if (e.type == quitEventType) {
    out.kind = PlatEventKind::Quit;
    return out;
  }
  if (PadTranslate(e, out)) return out;
  switch (e.type) {
    case SDL_QUIT: out.kind = PlatEventKind::Close; break;
    case SDL_WINDOWEVENT:
      NotePlacement();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.kind = PlatEventKind::Close; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.kind = PlatEventKind::Resized;
          SDL_GL_GetDrawableSize(window, &out.x, &out.y);
          break;
        case SDL_WINDOWEVENT_MINIMIZED: out.kind = PlatEventKind::Minimized; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.kind = PlatEventKind::FocusLost;
          PlatReleaseKeys();  // their releases go to another window
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = PlatEventKind::FocusGained; break;
        default: break;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger has messages of its own
      out.kind = PlatEventKind::MouseMove;
      out.x = e.motion.x;
      out.y = e.motion.y;
      ToDrawable(out.x, out.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = ButtonIndex(e.button.button);
      if (b < 0) break;
      out.kind = e.type == SDL_MOUSEBUTTONDOWN ? PlatEventKind::ButtonDown : PlatEventKind::ButtonUp;
      out.button = b;
      out.x = e.button.x;
      out.y = e.button.y;
      ToDrawable(out.x, out.y);
      break;
    }
    case SDL_KEYUP: FollowHeldKey(e.key); break;
    case SDL_KEYDOWN: {
      FollowHeldKey(e.key);
      if (IsFullScreenKey(e.key)) {
        out.kind = PlatEventKind::ToggleFullScreen;
        break;
      }
      const int c = KeyChar(e.key);
      const PlatNavKey nav = NavKey(e.key);
      if (c >= 0) {
        out.kind = PlatEventKind::Char;
        out.ch = static_cast<uint8_t>(c);
      } else if (nav != PlatNavKey::None) {
        out.kind = PlatEventKind::NavKey;
        out.nav = nav;
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: FingerEvent(e.tfinger, out); break;
    case SDL_TEXTINPUT:
      QueueText(e.text.text);
      if (!pendingChars.empty()) {
        out.kind = PlatEventKind::Char;
        out.ch = pendingChars.front();
        pendingChars.pop_front();
      }
      break;
    default: break;
  }
  return out;
}

// Drivers that show nothing; without a display SDL falls back on the first of them.
bool IsStandIn(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 ||
                    SDL_strcasecmp(driver, "dummy") == 0);
}

// The player named only window systems (SDL takes a comma-separated list), so their failing
// means their display failed.
bool NamesOnlyWindowSystems(const char* list) {
  for (const char* p = list;; ++p) {
    const char* end = std::strchr(p, ',');
    const std::string name(p, end ? end : p + std::strlen(p));
    if (SDL_strcasecmp(name.c_str(), "x11") != 0 && SDL_strcasecmp(name.c_str(), "wayland") != 0)
      return false;
    if (!end) return true;
    p = end;
  }
}
}  // namespace

bool PlatVideoInit() {
  lackedDisplay = false;
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Play tells a finger from the mouse: a tap is no click there, and a swipe no drag.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL's own handlers go with its event subsystem, before the settings are saved; ours stay.
  if (PlatQuitSignalsCaught()) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool driverNamed = asked && *asked;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    lackedDisplay = !driverNamed || NamesOnlyWindowSystems(asked);
    return false;
  }
  if (!driverNamed && IsStandIn(SDL_GetCurrentVideoDriver())) {
    // A game nobody sees, that saves a window placement for a screen that is not there.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    lackedDisplay = true;
    return false;
  }
  NativeVideoStarted();
  PadsStart();
  quitEventType = SDL_RegisterEvents(1);
  return quitEventType != static_cast<Uint32>(-1);
}

bool PlatVideoLackedDisplay(std::string& display) {
  display.clear();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) {
      display = v;
      break;
    }
  }
  return lackedDisplay;
}

void PlatVideoQuit() {
  pendingChars.clear();
  fingers.clear();
  PlatReleaseKeys();
  PadsStop();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool PlatGetDesktopMode(PlatDisplayMode& mode) {
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
  mode.width = m.w;
  mode.height = m.h;
  mode.bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
  mode.refresh = m.refresh_rate;
  return true;
}

bool PlatRectOnScreen(int x, int y, int width, int height) {
  const SDL_Rect r{x, y, width, height};
  const int needW = std::min(width, 64), needH = std::min(height, 64);
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect b, on;
    if (SDL_GetDisplayBounds(d, &b) == 0 && SDL_IntersectRect(&r, &b, &on) && on.w >= needW &&
        on.h >= needH)
      return true;
  }
  return false;
}

std::vector<PlatPixelFormat> PlatPixelFormatsToTry(int colourBits, int depthBits) {
  std::vector<int> colours{colourBits >= 24 ? 24 : 16};
  if (colours[0] == 24) colours.push_back(16);
  std::vector<int> depths{std::max(depthBits, 0)};
  for (int d : {32, 24, 16, 0})
    if (d < depths[0]) depths.push_back(d);
  std::vector<PlatPixelFormat> out;
  for (int c : colours)
    for (int d : depths) out.push_back({c, d});
  return out;
}

namespace {
void SetPixelFormat(const PlatPixelFormat& f) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, f.colourBits >= 24 ? 8 : 5);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, f.colourBits >= 24 ? 8 : 6);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, f.colourBits >= 24 ? 8 : 5);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, f.depthBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifdef __EMSCRIPTEN__
  // WebGL 1: what every browser gives, and the drawing's shaders need no more.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
#endif
}
}  // namespace

PlatWindowResult PlatCreateWindow(const PlatWindowRequest& req) {
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifndef __EMSCRIPTEN__
  // A page may go full screen only at the player's own key or tap, never at its start.
  if (req.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
  if (req.maximised) flags |= SDL_WINDOW_MAXIMIZED;
  // SDL chooses the pixel format with the window: the first one the driver can give wins.
  for (const PlatPixelFormat& f : PlatPixelFormatsToTry(req.colourBits, req.depthBits)) {
    SetPixelFormat(f);
    window = SDL_CreateWindow(req.title.c_str(), req.x, req.y, req.width, req.height,
                              flags | SDL_WINDOW_OPENGL);
    if (window) break;
  }
  if (!window) {
    // No format at all: tell a driver without GL from a display that takes no window.
    SDL_Window* plain = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (!plain) return PlatWindowResult::NoWindow;
    SDL_DestroyWindow(plain);
    return PlatWindowResult::NoPixelFormat;
  }
  VisibilityWatch();
  NativeWatchWindow(window);
  if (req.minWidth > 0 && req.minHeight > 0)
    SDL_SetWindowMinimumSize(window, req.minWidth, req.minHeight);
  placement = {req.x, req.y, std::max(req.width, req.minWidth),
               std::max(req.height, req.minHeight), req.maximised};
  return PlatWindowResult::Created;
}

void PlatLimitSoftwareGLThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  setSoftwareThreads = PlatSetEnv("LP_NUM_THREADS", kSoftwareGLThreads);
}

void* PlatGLProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

bool PlatCreateGLContext() {
  if (!window) return false;
  context = SDL_GL_CreateContext(window);
  if (!context) return false;
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (setSoftwareThreads && !(renderer && std::strstr(renderer, "llvmpipe"))) {
    PlatUnsetEnv("LP_NUM_THREADS");
    setSoftwareThreads = false;
  }
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    SDL_GL_DeleteContext(context);
    context = nullptr;
    return false;
  }
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  NativeFramesStart();
  return true;
}

void PlatDestroyGLContext() {
  if (!context) return;
  NativeFramesStop();
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_DeleteContext(context);
  context = nullptr;
}

void PlatDestroyWindow() {
  if (window) {
    VisibilityForget();
    NativeBeforeDestroy();
    SDL_DestroyWindow(window);
  }
  NativeWindowDestroyed();
  window = nullptr;
}

bool PlatHasWindow() { return window != nullptr; }

void PlatShowWindow() {
  if (!window) return;
  SDL_ShowWindow(window);
  SDL_StartTextInput();
}

void PlatRaiseWindow() {
  if (window) SDL_RaiseWindow(window);
}

void PlatGetClientSize(int& width, int& height) {
  width = height = 0;
  if (window) SDL_GL_GetDrawableSize(window, &width, &height);
}

bool PlatSetFullScreen(bool on) {
  if (!window) return false;
#ifdef __EMSCRIPTEN__
  return WebSetFullScreen(on);  // the page's layout keeps the scene's bars
#else
  return SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
#endif
}

bool PlatIsFullScreen() {
#ifdef __EMSCRIPTEN__
  return WebIsFullScreen();
#else
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
#endif
}

bool PlatGetFullScreenSize(int& width, int& height) {
  SDL_Rect b;
  const int d = window ? SDL_GetWindowDisplayIndex(window) : -1;
  if (d < 0 || SDL_GetDisplayBounds(d, &b) != 0) return false;
  width = b.w;
  height = b.h;
  return true;
}

PlatWindowPlacement PlatGetWindowPlacement() {
  NotePlacement();
  PlatWindowPlacement p = placement;
  p.maximised = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
  return p;
}

uint32_t PlatFrameFramebuffer() { return NativeFrameFramebuffer(); }

bool PlatFramesAsImages() { return NativeFramesAsImages(); }

void PlatStopFramesAsImages() { NativeFramesStop(); }

void PlatBeginFrame() {
  int width = 0, height = 0;
  PlatGetClientSize(width, height);
  NativeBeginFrame(width, height);
}

void PlatSwapBuffers() {
  if (!window) return;
  if (!NativePresentFrame()) SDL_GL_SwapWindow(window);
#ifdef __EMSCRIPTEN__
  return;  // the page's animation frames keep the display's rate; a wait would block the page
#endif
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / static_cast<Uint64>(RefreshRate());
  Uint64 now = SDL_GetPerformanceCounter();
  // A swap that waited for the display leaves (almost) nothing of the period; only an
  // unpaced swap gets here early enough to sleep. It sleeps to deadlines one period apart,
  // so the sleeps' own overshoot never adds up and the frames keep the display's rate.
  if (pacing && lastSwapEnd != 0 && now - lastSwapEnd < period * 9 / 10) {
    if (nextDeadline <= now || nextDeadline > now + period) nextDeadline = lastSwapEnd + period;
    PlatSleepSeconds(static_cast<double>(nextDeadline - now) / static_cast<double>(freq));
    now = SDL_GetPerformanceCounter();
    nextDeadline += period;
  } else {
    nextDeadline = now + period;
  }
  lastSwapEnd = now;
}

void PlatSetFramePacing(bool on) { pacing = on; }

PlatEvent PlatPollEvent() {
  PlatEvent out;
  if (NativeTakeWindowLost() || PlatTakeQuitSignal()) {
    out.kind = PlatEventKind::Close;
    return out;
  }
  if (!pendingChars.empty()) {
    out.kind = PlatEventKind::Char;
    out.ch = pendingChars.front();
    pendingChars.pop_front();
    return out;
  }
  if (PadTakePending(out)) return out;
  SDL_Event e;
  if (SDL_PollEvent(&e)) return Translate(e);
  if (PlatTakeBringToFront()) out.kind = PlatEventKind::BringToFront;
  return out;
}

bool PlatWindowSeen() { return !window || VisibilitySeen(); }

bool PlatWaitEvent(double seconds) {
  // A quit signal puts nothing in SDL's queue that would end the wait.
  if (!pendingChars.empty() || PadPending() || PlatQuitSignalMarked()) return true;
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000)) == 1;
}

void PlatPostQuit() {
  SDL_Event e{};
  e.type = quitEventType;
  SDL_PushEvent(&e);
}

void PlatSetDisplayLostHandler(void (*onLost)()) { NativeSetDisplayLostHandler(onLost); }

PlatKeyState PlatTakeKey(PlatHeldKey key) {
  PlatKeyState& k = heldKeys[static_cast<int>(key)];
  const PlatKeyState out = k;
  k.presses = 0;
  return out;
}

bool PlatKeyHeld(PlatHeldKey key) { return heldKeys[static_cast<int>(key)].held; }

void PlatReleaseKeys() {
  for (PlatKeyState& k : heldKeys) k = PlatKeyState{};
}

void PlatGetCursorScreen(int& x, int& y) { SDL_GetGlobalMouseState(&x, &y); }
void PlatSetCursorScreen(int x, int y) { SDL_WarpMouseGlobal(x, y); }
void PlatShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
