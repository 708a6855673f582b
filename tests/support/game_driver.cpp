/*
 * Starts the game inside the test process, feeds it input and reads back what it draws. Mouse,
 * text and navigation input goes straight to WindowProc, while pad, finger and held-key input goes
 * through SDL and reaches WindowProc when Pump empties the queue. Frames pumps before each frame,
 * so waiting messages take effect first. The constructor brings the units up in order, and the
 * destructor takes them down in reverse.
 */
#include "game_driver.h"

#include <GL/gl.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game_options.h"
#include "game_startup.h"
#include "gen2DScene.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSettings.h"
#include "genUtils.h"
#include "genWindow.h"
#include "plat_window.h"
#include "test_env.h"
#include "test_files.h"

namespace {
bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in a later png call also
  // ends in the clean-up below.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // GL rows are bottom-up.
  for (int y = h - 1; y >= 0; --y)
    png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * w * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

}  // namespace

std::vector<uint8_t> GameDriver::ReadFrame(int& w, int& h) {
  PlatGetClientSize(w, h);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  // The scene is drawn again because the back buffer's contents are undefined after a swap; the
  // pixels are read before any swap.
  SceneDrawHook();
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the window has no alpha
  return px;
}

GameDriver::GameDriver() : GameDriver(Options{}) {}

GameDriver::GameDriver(const Options& options) {
  UseOffscreenEnv(false);
  if (options.programDir.empty()) {
    ownedDir_ = NewTempDir("vortiq-drv-");
    CopyGameTo(ownedDir_);
    dir_ = ownedDir_;
  } else {
    dir_ = options.programDir;
    if (dir_.back() != '/') dir_ += '/';
  }
  UtilsStartup(dir_);
  SettingsStartup();
  SetGameHooks(GameHooks());
  PictureDirArg.clear();
  PlatSetFramePacing(false);
  // started_ stays false here, so Frames, Pump, the device calls and the screenshots do nothing.
  if (!options.startLoop) return;
  started_ = GameMainStartup();
  // Set after start-up, so random numbers drawn during start-up do not shift the sequence a test
  // sees.
  RandSeed = options.seed;
}

GameDriver::~GameDriver() {
  // Goes first because it pumps the removal message through WindowProc, which needs the game still
  // running.
  DetachPad();
  if (started_) GameMainShutdown();
  SettingsShutdown();
  UtilsShutdown();
  PlatSetFramePacing(true);
  // The next driver in this process must not find a pointer to this game's scene.
  ActiveScene = nullptr;
  if (!ownedDir_.empty()) {
    // Removed last, since the shut-downs above still write files there. The error code form does
    // not throw, which matters in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(ownedDir_, ec);
  }
}

void GameDriver::Frames(int n, uint32_t dt) {
  // A quit request does not end the loop; a test has to look at quitRequested() itself.
  for (int i = 0; i < n && started_; ++i) {
    Pump();
    RunFrameWithDt(dt);
  }
}

void GameDriver::Pump() {
  if (!started_) return;
  for (PlatEvent e = PlatPollEvent(); e.kind != PlatEventKind::None; e = PlatPollEvent()) {
    // Quit is only recorded and is not passed on to WindowProc.
    if (e.kind == PlatEventKind::Quit)
      quit_ = true;
    else
      WindowProc(e);
  }
}

namespace {
SDL_VirtualJoystickDesc PadDesc(const std::string& name, bool mapped) {
  SDL_VirtualJoystickDesc d{};
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // The description only points at the caller's string, so name must outlive its use in the attach
  // call.
  d.name = name.c_str();
  if (mapped) {
    // SDL maps a virtual game controller itself: buttons and axes in its standard order.
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  } else {
    d.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    d.naxes = 2;
    d.nbuttons = 4;
  }
  return d;
}

// Device indices shift as devices come and go, so the pad is looked up by its instance id, which
// stays the same. Gives -1 when SDL no longer lists it.
int DeviceIndexOf(SDL_Joystick* j) {
  const SDL_JoystickID id = SDL_JoystickInstanceID(j);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  return -1;
}

constexpr SDL_TouchID kTestTouch = 7;
}  // namespace

bool GameDriver::AttachPad(const std::string& name, bool mapped) {
  if (!started_ || pad_) return false;
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const SDL_VirtualJoystickDesc d = PadDesc(name, mapped);
  const int index = SDL_JoystickAttachVirtualEx(&d);
  if (index < 0) return false;
  pad_ = SDL_JoystickOpen(index);
  // Hands the game the message about the new device before the caller presses anything.
  Pump();
  return pad_ != nullptr;
}

void GameDriver::PadButton(PlatPadButton button, bool down) {
  if (!pad_) return;
  // The virtual pad's buttons stand in SDL's order, which PlatPadButton follows.
  SDL_JoystickSetVirtualButton(pad_, static_cast<int>(button), down ? 1 : 0);
  Pump();
}

void GameDriver::PadAxis(PlatPadAxis axis, float value) {
  if (!pad_) return;
  // Clamped first, because a value beyond Sint16 would not survive the cast: 1.5 becomes 1 and is
  // sent as 32767, and 0.5 is sent as 16383.
  const float v = value < -1 ? -1 : value > 1 ? 1 : value;
  SDL_JoystickSetVirtualAxis(pad_, static_cast<int>(axis), static_cast<Sint16>(v * 32767));
  Pump();
}

void GameDriver::DetachPad() {
  if (!pad_) return;
  // Looked up before closing, because the instance id is read from the open joystick.
  const int index = DeviceIndexOf(pad_);
  SDL_JoystickClose(pad_);
  pad_ = nullptr;
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  Pump();
}

