// The browser build's page played as a player plays it: headless Chromium with software
// WebGL, driven over the DevTools protocol (tests/web/cdp-driver.js through WebPage). The
// menus must look as the Linux build's do, clicks, keys and swipes must reach the game, the
// site's storage must bring back the options and the game in progress after a reload, a
// picture handed to the file input must show in play, and a phone's tall viewport must show
// the scene letterboxed.
//
// The page comes from VORTIQ_WEB_DIST (the dist/ folder scripts/build-web.sh makes); without
// it every test skips. Screenshots are kept under <build>/test-artifacts/web/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "field_strips.h"
#include "game_screens.h"
#include "picture_files.h"
#include "test_files.h"
#include "web_page.h"
#include "xvfb_game.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr float kEasyY = 15.25f;  // EASY on the difficulty screen: four slow balls
// Right of the field and below it: on no menu item, and the game's cursor off the strips.
constexpr int kParkX = 625, kParkY = 470;

const std::string kConfig = "/persist/config/vortiq-arena/default.cfg";
const std::string kResume = "/persist/data/vortiq-arena/resume.dat";

// The options with the sound bar ending at 40 (pixel 298.9), whatever the check box and the
// highlight. Rows 228 to 231 hold the bar: the page draws it a pixel lower than the Linux
// build does, so at least two rows of them are lit.
const TLook kSoundAt40{"options, sound at 40",
                       {Title(352)},
                       {{"sound bar below 40", {294, 228, 5, 4}, 120, 0.5, 1},
                        {"sound bar above 40", {300, 228, 5, 4}, 120, 0, 0}}};

// The player's picture: a bright top half and a bright bottom half of other colours, far from
// the dark field and from every picture that ships.
constexpr TRgb kPictureTop{250, 160, 50}, kPictureBottom{70, 215, 225};

// The panel's values that a continued game keeps: one row every 72 pixels.
struct TPanelValue {
  const char* name;
  TRect r;
};
constexpr TPanelValue kPanelValues[] = {{"points", kPoints},
                                        {"round", {40, 127, 80, 18}},
                                        {"lives", {40, 199, 80, 18}},
                                        {"filled share", {40, 343, 80, 18}}};

// The column of a side's line: a wall lights at least one of its three pixels.
TRect WallColumn(const TSide& s) { return {PixelX(s.lineX) - 1, 60, 3, 360}; }
// The cut-off strip covered by the picture; a ball or the sparks of a broken line only a speck.
bool Revealed(const TShot& shot, const TSide& s) { return shot.Lit(Strip(s), 60) > 0.95; }

// The file as the page's file system has it and as the site's storage holds it, each as
// "<length>:<hash>" or "missing"; the storage is IDBFS's database named after its mount point.
std::string StoredJs(const std::string& path) {
  return "(async (p) => { const sum = (a) => { let h = 0; for (const b of a) h = (h * 31 + b) >>> "
         "0;"
         " return a.length + ':' + h; };"
         " const mem = FS.analyzePath(p).exists ? sum(FS.readFile(p)) : 'missing';"
         " const db = await new Promise((ok, bad) => { const r = indexedDB.open('/persist');"
         " r.onsuccess = () => ok(r.result); r.onerror = () => bad(r.error); });"
         " const e = await new Promise((ok, bad) => { const g = db.transaction(['FILE_DATA'])"
         ".objectStore('FILE_DATA').get(p); g.onsuccess = () => ok(g.result);"
         " g.onerror = () => bad(g.error); }); db.close();"
         " return mem + ' ' + (e && e.contents ? sum(e.contents) : 'missing'); })('" +
         path + "')";
}

class WebGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (WebDistDir().empty()) GTEST_SKIP() << kNoWebDist;
    ASSERT_TRUE(FileExists(WebDistDir() + "index.html"))
        << "no page in " << WebDistDir() << ": run scripts/build-web.sh";
    page_ = std::make_unique<WebPage>(dir_.path());
    ASSERT_TRUE(page_->ok()) << page_->failure();
  }

  // Every console line the test saw; none may be an uncaught exception or a crash.
  void TearDown() override {
    if (!page_) return;
    ReadConsole();
    for (const std::string& line : console_) {
      EXPECT_NE(line.rfind("exception:", 0), 0u) << line;
      EXPECT_NE(line.rfind("crash:", 0), 0u) << line;
    }
  }

  void ReadConsole() {
    for (std::string& line : page_->ConsoleLines()) console_.push_back(std::move(line));
  }
  bool Logged(const std::string& line) {
    ReadConsole();
    return std::find(console_.begin(), console_.end(), "Vortiq Arena: " + line) != console_.end();
  }

  // Until the game's loop runs; the seconds from the start of the load, logged.
  ::testing::AssertionResult LoopBegins(const char* what) {
    const double seconds =
        page_->WaitForConsole("^Vortiq Arena: Begin program loop\\.\\.\\.$", 120);
    if (seconds < 0) {
      ReadConsole();
      std::string all;
      for (const std::string& l : console_) all += "\n  " + l;
      return ::testing::AssertionFailure()
             << what << ": the loop did not begin: " << page_->failure() << "\nconsole:" << all;
    }
    std::printf("%s: %.2f s from the page load to \"Begin program loop...\"\n", what, seconds);
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult Opened(int w, int h, double dpr = 1, bool mobile = false) {
    if (!page_->Open(WebDistDir(), w, h, dpr, mobile))
      return ::testing::AssertionFailure() << page_->failure();
    return LoopBegins((std::to_string(w) + "x" + std::to_string(h)).c_str());
  }
  ::testing::AssertionResult Reloaded() {
    if (!page_->Reload()) return ::testing::AssertionFailure() << page_->failure();
    return LoopBegins("reload");
  }

  // The main menu with the pointer parked, then a game on EASY started with clicks.
  void StartEasyGame() {
    page_->MoveTo(kParkX, kParkY);
    ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
    ASSERT_TRUE(page_->ClickUntil(kMenuX, kNewGameY, kMainMenu, kDifficulty, shot_))
        << Describe(shot_, kDifficulty) << page_->failure();
    ASSERT_TRUE(page_->ClickUntil(kMenuX, kEasyY, kDifficulty, kCountdown, shot_))
        << Describe(shot_, kCountdown) << page_->failure();
    page_->MoveTo(kParkX, kParkY);
    ASSERT_TRUE(page_->ShowsScreen(kPlaying, shot_, 60));
    // The balls leave the centre fast and slow down to cruise within a few seconds.
    SleepSeconds(4);
  }

  // Draws a line by a side wall when no ball is near it and waits until the strip it cuts off
  // shows its picture, still, with the points counted up: the side, or nullptr after three
  // lines that broke. before: the field just before the line, revealed: the strip shown.
  const TSide* RevealStrip(TShot& before, TShot& revealed) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const TSide* side = nullptr;
      const auto free = Clock::now() + std::chrono::seconds(60);
      while (!side && Clock::now() < free && page_->Capture(before)) {
        for (const TSide& s : kSides) {
          if (!side && !BallNear(before, s) && !Revealed(before, s)) side = &s;
        }
        if (!side) SleepSeconds(0.1);
      }
      if (!side) return nullptr;
      page_->Click(side->lineX, 0);
      page_->MoveTo(kParkX, kParkY);
      const auto settle = Clock::now() + std::chrono::seconds(20);
      TShot last;
      while (Clock::now() < settle && page_->Capture(revealed)) {
        if (!last.empty() && Revealed(revealed, *side) &&
            revealed.Changed(last, Strip(*side)) == 0 && revealed.Changed(last, kPoints) == 0)
          return side;
        last = revealed;
        SleepSeconds(0.3);
      }
    }
    return nullptr;
  }

  // An EASY game with a strip cut off by a side wall: the side, or nullptr (with the failure
  // added) when none could be cut off. field: just before the line; shown: the strip shown.
  const TSide* EasyGameWithAStrip(TShot& field, TShot& shown) {
    StartEasyGame();
    if (HasFatalFailure()) return nullptr;
    const TSide* side = RevealStrip(field, shown);
    if (!side) ADD_FAILURE() << "no strip was cut off; the last screenshot is " << page_->shotPath();
    return side;
  }

  // The strip shows the player's two-colour picture; kept names the shot's artifact.
  static void ExpectPlayersPicture(const TShot& shown, const TSide& side, const char* kept) {
    const TRgb top = StripColour(shown, side, 30), bottom = StripColour(shown, side, -30);
    EXPECT_LT(Distance(top, kPictureTop), 30)
        << "strip top " << Text(top) << ", want " << Text(kPictureTop) << " (see " << kept
        << ".png)";
    EXPECT_LT(Distance(bottom, kPictureBottom), 30)
        << "strip bottom " << Text(bottom) << ", want " << Text(kPictureBottom);
  }

  // Waits until the site's storage holds the file as the page's file system has it.
  ::testing::AssertionResult Stored(const std::string& path, double seconds = 20) {
    std::string json;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      if (!page_->Eval(StoredJs(path), json))
        return ::testing::AssertionFailure() << page_->failure();
      // "\"<memory> <storage>\""
      const std::string both = json.substr(1, json.size() - 2);
      const size_t space = both.find(' ');
      if (both.rfind("missing", 0) != 0 && both.substr(0, space) == both.substr(space + 1))
        return ::testing::AssertionSuccess();
      SleepSeconds(0.2);
    }
    return ::testing::AssertionFailure()
           << path << ": the page's file and the stored one differ (length:hash): " << json;
  }

  // Hands the bright two-colour picture to the page's file input and waits for the game to
  // take it: the next game plays it, and a revealed strip of it is never dark.
  // dropped: dropped on the page instead, as from a file manager.
  void GivePicture(bool dropped = false) {
    const std::string png = dir_.path() + "halves.png";
    const TPattern halves = [](uint32_t, uint32_t y) {
      return y < 176 ? kPictureTop : kPictureBottom;
    };
    const TBytes bytes = PngFile(280, 352, halves, 2, 8);
    WriteFile(png, std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(dropped ? page_->DropFiles(320, 240, {png})
                        : page_->GiveFiles("#picture-files", {png}))
        << page_->failure();
    ASSERT_GE(page_->WaitForConsole("^Vortiq Arena: Found PNG image: .*/halves\\.png$", 20), 0)
        << "the game did not take the picture: " << page_->failure();
  }

  // A text file of the page's file system as a JSON string; empty when it cannot be read.
  std::string ReadText(const std::string& path) {
    std::string json;
    if (!page_->Eval("FS.readFile('" + path + "', {encoding: 'utf8'})", json)) return {};
    return json;
  }
  // A setting's value in a settings file read by ReadText; "none" when it has no such line.
  static std::string Setting(const std::string& cfgJson, const std::string& key) {
    const std::string start = "\\n" + key + " ";  // a line's start, escaped as JSON has it
    const size_t at = cfgJson.find(start);
    if (at == std::string::npos) return "none";
    const size_t from = at + start.size();
    return cfgJson.substr(from, cfgJson.find("\\r", from) - from);
  }

  TempDir dir_;
  std::unique_ptr<WebPage> page_;
  std::vector<std::string> console_;
  TShot shot_;
};

