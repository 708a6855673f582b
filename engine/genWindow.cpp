#include "genWindow.h"

#include <climits>
#include <cstdint>

#include "gen2DScene.h"
#include "genDevices.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSettings.h"
#include "genSounds.h"
#include "genTimer.h"
#include "genUtils.h"
#include "plat_loop.h"
#include "plat_window.h"
#include "plat_system.h"

TGENWindow GENWindow;

namespace {
TGENGameHooks gameHooks;
TGEN2DRender* render = nullptr;
TGENTimer* frameTimer = nullptr;
PlatDisplayMode savedMode;
bool running = false;
// A window manager's close comes as a window close and a quit request; one is enough.
bool quitPosted = false;
bool unseen = false;  // the last turn found nothing of the window to be seen
bool noDisplay = false;  // the start-up found no display

// While nothing of the window can be seen, long enough that waiting costs nothing, short
// enough that the playlist moves on and a second copy's call is answered at once.
constexpr double kUnseenWait = 0.1;

bool fullScreenChoice = false;  // the player's, kept even when full screen was refused
constexpr int kMinClientWidth = 320, kMinClientHeight = 240;
constexpr int kMaxClientSide = 16384;  // a stored size beyond any display is a damaged one
constexpr int32_t kNoPosition = INT32_MIN;

// The window as the player left it in the last run, from the keys StoreWindowOptions writes;
// a size of 0 and kNoPosition where nothing was stored.
PlatWindowPlacement StoredPlacement() {
  PlatWindowPlacement p;
  p.x = GetIntSetting("genLastWindowX", kNoPosition);
  p.y = GetIntSetting("genLastWindowY", kNoPosition);
  if (p.y == kNoPosition) p.x = kNoPosition;
  p.width = GetIntSetting("genLastWindowWidth", 0);
  p.height = GetIntSetting("genLastWindowHeight", 0);
  if (p.width < kMinClientWidth || p.height < kMinClientHeight || p.width > kMaxClientSide ||
      p.height > kMaxClientSide)
    p.width = p.height = 0;
  p.maximised = GetIntSetting("genLastWindowMaximised", 0) != 0;
  return p;
}

void LogFullScreenSize() {
  int w = 0, h = 0;
  if (PlatIsFullScreen() && PlatGetFullScreenSize(w, h))
    Log("Full screen on the desktop: " + IntToStr(w) + " x " + IntToStr(h));
}

void ErrorBox(const std::string& text) { PlatMessageBox("Error", text); }

TNavKey NavKeyOf(PlatNavKey key) {
  switch (key) {
    case PlatNavKey::Up: return TNavKey::Up;
    case PlatNavKey::Down: return TNavKey::Down;
    case PlatNavKey::Left: return TNavKey::Left;
    case PlatNavKey::Right: return TNavKey::Right;
    case PlatNavKey::BackTab: return TNavKey::BackTab;
    default: return TNavKey::None;
  }
}

// Frame steps 1 to 3: music, keys, mouse; the devices' step first, so that the passes read
// what pads, held keys and fingers did as they read the mouse and the keys.
void FrameInput(uint32_t deviceDt) {
  UpdateMusic();
  DevicesFrame(deviceDt);
  SceneKeyHook();
  if (GENSettings.devMouse) {
    PollMouse();
    SceneMouseHook();
  }
  InputFrameDone();
  DevicesFrameDone();
}

// Frame steps 7 and 8: draw and present.
void FramePresent() {
  PlatBeginFrame();
  SceneDrawHook();
  PlatSwapBuffers();
}

void RunFrame() {
  // The time so far; Tick measures from the last Mark, so the update pass's dt is unchanged.
  FrameInput(static_cast<uint32_t>(frameTimer->Tick()));
  const uint32_t dt = static_cast<uint32_t>(frameTimer->Tick());
  SceneUpdateHook(dt);
  frameTimer->Mark();
  FramePresent();
}

// The X server is gone: nothing can be drawn or destroyed any more, but the player's results,
// the options and the log are kept as at any close.
void DisplayLost() {
  TerminateGENApplication(GENWindow);
  if (gameHooks.keepPlayerData) gameHooks.keepPlayerData();
  SettingsShutdown();
  UtilsShutdown();
}

// Video up, with the display-lost path in place before any window exists.
bool StartVideo() {
  Log("Register Window class...");
  PlatSetDisplayLostHandler(DisplayLost);
  return PlatVideoInit();
}

void ReleaseRendererAndVideo() {
  delete render;
  render = nullptr;
  PlatVideoQuit();
}
}  // namespace

void SetGameHooks(const TGENGameHooks& hooks) { gameHooks = hooks; }

bool ShutDownFollows() { return PlatShutDownFollows(); }

void SaveUserResolution() {
  savedMode = PlatDisplayMode{};
  PlatGetDesktopMode(savedMode);
  Log("Save user resolution: " + IntToStr(savedMode.width) + "  " + IntToStr(savedMode.height) +
      "  " + IntToStr(savedMode.bits) + " " + IntToStr(savedMode.refresh));
}

