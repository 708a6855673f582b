// A tour of every screen of the real program under Xvfb, with real X input from xdotool:
// main menu and its exit question (Escape, then "n"), high scores (switch a tab, -BACK),
// options (toggle a switch, drag the sound slider, -BACK), tutorial (page forward and back,
// -BACK TO MENU), credits (Escape), difficulty, a NORMAL game with two lines, the pause menu,
// BACK TO MENU + YES, and EXIT + YES. Every step waits for the screen it expects, recognised
// from pixels of screenshots of the game window, so the tour holds on a slow, loaded machine;
// one PNG per screen is kept under <build>/test-artifacts/xvfb-tour/. Afterwards the log, the
// configuration and the high-score file show that the normal shut-down ran and kept the
// changed options.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game_process.h"
#include "genUtils.h"
#include "test_files.h"

namespace {

// Client pixels of a world point at the default 640 x 480 (x and y from -50 to 50, y up).
int PixelX(float worldX) { return static_cast<int>((worldX + 50) / 100 * 640 + 0.5f); }
int PixelY(float worldY) { return static_cast<int>((50 - worldY) / 100 * 480 + 0.5f); }

struct TRect {
  int x, y, w, h;
};

// One screenshot of the game window as luma values (Rec. 709 weights, 0..255).
class TShot {
 public:
  bool Load(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
      png_image_free(&image);
      return false;
    }
    w_ = static_cast<int>(image.width);
    h_ = static_cast<int>(image.height);
    luma_.resize(static_cast<size_t>(w_) * h_);
    for (size_t i = 0; i < luma_.size(); ++i)
      luma_[i] = static_cast<uint8_t>(
          std::lround(0.2126 * rgb[3 * i] + 0.7152 * rgb[3 * i + 1] + 0.0722 * rgb[3 * i + 2]));
    return true;
  }
  bool empty() const { return luma_.empty(); }

  // Share of the rectangle's pixels brighter than level; pixels outside the shot count dark.
  double Lit(const TRect& r, int level) const {
    int lit = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) lit += At(x, y) > level;
    return static_cast<double>(lit) / (r.w * r.h);
  }
  // First and last column of the band holding a pixel brighter than level; -1, -1 if none.
  std::pair<int, int> Span(const TRect& band, int level) const {
    int first = -1, last = -1;
    for (int x = band.x; x < band.x + band.w; ++x)
      for (int y = band.y; y < band.y + band.h; ++y)
        if (At(x, y) > level) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }
  // Pixels of the rectangle whose luma differs from the other shot's by more than 60.
  int Changed(const TShot& other, const TRect& r) const {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) n += std::abs(At(x, y) - other.At(x, y)) > 60;
    return n;
  }

 private:
  int At(int x, int y) const {
    return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0 : luma_[static_cast<size_t>(y) * w_ + x];
  }
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> luma_;
};

// What identifies a screen in a shot: probes whose share of bright pixels must lie in a
// range, and text lines whose bright columns must start and end where the screen draws them.
struct TProbe {
  const char* what;
  TRect r;
  int level;
  double minShare, maxShare;
};
struct TSpan {
  const char* what;
  TRect band;
  int level;
  int first, last;  // expected columns, each within 3 pixels; -1: not checked
};
struct TLook {
  const char* name;
  std::vector<TSpan> spans;
  std::vector<TProbe> probes;
};

bool Matches(const TShot& s, const TLook& look) {
  for (const TSpan& t : look.spans) {
    const auto [first, last] = s.Span(t.band, t.level);
    if (first < 0 || (t.first >= 0 && std::abs(first - t.first) > 3) ||
        (t.last >= 0 && std::abs(last - t.last) > 3))
      return false;
  }
  for (const TProbe& p : look.probes) {
    const double share = s.Lit(p.r, p.level);
    if (share < p.minShare || share > p.maxShare) return false;
  }
  return true;
}

std::string Describe(const TShot& s, const TLook& look) {
  std::ostringstream out;
  out << look.name << " expected; the last shot measured:";
  for (const TSpan& t : look.spans) {
    const auto [first, last] = s.Span(t.band, t.level);
    out << "\n  " << t.what << " spans " << first << ".." << last << " (want " << t.first << ".."
        << t.last << ")";
  }
  for (const TProbe& p : look.probes)
    out << "\n  " << p.what << " lit " << s.Lit(p.r, p.level) << " (want " << p.minShare << ".."
        << p.maxShare << ")";
  return out.str();
}