// Block means 32 x 24 (20 x 20 pixels of the 640 x 480 frame each), as the window-size
// tests allow between two sizes of the same screen: stars twinkle, the page scales.
constexpr double kMenuTolerance = 6;

}  // namespace

// The main menu at 800 x 600 is the Linux build's main menu scaled up; the console carries
// the game's log.
TEST_F(WebGame, MainMenuLooksAsTheLinuxBuildsAndTheConsoleHasTheLog) {
  ASSERT_TRUE(Opened(800, 600));
  // Both menus are looked at once their rows rest, past the menu's fade-in.
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  SleepSeconds(2);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 10));
  page_->Keep("menu_800x600");
  EXPECT_EQ(page_->rawShot().width(), 800);
  EXPECT_EQ(page_->rawShot().height(), 600);
  EXPECT_TRUE(Logged("Begin program loop..."));
  std::string visible;
  ASSERT_TRUE(page_->Eval("document.getElementById('pictures').hidden", visible));
  EXPECT_EQ(visible, "false") << "the PICTURES button stays hidden";

  TempDir linuxDir;
  CopyGameTo(linuxDir.path());
  XvfbGame game(linuxDir.path());
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  TShot linuxMenu;
  game.MoveTo(kParkX, kParkY);
  ASSERT_TRUE(game.ShowsScreen(kMainMenu, linuxMenu, 40));
  SleepSeconds(2);
  ASSERT_TRUE(game.ShowsScreen(kMainMenu, linuxMenu, 10));
  std::filesystem::copy_file(game.shotPath(), ArtifactDir("web") + "menu_linux_640x480.png",
                             std::filesystem::copy_options::overwrite_existing);
  const double diff = BlockDifference(shot_, linuxMenu, 32, 24);
  std::printf("the page's main menu differs from the Linux build's by %.2f\n", diff);
  EXPECT_LT(diff, kMenuTolerance) << "see menu_800x600.png and menu_linux_640x480.png";
}

