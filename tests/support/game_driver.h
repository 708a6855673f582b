// In-process game driver: runs the real start-up (unit start-ups, GameMainStartup) in this
// process with offscreen GL and dummy audio, then drives the real frame loop one frame at a
// time with a chosen dt and injected window messages, so screens and whole games can be
// played deterministically. Only one driver may exist at a time (the engine has one state).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "plat_window.h"

class GameDriver {
 public:
  struct Options {
    std::string programDir;  // empty: a fresh copy of the built game in a temp dir
    uint32_t seed = 1;       // random seed after start-up
    bool startLoop = true;   // false: stop after the unit start-ups (no window)
  };
  GameDriver();
  explicit GameDriver(const Options& options);
  ~GameDriver();  // runs the normal shut-down (options stored, files saved, log closed)
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  bool started() const { return started_; }
  const std::string& dir() const { return dir_; }  // program directory, ends with '/'

  // Handles every waiting window message, then runs one frame with dt ticks; n times.
  void Frames(int n, uint32_t dt = 166);
  // Runs frames until pred() holds or maxFrames have run; returns pred().
  template <class Pred>
  bool FramesUntil(Pred pred, int maxFrames, uint32_t dt = 166) {
    for (int i = 0; i < maxFrames && !pred(); ++i) Frames(1, dt);
    return pred();
  }
  bool quitRequested() const { return quit_; }

  // Window messages, delivered as the window procedure gets them.
  void MoveMouse(float worldX, float worldY);
  void MoveMousePixel(int x, int y);
  void Press(int button = 0);
  void Release(int button = 0);
  // Press, one frame, release, one frame: a click as the menus see it.
  void Click(float worldX, float worldY, int button = 0);
  void Type(uint8_t ch);
  void PressNavKey(PlatNavKey key);  // an arrow key or Shift+Tab

  // Devices through SDL's own queue, as the platform layer takes them from a real pad, finger
  // or keyboard; each call hands every waiting message to the window procedure at once
  // (Pump), so its effect is there before the next call or frame.
  // A virtual pad in SDL's standard layout, of which SDL makes a game controller; `mapped`
  // false: a joystick SDL has no mapping for. One at a time; the driver detaches it at the
  // end. Pad messages only reach a window without the focus (the offscreen driver's) because
  // AttachPad lets SDL deliver them in the background.
  bool AttachPad(const std::string& name = "Vortiq Test Pad", bool mapped = true);
  void PadButton(PlatPadButton button, bool down);
  void PadAxis(PlatPadAxis axis, float value);  // -1..1; a stick's +y points down
  void DetachPad();
  enum class FingerAction : uint8_t { Down, Move, Up };
  // A finger at a world point (through the scene's viewport, as the cursor is mapped).
  void Finger(FingerAction action, int64_t finger, float worldX, float worldY);
  // An arrow, Z, X or Ctrl going down or up as a key message (no text message for Z and X).
  void KeyHeld(PlatHeldKey key, bool down);
  // Every waiting window message to the window procedure, without a frame.
  void Pump();

  // Draws the active scene once more and writes the frame to a PNG file.
  bool Screenshot(const std::string& pngPath);
  // RGBA of one pixel of a fresh draw; (0, 0) is the window's top-left corner.
  uint32_t PixelAt(int x, int y);
  // A fresh draw of the active scene as RGBA rows, bottom row first (as GL reads them).
  static std::vector<uint8_t> ReadFrame(int& width, int& height);

 private:
  std::string ownedDir_;
  std::string dir_;
  bool started_ = false;
  bool quit_ = false;
  SDL_Joystick* pad_ = nullptr;
};
