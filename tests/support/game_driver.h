// In-process game driver: runs the real start-up (unit start-ups, GameMainStartup) in this
// process with offscreen GL and dummy audio, then drives the real frame loop one frame at a
// time with a chosen dt and injected window messages, so screens and whole games can be
// played deterministically. Only one driver may exist at a time (the engine has one state).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
};