// Probes, measured on the game's own 640 x 480 screens.
constexpr double kText = 0.1;   // a line of text covers at least this share of its box
constexpr double kNone = 0.01;  // nothing drawn there

// The menu screens' titles share one pen position and differ in length.
TSpan Title(int last) { return {"title", {240, 126, 280, 18}, 204, 258, last}; }
// The tutorial's grey page heading, centred per page.
TSpan PageHeading(int first, int last) {
  return {"page heading", {0, 109, 640, 14}, 77, first, last};
}
// The main menu's TUTORIAL row: empty on the difficulty screen and in the exit question.
constexpr TRect kTutorialRow{278, 226, 90, 14};
// The information panel's top header: only the game screen draws anything there.
constexpr TProbe kPanelHeader{"panel header", {20, 30, 120, 12}, 90, 0.3, 1};
// The bright core of the field's left border, drawn only while play runs.
constexpr TRect kFieldBorder{159, 300, 1, 100};
constexpr TProbe kFieldShown{"field border", kFieldBorder, 90, 0.9, 1};
constexpr TProbe kFieldHidden{"field border", kFieldBorder, 90, 0, 0.5};
// Pause menu rows: "EXIT GAME" of the menu, and the tail of "BACK TO MAIN MENU?".
constexpr TRect kPauseExitRow{348, 252, 70, 9};
constexpr TRect kBackQuestionTail{440, 211, 16, 8};
// The high-score tabs: the current one is drawn at full white, the others at 0.7.
constexpr TRect kEasyTab{272, 155, 35, 10};
constexpr TRect kNormalTab{322, 155, 58, 10};
// The options screen's autochange check box (its tick lights about a quarter of it, the empty
// box's frame a pixel or two), and the sound bar either side of its end at volume 40 (pixel
// 298.9).
constexpr TRect kAutochangeBox{263, 174, 8, 8};
constexpr TRect kSoundBarBelow40{294, 228, 5, 3};
constexpr TRect kSoundBarAbove40{300, 228, 5, 3};
// The points in the information panel.
constexpr TRect kPoints{40, 55, 80, 18};

const TLook kMainMenu{"main menu", {Title(379)}, {{"TUTORIAL row", kTutorialRow, 90, kText, 1}}};
const TLook kExitQuestion{
    "exit question", {Title(369)}, {{"TUTORIAL row", kTutorialRow, 90, 0, kNone}}};
const TLook kHighScoresEasy{"high scores, EASY tab",
                            {Title(400)},
                            {{"EASY tab", kEasyTab, 215, kText, 1},
                             {"NORMAL tab", kNormalTab, 215, 0, kNone},
                             {"first table row", {270, 170, 60, 10}, 90, kText, 1}}};
const TLook kHighScoresNormal{
    "high scores, NORMAL tab",
    {Title(400)},
    {{"EASY tab", kEasyTab, 215, 0, kNone}, {"NORMAL tab", kNormalTab, 215, kText, 1}}};
const TLook kOptions{"options, autochange on",
                     {Title(352)},
                     {{"autochange box", kAutochangeBox, 153, kText, 1},
                      {"sound bar", {266, 228, 80, 3}, 120, 0.95, 1}}};
const TLook kOptionsChanged{"options, autochange off, sound at 40",
                            {Title(352)},
                            {{"autochange box", kAutochangeBox, 153, 0, 0.08},
                             {"sound bar below 40", kSoundBarBelow40, 120, 1, 1},
                             {"sound bar above 40", kSoundBarAbove40, 120, 0, 0}}};
const TLook kCredits{"credits", {Title(347)}, {{"names block", {390, 177, 110, 8}, 90, kText, 1}}};
const TLook kDifficulty{"difficulty",
                        {Title(383)},
                        {{"TUTORIAL row", kTutorialRow, 90, 0, kNone},
                         {"-BACK row", {278, 248, 50, 12}, 90, kText, 1}}};
