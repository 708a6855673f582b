// The real program in an Xvfb server of its own, played with xdotool as a player would:
// pointer moves, held clicks, keys, and screenshots of its window.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_process.h"
#include "screen_shot.h"

// The server's screen, whether a window manager runs on it, the game's arguments and any
// further arguments of the server.
struct XvfbSetup {
  std::string geometry = "1280x1024x24";
  bool windowManager = false;
  std::vector<std::string> args;
  std::vector<std::string> serverArgs;
};

class XvfbGame {
 public:
  // Starts a server, then the game copied to dir (CopyGameTo) with DISPLAY, x11 video and
  // the dummy audio driver; env adds to or overrides those. `command` starts another build
  // than the Linux one, such as the Windows one through wine (WineSession::Command).
  explicit XvfbGame(const std::string& dir, const std::map<std::string, std::string>& env = {},
                    const XvfbSetup& setup = {}, const TGameCommand& command = {});

  // Waits for the loop to begin and the window to appear, then gives the window the focus.
  bool Start(double seconds = 60);
  // What went wrong when Start failed: the game's log, or that no X server came up.
  std::string StartFailure() const;
  GameProcess& process() { return *game_; }  // only after Start succeeded
  const std::string& display() const { return x_.display(); }
  const std::string& window() const { return window_; }  // X window id, once started
  void StopServer() { x_.Stop(); }

  std::string Run(const std::string& command);  // with this server's DISPLAY
  bool WindowSize(int& w, int& h);  // the client size as X has it now

  // Where the game draws its scene in the window, in window pixels; 640 x 480 at (0, 0)
  // unless set. Pointer positions and screenshots below are in the 640 x 480 frame and
  // mapped through it, so every look and position of game_screens.h holds at any size.
  void SetView(const TRect& view) { view_ = view; }
  const TRect& view() const { return view_; }
  void MoveTo(int px, int py);                  // pixels of the 640 x 480 frame
  // A click at a world point. The button is held long enough for the game to run a frame
  // between press and release even when the machine is busy: a press and a release handled
  // in the same turn of the loop would never be seen.
  void Click(float worldX, float worldY, int button = 1);
  void Key(const std::string& name);  // an xdotool key name

  // A screenshot of the window's view, scaled to 640 x 480, into shot; the whole window as
  // it was taken is rawShot(), and kept as shotPath() until the next one.
  bool Capture(TShot& shot);
  const TShot& rawShot() const { return raw_; }
  std::string shotPath() const { return dir_ + "shot.png"; }
  // Screenshots until one matches look; generous, for a loaded machine.
  bool WaitForScreen(const TLook& look, TShot& shot, double seconds = 30);
  // The same as a test condition: a miss says what the last screenshot showed instead.
  ::testing::AssertionResult ShowsScreen(const TLook& look, TShot& shot, double seconds = 30);
  // Clicks at a world point until the screen turns from `from` into `to`: under heavy load a
  // click may go unseen (a screen still fading in), and one repeated while `from` still shows
  // is safe. The pointer then moves away from every item, so no highlight hides what the
  // looks probe.
  bool ClickUntil(float worldX, float worldY, const TLook& from, const TLook& to, TShot& shot);

 private:
  XvfbServer x_;
  std::string dir_;
  std::unique_ptr<GameProcess> game_;
  std::string window_;
  TRect view_{0, 0, 640, 480};
  TShot raw_;
};