void ReshapeWindow(int width, int height) {
  Log("Reshape Window...");
  if (render) render->Resize(width, height);
}

void TerminateGENApplication(TGENWindow&) {
  if (quitPosted) return;
  quitPosted = true;
  Log("Terminate GENApplication...");
  PlatPostQuit();
}

bool CreateGENWindow(TGENWindow& window) {
  Log("Create GENWindow...");
  window = TGENWindow{};
  window.init.title = GENSettings.genTitle;
  window.init.width = GENSettings.genWindowWidth;
  window.init.height = GENSettings.genWindowHeight;
  window.init.bits = GENSettings.cgBitsPerPixel;
  window.init.fullScreen = GENSettings.genFullScreen;
  fullScreenChoice = window.init.fullScreen;
  SaveUserResolution();

  PlatWindowRequest req;
  req.title = window.init.title;
  req.colourBits = window.init.bits;
  req.depthBits = GENSettings.cgZDepth;
  req.minWidth = kMinClientWidth;
  req.minHeight = kMinClientHeight;
  const PlatWindowPlacement last = StoredPlacement();
  req.width = last.width > 0 ? last.width : window.init.width;
  req.height = last.height > 0 ? last.height : window.init.height;
  req.maximised = last.maximised;
  if (window.init.fullScreen && savedMode.width <= 0) {
    // Nothing is known of the display to cover.
    LogError(TErrorCode::WindowMode, "Running in window mode...");
    window.init.fullScreen = false;
  }
  req.fullScreen = window.init.fullScreen;
  // Full screen covers the display the window would stand on, and F11 brings it back there.
  if (last.x != kNoPosition && PlatRectOnScreen(last.x, last.y, req.width, req.height)) {
    req.x = last.x;
    req.y = last.y;
  } else if (GENSettings.genCenterWindow) {
    req.x = savedMode.width / 2 - req.width / 2;
    req.y = savedMode.height / 2 - req.height / 2;
  } else {
    req.x = GENSettings.genWindowPosX;
    req.y = GENSettings.genWindowPosY;
  }

  PlatLimitSoftwareGLThreads();
  const PlatWindowResult made = PlatCreateWindow(req);
  if (made == PlatWindowResult::NoWindow) {
    LogError(TErrorCode::Window, "Application terminate");
    return false;
  }
  if (made == PlatWindowResult::NoPixelFormat) {
    LogError(TErrorCode::OpenGL, "GL init critical error, application terminate");
    return false;
  }
  window.hasWindow = true;
  Log("Get Window context...");
  if (!render->CreateDevice(window)) {
    LogError(TErrorCode::OpenGL, "GL init critical error, application terminate");
    return false;
  }
  PlatShowWindow();
  LogFullScreenSize();
  int w = 0, h = 0;
  PlatGetClientSize(w, h);
  ReshapeWindow(w > 0 ? w : req.width, h > 0 ? h : req.height);
  return true;
}

void ToggleFullScreen() {
  const bool on = !PlatIsFullScreen();
  fullScreenChoice = on;
  if (!PlatSetFullScreen(on) && on) LogError(TErrorCode::WindowMode, "Running in window mode...");
  GENWindow.init.fullScreen = PlatIsFullScreen();
  LogFullScreenSize();
}

void StoreWindowOptions() {
  if (!PlatHasWindow()) return;
  const PlatWindowPlacement p = PlatGetWindowPlacement();
  SetSetting(IntSetting("genFullScreen", fullScreenChoice ? 1 : 0));
  SetSetting(IntSetting("genLastWindowX", p.x));
  SetSetting(IntSetting("genLastWindowY", p.y));
  SetSetting(IntSetting("genLastWindowWidth", p.width));
  SetSetting(IntSetting("genLastWindowHeight", p.height));
  SetSetting(IntSetting("genLastWindowMaximised", p.maximised ? 1 : 0));
}

void WindowProc(const PlatEvent& e) {
  if (DeviceEvent(e, gameHooks.focusLost)) return;
  switch (e.kind) {
    case PlatEventKind::Close: TerminateGENApplication(GENWindow); break;
    case PlatEventKind::Resized: ReshapeWindow(e.x, e.y); break;
    case PlatEventKind::MouseMove: MouseMoved(e.x, e.y, SceneViewport); break;
    case PlatEventKind::ButtonDown: DeviceMouseButton(e.button, true); break;
    case PlatEventKind::ButtonUp: DeviceMouseButton(e.button, false); break;
    case PlatEventKind::Char: CharTyped(e.ch); break;
    case PlatEventKind::NavKey: NavKeyPressed(NavKeyOf(e.nav)); break;
    case PlatEventKind::BringToFront: PlatRaiseWindow(); break;
    case PlatEventKind::ToggleFullScreen: ToggleFullScreen(); break;
    case PlatEventKind::FocusLost:
    case PlatEventKind::Minimized:
      if (gameHooks.focusLost) gameHooks.focusLost();
      break;
    default: break;
  }
}