void GameDriver::Finger(FingerAction action, int64_t finger, float worldX, float worldY) {
  if (!started_) return;
  TGENViewport v = SceneViewport;
  // Until the scene has a viewport size, the whole client area stands in for it.
  if (v.width <= 0 || v.height <= 0) PlatGetClientSize(v.width, v.height);
  float px = 0, py = 0;
  WorldToPixel(worldX, worldY, v, px, py);
  int w = 0, h = 0;
  PlatGetClientSize(w, h);
  SDL_Event e{};
  e.type = action == FingerAction::Down ? SDL_FINGERDOWN
           : action == FingerAction::Up ? SDL_FINGERUP
                                        : SDL_FINGERMOTION;
  e.tfinger.touchId = kTestTouch;
  e.tfinger.fingerId = finger;
  // SDL gives finger positions as fractions of the window, so pixel 320 in a window 640 wide is
  // sent as 0.5.
  e.tfinger.x = w > 0 ? px / static_cast<float>(w) : 0;
  e.tfinger.y = h > 0 ? py / static_cast<float>(h) : 0;
  e.tfinger.pressure = action == FingerAction::Up ? 0 : 1;
  e.tfinger.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
  Pump();
}

void GameDriver::KeyHeld(PlatHeldKey key, bool down) {
  if (!started_) return;
  struct Key {
    SDL_Keycode sym;
    SDL_Scancode scan;
  };
  // Indexed by PlatHeldKey's value, so the rows must keep that enum's order.
  constexpr Key kKeys[kPlatHeldKeys] = {
      {SDLK_UP, SDL_SCANCODE_UP},     {SDLK_DOWN, SDL_SCANCODE_DOWN},
      {SDLK_LEFT, SDL_SCANCODE_LEFT}, {SDLK_RIGHT, SDL_SCANCODE_RIGHT},
      {SDLK_z, SDL_SCANCODE_Z},       {SDLK_x, SDL_SCANCODE_X},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL}};
  const Key& k = kKeys[static_cast<int>(key)];
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = k.sym;
  e.key.keysym.scancode = k.scan;
  // Only the Ctrl press itself carries the modifier; a Z sent while Ctrl is down still has
  // KMOD_NONE.
  e.key.keysym.mod = key == PlatHeldKey::Ctrl && down ? KMOD_LCTRL : KMOD_NONE;
  e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
  Pump();
}

void GameDriver::MoveMousePixel(int x, int y) {
  // Skips SDL's queue, so it takes effect ahead of any messages still waiting there.
  WindowProc({.kind = PlatEventKind::MouseMove, .x = x, .y = y});
}

void GameDriver::MoveMouse(float worldX, float worldY) {
  TGENViewport v = SceneViewport;
  if (v.width <= 0 || v.height <= 0) PlatGetClientSize(v.width, v.height);
  const float r = static_cast<float>(GENSettings.cg2DRight);
  const float t = static_cast<float>(GENSettings.cg2DTop);
  const float halfR = static_cast<float>(GENSettings.cg2DRight / 2);
  const float halfT = static_cast<float>(GENSettings.cg2DTop / 2);
  // Inverse of the cursor mapping; +0.5 picks the pixel whose mapping is nearest.
  const float px = static_cast<float>(v.x) + (worldX + halfR) / r * static_cast<float>(v.width);
  // World y grows upwards and pixel y downwards, hence halfT - worldY. With a cg2DTop of 100 and a
  // viewport 480 high at y 0, world y 25 lands on pixel 120.
  const float py = static_cast<float>(v.y) + (halfT - worldY) / t * static_cast<float>(v.height);
  MoveMousePixel(static_cast<int>(px + 0.5f), static_cast<int>(py + 0.5f));
}

void GameDriver::Press(int button) {
  WindowProc({.kind = PlatEventKind::ButtonDown, .button = button});
}

void GameDriver::Release(int button) {
  WindowProc({.kind = PlatEventKind::ButtonUp, .button = button});
}

void GameDriver::Click(float worldX, float worldY, int button) {
  MoveMouse(worldX, worldY);
  // The game gets a frame with the cursor in place before the button goes down. A whole click
  // therefore advances the game by three frames of the default dt.
  Frames(1);
  Press(button);
  Frames(1);
  Release(button);
  Frames(1);
}

void GameDriver::Type(uint8_t ch) { WindowProc({.kind = PlatEventKind::Char, .ch = ch}); }

void GameDriver::PressNavKey(PlatNavKey key) {
  WindowProc({.kind = PlatEventKind::NavKey, .nav = key});
}

// False also when the file cannot be created; missing directories are not made.
bool GameDriver::Screenshot(const std::string& pngPath) {
  if (!started_) return false;
  int w = 0, h = 0;
  std::vector<uint8_t> px = ReadFrame(w, h);
  return WritePng(pngPath, w, h, px);
}

uint32_t GameDriver::PixelAt(int x, int y) {
  if (!started_) return 0;
  int w = 0, h = 0;
  // Each call draws and reads the whole frame, so to probe many pixels take one ReadFrame instead.
  std::vector<uint8_t> px = ReadFrame(w, h);
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  // Rows are stored bottom first: in a frame 480 high, y 0 is row 479.
  const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
  // Packed as 0xRRGGBBAA with alpha at 255, so a black pixel is 0x000000FF and differs from the 0
  // returned for a point outside the window.
  return (uint32_t{px[i]} << 24) | (uint32_t{px[i + 1]} << 16) | (uint32_t{px[i + 2]} << 8) |
         px[i + 3];
}
