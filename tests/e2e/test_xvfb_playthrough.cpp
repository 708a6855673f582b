// The real program under Xvfb with real mouse and keyboard events from xdotool: main menu,
// difficulty, the game with a few lines, the pause menu, back to the main menu, exit. Each
// step waits for the screen it expects, read from screenshots of the X root window, so the
// test holds on a slow, loaded machine. Afterwards the log and the configuration are checked.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "game_process.h"
#include "test_files.h"

namespace {

// Client pixels of a world point at the default 640 x 480 (x and y from -50 to 50, y up).
int PixelX(float worldX) { return static_cast<int>((worldX + 50) / 100 * 640 + 0.5f); }
int PixelY(float worldY) { return static_cast<int>((50 - worldY) / 100 * 480 + 0.5f); }

// Share of bright pixels in a rectangle of the window's client area.
struct TProbe {
  const char* name;
  int x, y, w, h;
};
// The information panel's top header: only the game screen draws anything there.
constexpr TProbe kPanelHeader{"panel header", 20, 30, 120, 12};
// The bright core of the field's left border wall, just outside any piece a cut can reveal:
// drawn only while play runs (not in the countdown or paused).
constexpr TProbe kFieldBorder{"field border", 159, 300, 1, 100};
// The main menu's TUTORIAL row: empty on the difficulty screen and in the exit question.
constexpr TProbe kTutorialRow{"tutorial row", 278, 226, 90, 14};

class XvfbPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.ok());
    CopyGameTo(dir_.path());
    game_ = std::make_unique<GameProcess>(
        dir_.path(), std::map<std::string, std::string>{{"DISPLAY", x_.display()},
                                                        {"SDL_VIDEODRIVER", "x11"},
                                                        {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(game_->WaitForLog("Begin program loop...", 60)) << game_->Log();
    for (int i = 0; i < 100 && window_.empty(); ++i) {
      std::istringstream ids(Run("xdotool search --name '^Vortiq Arena$'"));
      ids >> window_;
      if (window_.empty()) SleepSeconds(0.1);
    }
    ASSERT_FALSE(window_.empty());
    const std::string geometry = Run("xdotool getwindowgeometry " + window_);
    const size_t at = geometry.find("Position: ");
    ASSERT_NE(at, std::string::npos) << geometry;
    std::istringstream pos(geometry.substr(at + 10));
    char comma = 0;
    pos >> left_ >> comma >> top_;
    Run("xdotool windowfocus --sync " + window_);
  }

  std::string Run(const std::string& command) { return RunWithDisplay(x_.display(), command); }

  // One screenshot of the root window, cut to the game's client area.
  void Capture() {
    Run("import -window root -crop 640x480+" + std::to_string(left_) + "+" +
        std::to_string(top_) + " +repage " + Shot());
  }
  std::string Shot() const { return dir_.path() + "screen.png"; }
  double Bright(const TProbe& p) {
    const std::string out = Run("convert " + Shot() + " -crop " + std::to_string(p.w) + "x" +
                                std::to_string(p.h) + "+" + std::to_string(p.x) + "+" +
                                std::to_string(p.y) +
                                " +repage -colorspace Gray -threshold 35% -format '%[fx:mean]' "
                                "info:");
    return out.empty() ? -1 : std::stod(out);
  }

  // Screenshots until `state` holds; generous, for a loaded machine.
  bool WaitForScreen(const std::function<bool()>& state, double seconds = 40) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && game_->running()) {
      Capture();
      if (state()) return true;
      SleepSeconds(0.2);
    }
    return false;
  }
  bool MainMenu() { return Bright(kPanelHeader) < 0.05 && Bright(kTutorialRow) > 0.2; }
  bool MenuWithoutTutorialRow() {
    return Bright(kPanelHeader) < 0.05 && Bright(kTutorialRow) < 0.05;
  }
  bool Playing() { return Bright(kPanelHeader) > 0.3 && Bright(kFieldBorder) > 0.9; }
  bool GameNotPlaying() { return Bright(kPanelHeader) > 0.3 && Bright(kFieldBorder) < 0.5; }

  // A real click: the pointer to the world point, the button held a moment.
  void Click(float worldX, float worldY, int button = 1) {
    Run("xdotool mousemove --window " + window_ + " " + std::to_string(PixelX(worldX)) + " " +
        std::to_string(PixelY(worldY)));
    SleepSeconds(0.1);
    Run("xdotool mousedown " + std::to_string(button));
    SleepSeconds(0.15);
    Run("xdotool mouseup " + std::to_string(button));
    SleepSeconds(0.1);
  }

  XvfbServer x_;
  TempDir dir_;
  std::unique_ptr<GameProcess> game_;
  std::string window_;
  int left_ = 0, top_ = 0;
};

}  // namespace

TEST_F(XvfbPlaythrough, MenuGamePauseBackToMenuAndExit) {
  const std::string cfgBefore = ReadFile(dir_.path() + "data/default.cfg");
  ASSERT_TRUE(WaitForScreen([&] { return MainMenu(); })) << "main menu";

  Click(10, 15);  // NEW GAME
  ASSERT_TRUE(WaitForScreen([&] { return MenuWithoutTutorialRow(); })) << "difficulty screen";
  Click(10, 10.75f);  // NORMAL
  ASSERT_TRUE(WaitForScreen([&] { return GameNotPlaying(); })) << "countdown";
  ASSERT_TRUE(WaitForScreen([&] { return Playing(); })) << "play after the countdown";

  // A few lines: vertical and horizontal, wherever the balls let them grow.
  Click(-5, 20, 1);
  SleepSeconds(2.5);
  Click(30, -25, 3);
  SleepSeconds(2.5);
  Click(20, 30, 1);
  SleepSeconds(2.5);
  ASSERT_TRUE(WaitForScreen([&] { return Playing(); })) << "still in play";

  // The pause key opens the pause menu: the field is no longer drawn.
  Run("xdotool key --clearmodifiers p");
  ASSERT_TRUE(WaitForScreen([&] { return GameNotPlaying(); })) << "pause menu";
  Click(9.75f, -1.25f);  // BACK TO MENU
  SleepSeconds(0.5);
  Click(6.75f, 1.5f);  // YES
  ASSERT_TRUE(WaitForScreen([&] { return MainMenu(); })) << "back in the main menu";

  Click(10, -8);  // EXIT
  ASSERT_TRUE(WaitForScreen([&] { return MenuWithoutTutorialRow(); })) << "exit question";
  Click(10, 10.75f);  // YES
  ASSERT_EQ(game_->Wait(60), 0) << game_->Log();

  // The normal shut-down ran: the log ends with it, the first start made the top-10 file and
  // complained only about that, and the configuration came back whole with the four options.
  ExpectNormalFirstRunLog(game_->Log());
  EXPECT_TRUE(FileExists(dir_.path() + "data/user/top10.dat"));
  const std::string cfg = ReadFile(dir_.path() + "data/default.cfg");
  ExpectConfigKept(cfgBefore, cfg);
  EXPECT_NE(cfg.find("GenSoundsVolume 100\r\n//\r\nGenMusicVolume 100\r\n//\r\ngenSEP 1\r\n//\r\n"
                     "genAutochange 1\r\n"),
            std::string::npos)
      << cfg;
}