// A click and a swipe in the field each start a line that grows along its column or row.
TEST_F(WebGame, MouseClickAndTouchSwipeDrawLinesInAnEasyGame) {
  ASSERT_TRUE(Opened(640, 480));
  StartEasyGame();
  if (HasFatalFailure()) return;
  page_->Keep("easy_game");

  struct TLine {
    const char* name;
    TRect along;  // where the line grows
    bool touch;
    float x, y;  // where it starts, world units
  };
  // A line a ball breaks at once leaves little to see: a few places are tried for each.
  const TLine lines[] = {
      {"vertical line by click", {PixelX(-5) - 1, 60, 3, 360}, false, -5, 0},
      {"vertical line by click", {PixelX(15) - 1, 60, 3, 360}, false, 15, 0},
      {"vertical line by click", {PixelX(30) - 1, 60, 3, 360}, false, 30, 0},
      {"horizontal line by swipe", {170, PixelY(-25) - 1, 430, 3}, true, 5, -25},
      {"horizontal line by swipe", {170, PixelY(20) - 1, 430, 3}, true, 5, 20},
      {"horizontal line by swipe", {170, PixelY(-5) - 1, 430, 3}, true, 5, -5},
  };
  bool drawnBy[2] = {false, false};
  for (const TLine& line : lines) {
    if (drawnBy[line.touch]) continue;
    TShot before;
    ASSERT_TRUE(page_->Capture(before)) << page_->failure();
    if (line.touch) {
      // To the right by over twice the distance a finger must move to make a swipe.
      const int x = PixelX(line.x), y = PixelY(line.y);
      ASSERT_TRUE(page_->Swipe(x, y, x + 30, y)) << page_->failure();
    } else {
      ASSERT_TRUE(page_->Click(line.x, line.y)) << page_->failure();
    }
    page_->MoveTo(kParkX, kParkY);
    const TLook grown{line.name, {}, {kPanelHeader, {"line or wall", line.along, 90, 0.25, 1}}};
    TShot after;
    if (page_->WaitForScreen(grown, after, 8) &&
        after.Changed(before, line.along) > line.along.w * line.along.h / 5) {
      drawnBy[line.touch] = true;
      page_->Keep(line.touch ? "line_by_swipe" : "line_by_click");
    }
  }
  EXPECT_TRUE(drawnBy[0]) << "no click drew a line; the last screenshot is " << page_->shotPath();
  EXPECT_TRUE(drawnBy[1]) << "no swipe drew a line; the last screenshot is " << page_->shotPath();
}

// The keys reach the game through the focused canvas: Down lights the rows one after another,
// Up goes back, Return opens the lit item and Escape leaves it.
TEST_F(WebGame, KeysMoveTheMenuHighlightAndOpenItems) {
  ASSERT_TRUE(Opened(800, 600));
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  // Opened by a key, the high scores light their first item, the NORMAL tab, as bright as
  // the EASY tab shown: only EASY and the rows are looked at.
  const TLook highScores{"high scores, EASY tab, NORMAL highlighted",
                         {Title(400)},
                         {{"EASY tab", kEasyTab, 215, kText, 1},
                          {"first table row", {270, 170, 60, 10}, 90, kText, 1}}};
  const struct {
    const char* key;
    TLook look;
  } steps[] = {
      {"Down", MainMenuHighlight(0)}, {"Down", MainMenuHighlight(1)},
      {"Down", MainMenuHighlight(2)}, {"Up", MainMenuHighlight(1)},
      {"Return", highScores},         {"Escape", kMainMenu},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(page_->Key(step.key)) << page_->failure();
    ASSERT_TRUE(page_->ShowsScreen(step.look, shot_, 20)) << "after " << step.key;
  }
  page_->Keep("keys_back_in_menu");
}