// "VORTIQ  ARENA" over the tutorial: the other screens leave that strip black.
constexpr TProbe kTutorialTitle{"tutorial title", {193, 38, 170, 14}, 90, kText, 1};
const TLook kTutorialPages[5] = {
    {"tutorial page 1", {PageHeading(255, 362)}, {kTutorialTitle}},
    {"tutorial page 2", {PageHeading(270, 341)}, {kTutorialTitle}},
    {"tutorial page 3", {PageHeading(182, 459)}, {kTutorialTitle}},
    {"tutorial page 4", {PageHeading(204, 407)}, {kTutorialTitle}},
    {"tutorial page 5", {PageHeading(249, 365)}, {kTutorialTitle}},
};
const TLook kCountdown{"countdown",
                       {},
                       {kPanelHeader,
                        kFieldHidden,
                        {"GET READY line", {282, 197, 180, 16}, 90, kText, 1},
                        {"pause menu's EXIT GAME row", kPauseExitRow, 90, 0, kNone}}};
const TLook kPlaying{"play", {}, {kPanelHeader, kFieldShown}};
const TLook kPauseMenu{"pause menu",
                       {},
                       {kPanelHeader,
                        kFieldHidden,
                        {"EXIT GAME row", kPauseExitRow, 90, kText, 1},
                        {"question line", kBackQuestionTail, 90, 0, kNone}}};
const TLook kBackQuestion{"back-to-menu question",
                          {},
                          {kPanelHeader,
                           kFieldHidden,
                           {"EXIT GAME row", kPauseExitRow, 90, 0, kNone},
                           {"question line", kBackQuestionTail, 90, kText, 1}}};

std::string ArtifactDir() {
  const std::string dir = std::string(VORTIQ_GAME_DIR) + "/../test-artifacts/xvfb-tour/";
  std::filesystem::create_directories(dir);
  return dir;
}

class XvfbTour : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.ok());
    CopyGameTo(dir_.path());
    game_ = std::make_unique<GameProcess>(
        dir_.path(),
        std::map<std::string, std::string>{
            {"DISPLAY", x_.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(game_->WaitForLog("Begin program loop...", 60)) << game_->Log();
    for (int i = 0; i < 100 && window_.empty(); ++i) {
      std::istringstream ids(Run("xdotool search --name '^Vortiq Arena$'"));
      ids >> window_;
      if (window_.empty()) SleepSeconds(0.1);
    }
    ASSERT_FALSE(window_.empty());
    Run("xdotool windowfocus --sync " + window_);
  }

  std::string Run(const std::string& command) { return RunWithDisplay(x_.display(), command); }

  bool Capture() {
    const std::string path = dir_.path() + "shot.png";
    Run("import -window " + window_ + " " + path);
    return shot_.Load(path);
  }
  // Screenshots until the screen looks as expected; a copy of the matching one is kept.
  bool WaitForScreen(const TLook& look, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && game_->running()) {
      if (Capture() && Matches(shot_, look)) {
        Keep(look.name);
        return true;
      }
      SleepSeconds(0.1);
    }
    return false;
  }
  // The panel counts points up and down for a while after they change; this waits until
  // two screenshots in a row show the same number.
  bool WaitForSteadyPoints(double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    if (!Capture()) return false;
    while (std::chrono::steady_clock::now() < end && game_->running()) {
      SleepSeconds(0.2);
      const TShot previous = shot_;
      if (Capture() && shot_.Changed(previous, kPoints) == 0) return true;
    }
    return false;
  }
  std::string Missed(const TLook& look) const {
    return shot_.empty() ? std::string("no screenshot") : Describe(shot_, look);
  }
  void Keep(const std::string& name) {
    std::string file = std::to_string(++kept_) + "_" + name + ".png";
    if (kept_ < 10) file = "0" + file;
    std::erase(file, ',');
    std::replace(file.begin(), file.end(), ' ', '_');
    std::filesystem::copy_file(dir_.path() + "shot.png", ArtifactDir() + file,
                               std::filesystem::copy_options::overwrite_existing);
  }

  void MoveTo(int px, int py) {
    Run("xdotool mousemove --window " + window_ + " " + std::to_string(px) + " " +
        std::to_string(py));
  }
  // A real click at a world point. The button is held long enough for the game to run a
  // frame between press and release even when the machine is busy: a press and a release
  // handled in the same turn of the loop would never be seen.
  void Click(float worldX, float worldY, int button = 1) {
    MoveTo(PixelX(worldX), PixelY(worldY));
    SleepSeconds(0.1);
    Run("xdotool mousedown " + std::to_string(button));
    SleepSeconds(0.25);
    Run("xdotool mouseup " + std::to_string(button));
    SleepSeconds(0.1);
  }
  void Key(const std::string& name) { Run("xdotool key --clearmodifiers " + name); }

  XvfbServer x_;
  TempDir dir_;
  std::unique_ptr<GameProcess> game_;
  std::string window_;
  TShot shot_;
  int kept_ = 0;
};