bool GameMainStartup() {
  quitPosted = false;
  noDisplay = false;
  // From here a quit signal ends the game through its shut-down, which saves.
  PlatCatchQuitSignals();
  Log("Init settings...");
  // The video before the options: loading them may write files (a first top-10 table), and
  // without a display the program must leave every file as it found it.
  const bool videoUp = StartVideo();
  std::string display;
  if (!videoUp && PlatVideoLackedDisplay(display)) {
    noDisplay = true;
    if (gameHooks.noDisplay) gameHooks.noDisplay(display);
    return false;
  }
  if (gameHooks.loadOptions) gameHooks.loadOptions();
  if (!videoUp) {
    LogError(TErrorCode::WindowClass, "RegisterClassEx Failed!");
    ErrorBox("Error Registering Window Class!");
    return false;
  }
  render = new TGEN2DRender();
  InitTimeOperations();
  frameTimer = new TGENTimer();
  if (!CreateGENWindow(GENWindow)) {
    LogError(TErrorCode::Window, "terminating..");
    ErrorBox("Error Creating OpenGL Window");
    delete frameTimer;
    frameTimer = nullptr;
    ReleaseRendererAndVideo();
    return false;
  }
  const bool inputOk = InitInput();
  if (inputOk) InitDevices();
  if (!inputOk || (gameHooks.startup && !gameHooks.startup(GENWindow))) {
    LogError(TErrorCode::Startup, "initialization error. program terminate...");
    DoneDevices();
    DoneInput();
    TerminateGENApplication(GENWindow);
    GameMainShutdown();
    return false;
  }
  int cx = 0, cy = 0;
  PlatGetCursorScreen(cx, cy);
  CursorPixelX = cx;
  CursorPixelY = cy;
  PlatSetCursorScreen(cx, cy);
  running = true;
  unseen = false;
  frameTimer->Mark();
  Log("Begin program loop...");
  return true;
}

namespace {
void TakeGivenPictures() {
  std::string folder;
  while (PlatTakeGivenPictures(folder))
    if (gameHooks.picturesGiven) gameHooks.picturesGiven(folder);
}

// A turn without a message: a frame, or, while nothing of the window is seen, the music.
void QuietTurn(bool mayWait) {
  TakeGivenPictures();
  if (PlatWindowSeen()) {
    // The time nobody saw is no frame's: the first frame back measures from here.
    if (unseen) frameTimer->Mark();
    unseen = false;
    RunFrame();
  } else {
    // No frame is drawn; the music still moves on through its playlist.
    unseen = true;
    UpdateMusic();
    if (mayWait) PlatWaitEvent(kUnseenWait);
  }
}

// A browser page's animation frame: every waiting message, then one frame. The page itself
// waits for the next frame, and draws none while it is hidden.
bool AnimationFrame() {
  for (PlatEvent e = PlatPollEvent(); e.kind != PlatEventKind::None; e = PlatPollEvent()) {
    if (e.kind == PlatEventKind::Quit) {
      running = false;
      return false;
    }
    WindowProc(e);
  }
  QuietTurn(false);
  return running;
}

// The page is being hidden or left, and nothing may follow: what a close would keep is kept
// now, the game in progress included.
void PageLeft() {
  if (gameHooks.keepPlayerData) gameHooks.keepPlayerData();
  StoreWindowOptions();
  SaveConfig(UserFiles.settings);
}

// The player quit in a page: the program's shut-down, as main() runs it after the loop on a
// desktop.
void PageEnded() {
  GameMainShutdown();
  SettingsShutdown();
  UtilsShutdown();
}
}  // namespace

bool LoopTurn() {
  const PlatEvent e = PlatPollEvent();
  if (e.kind == PlatEventKind::Quit) {
    running = false;
  } else if (e.kind != PlatEventKind::None) {
    WindowProc(e);
  } else {
    QuietTurn(true);
  }
  return running;
}

void RunFrameWithDt(uint32_t dt) {
  FrameInput(dt);
  SceneUpdateHook(dt);
  frameTimer->Mark();
  FramePresent();
}

void GameMainShutdown() {
  DoneDevices();
  DoneInput();
  if (gameHooks.shutdown) gameHooks.shutdown();
  StoreWindowOptions();  // after the game's options, so the file keeps them first
  delete frameTimer;
  frameTimer = nullptr;
  render->DestroyDevice(GENWindow);
  PlatDestroyWindow();
  GENWindow.hasWindow = false;
  ReleaseRendererAndVideo();
  running = false;
}

int GameMain() {
  if (!GameMainStartup()) return noDisplay ? kGENNoDisplay : 0;
  PlatLoop loop;
  loop.turn = LoopTurn;
  loop.animationFrame = AnimationFrame;
  loop.leave = PageLeft;
  loop.ended = PageEnded;
  PlatRunLoop(loop);  // in a browser page, the page runs the loop from here on
  GameMainShutdown();
  return 0;
}

int ProgramMain() {
  Randomize();
  return GameMain();
}