// The sound volume changed on the options screen is there again after a reload: in the
// settings file read back from the site's storage, and on the slider.
TEST_F(WebGame, ChangedVolumeComesBackAfterAReload) {
  ASSERT_TRUE(Opened(640, 480));
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  // Opened by a key, the options start on their first item; two Downs take the sound slider,
  // and each Left takes 5 off its 100.
  for (const char* key : {"Down", "Down", "Down", "Return"}) ASSERT_TRUE(page_->Key(key));
  const TLook options{"options", {Title(352)}, {{"autochange box", kAutochangeBox, 153, kText, 1}}};
  ASSERT_TRUE(page_->ShowsScreen(options, shot_, 20));
  for (const char* key : {"Down", "Down"}) ASSERT_TRUE(page_->Key(key));
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(page_->Key("Left"));
  ASSERT_TRUE(page_->ShowsScreen(kSoundAt40, shot_, 20));
  page_->Keep("volume_changed");
  ASSERT_TRUE(page_->ClickUntil(kMenuX, kBackY, kSoundAt40, kMainMenu, shot_))
      << Describe(shot_, kMainMenu);
  // Kept while the page is open: a closed tab or a reload leaves no time for the storage's
  // write, which the browser does later, so what is stored only when the page is left is
  // lost now and then.
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (Setting(ReadText(kConfig), "GenSoundsVolume") != "40" && Clock::now() < end)
    SleepSeconds(0.2);
  EXPECT_EQ(Setting(ReadText(kConfig), "GenSoundsVolume"), "40")
      << "the settings file holds no changed volume while the page is open";
  EXPECT_TRUE(Stored(kConfig));

  ASSERT_TRUE(Reloaded());
  EXPECT_EQ(Setting(ReadText(kConfig), "GenSoundsVolume"), "40")
      << "the settings file read back from the site's storage";
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  EXPECT_TRUE(page_->ClickUntil(kMenuX, kOptionsY, kMainMenu, kSoundAt40, shot_))
      << Describe(shot_, kSoundAt40);
  page_->Keep("volume_after_reload");
}

// A game with a strip cut off, the page reloaded: the main menu offers CONTINUE, and the
// continued game shows the same strip as before, pixel for pixel. The strip shows the
// player's bright picture, which no dark field can pass for. Pictures handed to a page are
// that page's only: the player hands it again after the reload, before CONTINUE.
TEST_F(WebGame, ContinueAfterAReloadShowsTheSameField) {
  ASSERT_TRUE(Opened(640, 480));
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  GivePicture();
  if (HasFatalFailure()) return;
  TShot field, before;
  const TSide* side = EasyGameWithAStrip(field, before);
  if (!side) return;
  page_->Keep("before_reload");
  EXPECT_LT(field.Lit(Strip(*side), 60), 0.02) << "the field was not dark there";
  // The game saves at every finished wall; the page hands the file to the site's storage.
  ASSERT_TRUE(Stored(kResume));

  ASSERT_TRUE(Reloaded());
  TShot after;
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenuWithContinue, after, 60));
  page_->Keep("menu_with_continue");
  GivePicture();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(page_->Key("Down"));
  ASSERT_TRUE(page_->ShowsScreen(kContinueHighlighted, after, 20));
  ASSERT_TRUE(page_->Key("Return"));
  ASSERT_TRUE(page_->ShowsScreen(kCountdown, after, 30));
  ASSERT_TRUE(page_->ShowsScreen(kPlaying, after, 30));
  // The pieces fade in again with the round's caption, slowly enough that two shots apart
  // may look alike: wait (at most 20 s) for the strip to come back as it was.
  const TRect strip = Strip(*side);
  for (int i = 0; i < 40 && after.Changed(before, strip) >= strip.w * strip.h / 100; ++i) {
    SleepSeconds(0.5);
    ASSERT_TRUE(page_->Capture(after));
  }
  page_->Keep("continued");
  const std::string kept = " (see before_reload.png and continued.png)";
  // The wall stands where the line was drawn, and none by the other side.
  const TSide& other = side == &kSides[0] ? kSides[1] : kSides[0];
  EXPECT_LT(field.Lit(WallColumn(*side), 90), 0.3) << "a wall stood there before the line";
  EXPECT_GE(after.Lit(WallColumn(*side), 90), 0.3)
      << "no wall by the " << side->name << " side" << kept;
  EXPECT_LT(after.Lit(WallColumn(other), 90), 0.3)
      << "a wall by the " << other.name << " side" << kept;
  for (const TPanelValue& v : kPanelValues)
    EXPECT_LE(after.Changed(before, v.r), 2) << "the panel's " << v.name << " changed" << kept;
  // The same picture in the strip, pixel for pixel: no ball can be in a cut-off piece.
  EXPECT_LT(after.Changed(before, strip), strip.w * strip.h / 100)
      << "the " << side->name << " strip shows another picture" << kept;
}

