#include "genWindow.h"

#include "gen2DScene.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSettings.h"
#include "genSounds.h"
#include "genTimer.h"
#include "genUtils.h"
#include "plat_system.h"

TGENApplication GENApplication;
TGENWindow GENWindow;
std::string PictureDirOverride;

namespace {
TGENGameHooks gameHooks;
TGEN2DRender* render = nullptr;
TGENTimer* frameTimer = nullptr;
PlatDisplayMode savedMode;
bool running = false;
// A window manager's close comes as a window close and a quit request; one is enough.
bool quitPosted = false;
bool unseen = false;  // the last turn found nothing of the window to be seen

// While nothing of the window can be seen, long enough that waiting costs nothing, short
// enough that the playlist moves on and a second copy's call is answered at once.
constexpr double kUnseenWait = 0.1;

void ErrorBox(const std::string& text) { PlatMessageBox("Error", text); }

// Frame steps 1 to 3: music, keys, mouse.
void FrameInput() {
  UpdateMusic();
  SceneKeyHook();
  if (GENSettings.devMouse) {
    PollMouse();
    SceneMouseHook();
  }
  InputFrameDone();
}

// Frame steps 7 and 8: draw and present.
void FramePresent() {
  SceneDrawHook();
  PlatSwapBuffers();
}

void RunFrame() {
  FrameInput();
  const uint32_t dt = static_cast<uint32_t>(frameTimer->Tick());
  SceneUpdateHook(dt);
  frameTimer->Mark();
  FramePresent();
}

void ReleaseRendererAndClass() {
  delete render;
  render = nullptr;
  PlatVideoQuit();
}
}  // namespace

void SetGameHooks(const TGENGameHooks& hooks) { gameHooks = hooks; }

bool RegisterWindowClass(const TGENApplication&) {
  Log("Register Window class...");
  return PlatVideoInit();
}

void SaveUserResolution() {
  savedMode = PlatDisplayMode{};
  PlatGetDesktopMode(savedMode);
  Log("Save user resolution: " + IntToStr(savedMode.width) + "  " + IntToStr(savedMode.height) +
      "  " + IntToStr(savedMode.bits) + " " + IntToStr(savedMode.refresh));
}

bool ChangeResolution(uint16_t width, uint16_t height, uint8_t bits) {
  Log("Change Screen Resolution...");
  if (!PlatSelectFullScreenMode(width, height, bits)) {
    Log("Change Screen Resolution failed...");
    return false;
  }
  return true;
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
  window.init.app = GENApplication;
  window.init.title = GENSettings.genTitle;
  window.init.width = GENSettings.genWindowWidth;
  window.init.height = GENSettings.genWindowHeight;
  window.init.bits = GENSettings.cgBitsPerPixel;
  window.init.fullScreen = GENSettings.genFullScreen;
  SaveUserResolution();

  PlatWindowRequest req;
  req.title = window.init.title;
  req.width = window.init.width;
  req.height = window.init.height;
  req.colourBits = window.init.bits;
  req.depthBits = GENSettings.cgZDepth;
  if (window.init.fullScreen &&
      !ChangeResolution(window.init.width, window.init.height, window.init.bits)) {
    LogError(6, "Running in window mode...");
    window.init.fullScreen = false;
    req.keepOuterSize = true;  // the fallback window's outer size is the configured size
  }
  req.fullScreen = window.init.fullScreen;
  if (req.fullScreen) {
    req.x = req.y = 0;
  } else if (GENSettings.genCenterWindow) {
    req.x = savedMode.width / 2 - req.width / 2;
    req.y = savedMode.height / 2 - req.height / 2;
  } else {
    req.x = GENSettings.genWindowPosX;
    req.y = GENSettings.genWindowPosY;
  }

  if (!PlatCreateWindow(req)) {
    LogError(7, "Application terminate");
    return false;
  }
  window.hasWindow = true;
  Log("Get Window context...");
  if (!render->CreateDevice(window)) {
    LogError(9, "GL init critical error, application terminate");
    return false;
  }
  PlatShowWindow();
  // The real client size: identical to the configured one unless the fallback window had to
  // shrink to keep its outer size.
  int w = 0, h = 0;
  PlatGetClientSize(w, h);
  ReshapeWindow(w > 0 ? w : window.init.width, h > 0 ? h : window.init.height);
  return true;
}

