// The browser build's page in a headless Chromium, for whole-program tests: the driver
// (tests/web/cdp-driver.js) runs as a child process that takes one command a line and answers
// one line, and this side plays the page as a player would: clicks, keys, touches and
// screenshots of the scene, in the 640 x 480 frame of game_screens.h.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "game_screens.h"
#include "screen_shot.h"

// The browser build's folder (index.html, the game's .js, .wasm and .data) as CMake was given
// it in VORTIQ_WEB_DIST, with a trailing '/'; empty when unset.
std::string WebDistDir();
// What a test without the browser build says when it skips.
constexpr const char* kNoWebDist =
    "VORTIQ_WEB_DIST is unset: configure with -DVORTIQ_WEB_DIST=<the browser build's dist/ "
    "folder> (e.g. build-web/dist, made by scripts/build-web.sh) to test the page";

class WebPage {
 public:
  // Starts the driver and its browser. The browser's profile, where the site's storage
  // lives, is dir + "profile/" for the object's life: a reload keeps it. Screenshots go to dir.
  explicit WebPage(const std::string& dir);
  ~WebPage();  // quits the browser; kills the driver if it does not end
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Empty while every command worked; else why the driver did not start or the last command
  // failed, with the end of the driver's own output. A command without an answer in time
  // leaves the driver unusable: every later one fails at once.
  const std::string& failure() const { return failure_; }
  bool ok() const { return failure_.empty(); }

  // One command line; its answer after "ok" in answer. False for an "error" answer or none.
  bool Send(const std::string& command, std::string* answer = nullptr, double seconds = 60);

  // Serves dist on 127.0.0.1 (once) and opens its index.html in a w x h viewport (CSS pixels)
  // with dpr device pixels to each; mobile: a phone's viewport, with touch.
  bool Open(const std::string& dist, int w, int h, double dpr = 1, bool mobile = false);
  bool Reload();
  // Seconds from the last Open or Reload to the first console line matching regex (ECMAScript
  // syntax, no trailing spaces), that line in line; -1 when none came within seconds.
  double WaitForConsole(const std::string& regex, double seconds = 60, std::string* line = nullptr);
  // The console lines (and uncaught exceptions, as "exception: ...") since the last call.
  std::vector<std::string> ConsoleLines();
  // Runs js in the page (a promise is waited for); the value as JSON in json.
  bool Eval(const std::string& js, std::string& json);

  // A screenshot of the viewport in device pixels into path.
  bool Shot(const std::string& path, TShot& shot);
  // A screenshot of the scene scaled to 640 x 480 into shot; the whole viewport is rawShot(),
  // kept as shotPath() until the next one.
  bool Capture(TShot& shot);
  const TShot& rawShot() const { return raw_; }
  std::string shotPath() const { return dir_ + "shot.png"; }
  // Where the scene is on rawShot(), in its pixels.
  TRect view() const { return Letterbox(raw_.width(), raw_.height()); }
  // Copies shotPath() to <build>/test-artifacts/web/<name>.png.
  void Keep(const std::string& name) const;
  // Screenshots until one matches look; generous, for software GL on a loaded machine.
  bool WaitForScreen(const TLook& look, TShot& shot, double seconds = 30);
  ::testing::AssertionResult ShowsScreen(const TLook& look, TShot& shot, double seconds = 30);
  // Clicks at a world point until the screen turns from `from` into `to` (a click on a screen
  // still fading in may go unseen), then parks the pointer away from every item.
  bool ClickUntil(float worldX, float worldY, const TLook& from, const TLook& to, TShot& shot);

  // Input at pixels of the 640 x 480 frame (MoveTo, Swipe) or world points (Click), mapped
  // through the scene's place in the viewport.
  bool MoveTo(int px, int py);
  bool Click(float worldX, float worldY, bool right = false);
  bool Key(const std::string& name);     // the driver's names: Down, Return, Escape, Space, a
  bool Tap(float worldX, float worldY);  // a finger down and up again
  bool Swipe(int px0, int py0, int px1, int py1, int steps = 8);
  // Clicks the middle of the element selected by selector; true when that opens a file
  // chooser (caught, never shown), whose mode ("selectMultiple", "selectSingle") goes to mode.
  bool ClickOpensFileChooser(const std::string& selector, std::string& mode);
  // Hands files to the page's file input selected by selector, as the file picker would.
  bool GiveFiles(const std::string& selector, const std::vector<std::string>& paths);
  // Drops files on the page at a pixel of the 640 x 480 frame, as from a file manager.
  bool DropFiles(int px, int py, const std::vector<std::string>& paths);

 private:
  bool Fail(const std::string& why);
  bool ReadLine(std::string& line, double seconds);
  std::string At(int px, int py) const;  // "x y" in CSS pixels

  std::string dir_, buffered_, failure_, url_;
  pid_t pid_ = -1;
  int toDriver_ = -1, fromDriver_ = -1;
  bool broken_ = false;
  int width_ = 0, height_ = 0;  // the viewport, CSS pixels
  TShot raw_;
};