// The PICTURES button opens a file chooser for several files; a picture handed to the page's
// file input is the next game's picture: a cut-off strip shows its colours, and the console
// names it.
TEST_F(WebGame, PictureFromTheFilePickerShowsInPlay) {
  // Bars above and below the scene, where the button is; on a 4:3 page only F9 opens it.
  ASSERT_TRUE(Opened(640, 560));
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  std::string mode;
  EXPECT_TRUE(page_->ClickOpensFileChooser("#pictures", mode)) << page_->failure();
  EXPECT_EQ(mode, "selectMultiple");
  GivePicture();
  if (HasFatalFailure()) return;
  TShot field, shown;
  const TSide* side = EasyGameWithAStrip(field, shown);
  if (!side) return;
  page_->Keep("own_picture");
  ExpectPlayersPicture(shown, *side, "own_picture");
}

// A phone held upright: 390 x 844 at three device pixels each. The scene fills the width,
// in the middle, with black bars above and below, and a tap works its menu.
TEST_F(WebGame, PhoneViewportLetterboxesTheScene) {
  ASSERT_TRUE(Opened(390, 844, 3, true));
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  page_->Keep("phone_390x844");
  const TShot& raw = page_->rawShot();
  ASSERT_EQ(raw.width(), 1170);
  ASSERT_EQ(raw.height(), 2532);
  const TRect v = page_->view();
  // The page's PICTURES button sits on the bar below, in its right corner.
  std::string left, top;
  ASSERT_TRUE(
      page_->Eval("document.getElementById('pictures').getBoundingClientRect().left", left));
  ASSERT_TRUE(page_->Eval("document.getElementById('pictures').getBoundingClientRect().top", top));
  const int buttonX = static_cast<int>(std::atof(left.c_str()) * 3) - 1;
  const int buttonY = static_cast<int>(std::atof(top.c_str()) * 3) - 1;
  ASSERT_GT(buttonY, v.y + v.h) << "the PICTURES button covers the scene";
  const TRect bars[] = {{0, 0, raw.width(), v.y},
                        {0, v.y + v.h, raw.width(), buttonY - v.y - v.h},
                        {0, buttonY, buttonX, raw.height() - buttonY}};
  for (const TRect& bar : bars) {
    EXPECT_EQ(raw.Lit(bar, 12), 0) << "the bar at " << bar.x << "," << bar.y << " " << bar.w << "x"
                                   << bar.h << " is not black";
  }
  // The scene itself is drawn to its edges: the menu's title sits in the middle band only.
  EXPECT_GT(raw.Lit({v.x, v.y, v.w, v.h}, 90), 0.005);

  ASSERT_TRUE(page_->Tap(kMenuX, kNewGameY)) << page_->failure();
  EXPECT_TRUE(page_->ShowsScreen(kDifficulty, shot_, 20)) << "a tap on NEW GAME";
  page_->Keep("phone_after_tap");
}