// Menu item centres in world units, from the screens' hit rectangles.
constexpr float kMenuX = 10;
constexpr float kNewGameY = 15.25f, kHighScoresY = 10.75f, kOptionsY = 6.25f, kTutorialY = 1.75f,
                kCreditsY = -3, kExitY = -8;
constexpr float kYesY = 10.75f;  // the exit question's YES, where HIGH SCORES is otherwise
constexpr float kBackY = -15;    // -BACK of the high-score and options screens
// The sound slider: (x + 8.5) * 100 / 13 at this x is 40.1, so the volume becomes 40; the
// point is exactly client pixel 299, so no rounding of the pointer position can move it.
constexpr float kSound40X = -3.28125f, kSliderY = 2;

}  // namespace

TEST_F(XvfbTour, EveryScreenAndBackThenExit) {
  const std::string cfgBefore = ReadFile(dir_.path() + "data/default.cfg");
  MoveTo(600, 420);  // away from every item, so no fade hides what the probes look for
  ASSERT_TRUE(WaitForScreen(kMainMenu, 60)) << Missed(kMainMenu);

  // Keys reach the menu: Escape asks whether to exit, "n" answers no.
  Key("Escape");
  ASSERT_TRUE(WaitForScreen(kExitQuestion)) << Missed(kExitQuestion);
  Run("xdotool type n");
  ASSERT_TRUE(WaitForScreen(kMainMenu)) << Missed(kMainMenu);

  Click(kMenuX, kHighScoresY);
  ASSERT_TRUE(WaitForScreen(kHighScoresEasy)) << Missed(kHighScoresEasy);
  Click(5, 17.75f);  // the NORMAL tab
  ASSERT_TRUE(WaitForScreen(kHighScoresNormal)) << Missed(kHighScoresNormal);
  Click(kMenuX, kBackY);
  ASSERT_TRUE(WaitForScreen(kMainMenu)) << Missed(kMainMenu);

  Click(kMenuX, kOptionsY);
  MoveTo(600, 420);
  ASSERT_TRUE(WaitForScreen(kOptions)) << Missed(kOptions);
  Click(5, 13);  // the AUTOCHANGE PICTURES row
  // Press on the bar's right part, drag to the chosen point, release there.
  MoveTo(PixelX(4), PixelY(kSliderY));
  SleepSeconds(0.1);
  Run("xdotool mousedown 1");
  SleepSeconds(0.25);
  MoveTo(PixelX(-1), PixelY(kSliderY));
  SleepSeconds(0.1);
  MoveTo(PixelX(kSound40X), PixelY(kSliderY));
  SleepSeconds(0.25);
  Run("xdotool mouseup 1");
  SleepSeconds(0.1);
  ASSERT_TRUE(WaitForScreen(kOptionsChanged)) << Missed(kOptionsChanged);
  Click(kMenuX, kBackY);
  ASSERT_TRUE(WaitForScreen(kMainMenu)) << Missed(kMainMenu);

  // The tutorial: forward to page 4, one page back, then its own way back to the menu.
  Click(kMenuX, kTutorialY);
  ASSERT_TRUE(WaitForScreen(kTutorialPages[0])) << Missed(kTutorialPages[0]);
  for (int page = 2; page <= 4; ++page) {
    Click(28, -29);  // NEXT PAGE-
    ASSERT_TRUE(WaitForScreen(kTutorialPages[page - 1])) << Missed(kTutorialPages[page - 1]);
  }
  Click(-32, -29);  // -PREV PAGE
  ASSERT_TRUE(WaitForScreen(kTutorialPages[2])) << Missed(kTutorialPages[2]);
  Click(0, -29);  // -BACK TO MENU
  ASSERT_TRUE(WaitForScreen(kMainMenu)) << Missed(kMainMenu);

  Click(kMenuX, kCreditsY);
  ASSERT_TRUE(WaitForScreen(kCredits)) << Missed(kCredits);
  Key("Escape");
  ASSERT_TRUE(WaitForScreen(kMainMenu)) << Missed(kMainMenu);

  Click(kMenuX, kNewGameY);
  ASSERT_TRUE(WaitForScreen(kDifficulty)) << Missed(kDifficulty);
  Click(kMenuX, 10.75f);  // NORMAL
  ASSERT_TRUE(WaitForScreen(kCountdown)) << Missed(kCountdown);
  ASSERT_TRUE(WaitForScreen(kPlaying)) << Missed(kPlaying);

  // Two lines, a vertical and a horizontal one. Wherever the balls are, each click shows: the
  // line grows along its column or row and may stand there as a wall, or it breaks on a ball
  // and the points change (a piece cut off changes them too).
  const struct {
    const char* name;
    float x, y;
    int button;
    TRect wall;
  } lines[] = {
      {"vertical line", -5, 20, 1, {PixelX(-5) - 1, 60, 3, 360}},
      {"horizontal line", 30, -25, 3, {300, PixelY(-25) - 1, 200, 3}},
  };
  for (const auto& line : lines) {
    ASSERT_TRUE(WaitForSteadyPoints()) << "the points keep changing";
    const TShot before = shot_;
    Click(line.x, line.y, line.button);
    const TLook wall{line.name, {}, {kPanelHeader, {"line or wall", line.wall, 90, 0.25, 1}}};
    bool seen = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!seen && std::chrono::steady_clock::now() < end && game_->running()) {
      seen = Capture() && (shot_.Changed(before, kPoints) > 5 || Matches(shot_, wall));
      if (!seen) SleepSeconds(0.1);
    }
    ASSERT_TRUE(seen) << line.name << ": no line, no wall, no change of points; " << Missed(wall);
    Keep(line.name);
  }

  Key("p");
  ASSERT_TRUE(WaitForScreen(kPauseMenu)) << Missed(kPauseMenu);
  Click(9.75f, -1.25f);  // BACK TO MENU
  ASSERT_TRUE(WaitForScreen(kBackQuestion)) << Missed(kBackQuestion);
  Click(6.75f, 1.5f);  // YES
  ASSERT_TRUE(WaitForScreen(kMainMenu)) << Missed(kMainMenu);

  Click(kMenuX, kExitY);
  ASSERT_TRUE(WaitForScreen(kExitQuestion)) << Missed(kExitQuestion);
  Click(kMenuX, kYesY);
  ASSERT_EQ(game_->Wait(30), 0) << game_->Log();

  // The normal shut-down ran in order; the only complaint was the missing top-10 file of a
  // first start.
  ExpectNormalFirstRunLog(game_->Log());

  // The configuration kept every line it had and holds the changed switch and volume.
  const std::string cfg = ReadFile(dir_.path() + "data/default.cfg");
  ExpectConfigKept(cfgBefore, cfg);
  for (const char* line :
       {"GenSoundsVolume 40\r\n", "GenMusicVolume 100\r\n", "genSEP 1\r\n", "genAutochange 0\r\n"})
    EXPECT_NE(cfg.find(line), std::string::npos) << line << " missing from\n" << cfg;

  // The high-score file holds the three default tables: nobody entered a name.
  std::string names, points;
  for (int i = 0; i < 10; ++i) {
    names += std::string(i ? "|" : "") + "EMPTY";
    points += std::string(i ? "|" : "") + "0";
  }
  const std::string table = ScrambleText(names) + "\r\n" + ScrambleText(points) + "\r\n";
  EXPECT_EQ(ReadFile(dir_.path() + "data/user/top10.dat"), table + table + table);
}
