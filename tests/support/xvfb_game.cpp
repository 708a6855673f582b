/*
 * Drives the game by running shell tools against a private X server and reading back what they
 * print or save. Start must succeed first, since it finds the window id that pointer moves, size
 * queries and screenshots name. Input goes from world points to the 640 x 480 frame and through
 * the view to window pixels; Capture takes the opposite way, so probes and clicks share one
 * coordinate frame.
 */
#include "xvfb_game.h"

#include <chrono>
#include <sstream>

#include "game_screens.h"
#include "test_env.h"

XvfbGame::XvfbGame(const std::string& dir, const std::map<std::string, std::string>& env,
                   const XvfbSetup& setup, const TGameCommand& command)
    : x_(setup.geometry, setup.windowManager, setup.serverArgs), dir_(dir) {
  // Without a server game_ stays null, which Start turns into false and StartFailure into its own
  // message.
  if (!x_.ok()) return;
  game_ = std::make_unique<GameProcess>(dir, XDisplayEnv(x_.display(), env), setup.args,
                                        command);
}

bool XvfbGame::Start(double seconds) {
  // One deadline covers both waits: time spent on the log line is taken from the search for the
  // window.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  if (!game_ || !game_->WaitForLog("Begin program loop...", seconds)) return false;
  // A loaded machine may map the window well after the loop began.
  while (window_.empty() && std::chrono::steady_clock::now() < end && game_->running()) {
    std::istringstream ids(Run("xdotool search --name '^Vortiq Arena$'"));
    // Takes the first id if several windows match; empty output leaves window_ empty and the loop
    // tries again.
    ids >> window_;
    if (window_.empty()) SleepSeconds(0.1);
  }
  if (window_.empty()) return false;
  Run("xdotool windowfocus --sync " + window_);
  return true;
}

std::string XvfbGame::StartFailure() const {
  if (!game_) return "no X server came up";
  return (window_.empty() ? "no game window\n" : "") + game_->Log();
}

std::string XvfbGame::Run(const std::string& command) {
  return RunWithDisplay(x_.display(), command);
}

bool XvfbGame::WindowSize(int& w, int& h) {
  std::istringstream info(Run("xwininfo -id " + window_));
  // Zeroed first, so output lacking either line, as for a window that is gone, gives false.
  w = h = 0;
  for (std::string line; std::getline(info, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "Width:") words >> w;
    if (key == "Height:") words >> h;
  }
  return w > 0 && h > 0;
}

void XvfbGame::MoveTo(int px, int py) {
  // Adding half the divisor rounds to the nearest pixel: px 3 in a view 1000 wide gives (3000 +
  // 320) / 640 = 5, where plain division gives 4.
  const int x = view_.x + (px * view_.w + 320) / 640, y = view_.y + (py * view_.h + 240) / 480;
  Run("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " +
      std::to_string(y));
}

void XvfbGame::Click(float worldX, float worldY, int button) {
  MoveTo(PixelX(worldX), PixelY(worldY));
  SleepSeconds(0.1);
  Run("xdotool mousedown " + std::to_string(button));
  SleepSeconds(0.5);
  Run("xdotool mouseup " + std::to_string(button));
  SleepSeconds(0.1);
}

void XvfbGame::Key(const std::string& name) { Run("xdotool key --clearmodifiers " + name); }

namespace {
// A path as one word of a shell command, whatever its spaces and letters.
std::string Quoted(const std::string& path) {
  std::string q = "'";
  // A quote inside closes the string, adds an escaped quote and opens it again: a'b becomes
  // 'a'\''b'.
  for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

bool XvfbGame::Capture(TShot& shot) {
  Run("import -window " + window_ + " " + Quoted(shotPath()));
  if (!raw_.Load(shotPath())) return false;
  // A window already at frame size is passed on unscaled.
  const bool plain = view_.x == 0 && view_.y == 0 && view_.w == 640 && view_.h == 480 &&
                     raw_.width() == 640 && raw_.height() == 480;
  shot = plain ? raw_ : raw_.Scaled(view_, 640, 480);
  return true;
}

bool XvfbGame::ClickUntil(float worldX, float worldY, const TLook& from, const TLook& to,
                          TShot& shot) {
  for (int i = 0; i < 3; ++i) {
    Click(worldX, worldY);
    MoveTo(600, 420);
    if (WaitForScreen(to, shot, 20)) return true;
    // Clicks again only while the old screen still shows; on any other screen the same point could
    // hit a different item.
    if (!Capture(shot) || !Matches(shot, from)) return false;
  }
  return false;
}

bool XvfbGame::WaitForScreen(const TLook& look, TShot& shot, double seconds) {
  return WaitForLook([this](TShot& s) { return Capture(s); }, [this] { return game_->running(); },
                     look, shot, seconds);
}

::testing::AssertionResult XvfbGame::ShowsScreen(const TLook& look, TShot& shot, double seconds) {
  if (WaitForScreen(look, shot, seconds)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << (shot.empty() ? std::string("no screenshot") : Describe(shot, look));
}