// A browser that gives the page no storage (some private windows): the game plays all the
// same, and its log says once that nothing will be kept.
TEST_F(WebGame, WithoutStorageTheGamePlaysAndSaysSo) {
  ASSERT_TRUE(page_->Send("init-script Object.defineProperty(window, 'indexedDB', "
                          "{value: undefined, configurable: true})"))
      << page_->failure();
  ASSERT_TRUE(Opened(640, 480));
  EXPECT_GE(page_->WaitForConsole("^Vortiq Arena: The player's files cannot be kept after this "
                                  "page is closed: this browser gives the page no storage$",
                                  20),
            0)
      << page_->failure();
  StartEasyGame();
  if (HasFatalFailure()) return;
  page_->Keep("no_storage_game");
  int told = 0;
  for (const std::string& line : page_->ConsoleLines())
    told += line.find("cannot be kept") != std::string::npos;
  EXPECT_LE(told, 1) << "the missing storage was told more than once";
}

// F11 asks the browser for full screen (its Fullscreen API): the scene then fills the screen
// (as large as the page here), letterboxed as in a window, and F11 again gives the window back.
TEST_F(WebGame, F11SwitchesTheBrowserToFullScreenAndBack) {
  ASSERT_TRUE(Opened(800, 500));
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  const auto fullScreen = [this] {
    std::string json;
    return page_->Eval("document.fullscreenElement !== null", json) && json == "true";
  };
  ASSERT_TRUE(page_->Key("F11"));
  for (int i = 0; i < 50 && !fullScreen(); ++i) SleepSeconds(0.1);
  ASSERT_TRUE(fullScreen()) << "F11 left the page as it was";
  EXPECT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 20)) << "the menu in full screen";
  page_->Keep("full_screen");
  ASSERT_TRUE(page_->Key("F11"));
  for (int i = 0; i < 50 && fullScreen(); ++i) SleepSeconds(0.1);
  EXPECT_FALSE(fullScreen()) << "F11 again kept full screen";
  EXPECT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 20)) << "the menu back in the window";
}

// The right button draws a horizontal line, so the page never opens its menu on the canvas.
TEST_F(WebGame, TheRightButtonOpensNoPageMenu) {
  ASSERT_TRUE(Opened(640, 480));
  std::string prevented;
  ASSERT_TRUE(page_->Eval("!document.getElementById('canvas').dispatchEvent(new MouseEvent("
                          "'contextmenu', {bubbles: true, cancelable: true, button: 2}))",
                          prevented))
      << page_->failure();
  EXPECT_EQ(prevented, "true") << "the page's menu would open over the game";
}

// Browsers let a page sound only after the player's first click, key or tap: the game's
// audio waits until then and runs from it, music included.
TEST_F(WebGame, SoundStartsAtTheFirstClick) {
  ASSERT_TRUE(Opened(640, 480));
  page_->MoveTo(kParkX, kParkY);  // a move is no gesture
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  const std::string kState =
      "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'no audio'";
  std::string state;
  ASSERT_TRUE(page_->Eval(kState, state)) << page_->failure();
  EXPECT_EQ(state, "\"suspended\"") << "sound before any gesture";
  ASSERT_TRUE(page_->Click(55, -40));  // on the scene's empty bottom right, no item
  for (int i = 0; i < 50 && state != "\"running\""; ++i) {
    SleepSeconds(0.1);
    ASSERT_TRUE(page_->Eval(kState, state)) << page_->failure();
  }
  EXPECT_EQ(state, "\"running\"") << "no sound after the first click";
}

// Pictures dropped on the page are handed over as the file chooser's are.
TEST_F(WebGame, APictureDroppedOnThePageShowsInPlay) {
  ASSERT_TRUE(Opened(640, 480));
  page_->MoveTo(kParkX, kParkY);
  ASSERT_TRUE(page_->ShowsScreen(kMainMenu, shot_, 60));
  GivePicture(true);
  if (HasFatalFailure()) return;
  TShot field, shown;
  const TSide* side = EasyGameWithAStrip(field, shown);
  if (!side) return;
  page_->Keep("dropped_picture");
  ExpectPlayersPicture(shown, *side, "dropped_picture");
}