void WindowProc(const PlatEvent& e) {
  switch (e.kind) {
    case PlatEventKind::Close: TerminateGENApplication(GENWindow); break;
    case PlatEventKind::Resized: ReshapeWindow(e.x, e.y); break;
    case PlatEventKind::MouseMove: {
      int w = 0, h = 0;
      PlatGetClientSize(w, h);
      MouseMoved(e.x, e.y, w, h);
      break;
    }
    case PlatEventKind::ButtonDown: MouseButton(e.button, true); break;
    case PlatEventKind::ButtonUp: MouseButton(e.button, false); break;
    case PlatEventKind::Char: CharTyped(e.ch); break;
    case PlatEventKind::BringToFront: PlatRaiseWindow(); break;
    case PlatEventKind::FocusLost:
    case PlatEventKind::Minimized:
      if (gameHooks.focusLost) gameHooks.focusLost();
      break;
    default: break;
  }
}

bool GameMainStartup() {
  quitPosted = false;
  Log("Init settings...");
  if (gameHooks.loadOptions) gameHooks.loadOptions();
  GENApplication.className = "Corvane Ggame Engine";
  if (!RegisterWindowClass(GENApplication)) {
    LogError(8, "RegisterClassEx Failed!");
    ErrorBox("Error Registering Window Class!");
    return false;
  }
  render = new TGEN2DRender();
  InitTimeOperations();
  frameTimer = new TGENTimer();
  if (!CreateGENWindow(GENWindow)) {
    LogError(7, "terminating..");
    ErrorBox("Error Creating OpenGL Window");
    delete frameTimer;
    frameTimer = nullptr;
    ReleaseRendererAndClass();
    return false;
  }
  const bool inputOk = InitInput();
  if (!inputOk || (gameHooks.startup && !gameHooks.startup(GENWindow))) {
    LogError(10, "initialization error. program terminate...");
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

bool LoopTurn() {
  const PlatEvent e = PlatPollEvent();
  if (e.kind == PlatEventKind::Quit) {
    running = false;
  } else if (e.kind != PlatEventKind::None) {
    WindowProc(e);
  } else if (PlatWindowSeen()) {
    // The time nobody saw is no frame's: the first frame back measures from here.
    if (unseen) frameTimer->Mark();
    unseen = false;
    RunFrame();
  } else {
    // No frame is drawn; the music still moves on through its playlist.
    unseen = true;
    UpdateMusic();
    PlatWaitEvent(kUnseenWait);
  }
  return running;
}

void RunFrameWithDt(uint32_t dt) {
  FrameInput();
  SceneUpdateHook(dt);
  frameTimer->Mark();
  FramePresent();
}

void GameMainShutdown() {
  if (GENWindow.init.fullScreen)
    Log(PlatRestoreDisplayMode() ? "Setting old screen settings...done"
                                 : "Setting old screen settings...failed");
  DoneInput();
  if (gameHooks.shutdown) gameHooks.shutdown();
  delete frameTimer;
  frameTimer = nullptr;
  render->DestroyDevice(GENWindow);
  PlatDestroyWindow();
  GENWindow.hasWindow = false;
  ReleaseRendererAndClass();
  running = false;
}

int GameMain() {
  if (!GameMainStartup()) return 0;
  while (LoopTurn()) {
  }
  GameMainShutdown();
  return 0;
}

int ProgramMain(int argc, char** argv) {
  Randomize();
  if (argc > 1) PictureDirOverride = NativePath(argv[1]);
  return GameMain();
}
