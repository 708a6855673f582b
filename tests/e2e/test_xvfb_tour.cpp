// A tour of every screen of the real program under Xvfb, with real X input from xdotool:
// main menu and its exit question (Escape, then "n"), high scores (switch a tab, -BACK),
// options (toggle a switch, drag the sound slider, -BACK), tutorial (page forward and back,
// -BACK TO MENU), credits (Escape), difficulty, a NORMAL game with two lines, the pause menu,
// BACK TO MENU + YES, and EXIT + YES. Every step waits for the screen it expects, recognised
// from pixels of screenshots of the game window, so the tour holds on a slow, loaded machine;
// one PNG per screen is kept under <build>/test-artifacts/xvfb-tour/. Afterwards the log, the
// configuration and the high-score file show that the normal shut-down ran and kept the
// changed options. A second tour does it all with the keyboard alone (xvfb-keys-tour/).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "game_screens.h"
#include "genUtils.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {

class XvfbTour : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyGameTo(dir_.path());
    game_ = std::make_unique<XvfbGame>(dir_.path());
    ASSERT_TRUE(game_->Start()) << game_->StartFailure();
  }

  void Click(float worldX, float worldY, int button = 1) { game_->Click(worldX, worldY, button); }
  void MoveTo(int px, int py) { game_->MoveTo(px, py); }
  void Key(const std::string& name) { game_->Key(name); }
  bool Capture() { return game_->Capture(shot_); }
  // Screenshots until the screen looks as expected; a copy of the matching one is kept. A
  // miss says what the last screenshot showed, here and below.
  ::testing::AssertionResult Shows(const TLook& look, double seconds = 30) {
    if (!game_->WaitForScreen(look, shot_, seconds)) return Miss(look);
    Keep(look.name);
    return ::testing::AssertionSuccess();
  }
  // Keys pressed, then the screen they lead to.
  ::testing::AssertionResult KeyTo(const std::string& keys, const TLook& look) {
    Key(keys);
    return Shows(look);
  }
  // A click that changes the screen, repeated while the old one still shows; the new one is kept.
  ::testing::AssertionResult ClickOn(float worldX, float worldY, const TLook& from,
                                     const TLook& to) {
    if (!game_->ClickUntil(worldX, worldY, from, to, shot_)) return Miss(to);
    Keep(to.name);
    return ::testing::AssertionSuccess();
  }
  // The panel counts points up and down for a while after they change; this waits until
  // two screenshots in a row show the same number.
  bool WaitForSteadyPoints(double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    if (!Capture()) return false;
    while (std::chrono::steady_clock::now() < end && game_->process().running()) {
      SleepSeconds(0.2);
      const TShot previous = shot_;
      if (Capture() && shot_.Changed(previous, kPoints) == 0) return true;
    }
    return false;
  }
  std::string Missed(const TLook& look) const {
    return shot_.empty() ? std::string("no screenshot") : Describe(shot_, look);
  }
  ::testing::AssertionResult Miss(const TLook& look) const {
    return ::testing::AssertionFailure() << Missed(look);
  }
  void Keep(const std::string& name) {
    std::string file = std::to_string(++kept_) + "_" + name + ".png";
    if (kept_ < 10) file = "0" + file;
    std::erase(file, ',');
    std::replace(file.begin(), file.end(), ' ', '_');
    std::filesystem::copy_file(game_->shotPath(), ArtifactDir(tour_) + file,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The exit question's YES ends the program; the shut-down kept the options as changed, and
  // nobody entered a name.
  void ExpectExitAndOptionsKept(const std::string& cfgBefore) {
    ASSERT_EQ(game_->process().Wait(30), 0) << game_->process().Log();
    // The normal shut-down ran in order; the only complaint was the missing top-10 file of a
    // first start.
    ExpectNormalFirstRunLog(game_->process().Log());

    // The configuration kept every line it had and holds the changed switch and volume.
    const std::string cfg = ReadFile(dir_.path() + "data/default.cfg");
    ExpectConfigKept(cfgBefore, cfg);
    for (const char* line : {"GenSoundsVolume 40\r\n", "GenMusicVolume 100\r\n", "genSEP 1\r\n",
                             "genAutochange 0\r\n"})
      EXPECT_NE(cfg.find(line), std::string::npos) << line << " missing from\n" << cfg;

    // The high-score file holds the three default tables.
    std::string names, points;
    for (int i = 0; i < 10; ++i) {
      names += std::string(i ? "|" : "") + "EMPTY";
      points += std::string(i ? "|" : "") + "0";
    }
    const std::string table = ScrambleText(names) + "\r\n" + ScrambleText(points) + "\r\n";
    EXPECT_EQ(ReadFile(dir_.path() + "data/user/top10.dat"), table + table + table);
  }

  TempDir dir_;
  std::unique_ptr<XvfbGame> game_;
  TShot shot_;
  int kept_ = 0;
  std::string tour_ = "xvfb-tour";
};

// The sound slider: (x + 8.5) * 100 / 13 at this x is 40.1, so the volume becomes 40; the
// point is exactly client pixel 299, so no rounding of the pointer position can move it.
constexpr float kSound40X = -3.28125f, kSliderY = 2;

}  // namespace

TEST_F(XvfbTour, EveryScreenAndBackThenExit) {
  const std::string cfgBefore = ReadFile(dir_.path() + "data/default.cfg");
  MoveTo(600, 420);  // away from every item, so no fade hides what the probes look for
  ASSERT_TRUE(Shows(kMainMenu, 60));

  // Keys reach the menu: Escape asks whether to exit, "n" answers no.
  ASSERT_TRUE(KeyTo("Escape", kExitQuestion));
  game_->Run("xdotool type n");
  ASSERT_TRUE(Shows(kMainMenu));

  ASSERT_TRUE(ClickOn(kMenuX, kHighScoresY, kMainMenu, kHighScoresEasy));
  ASSERT_TRUE(ClickOn(5, 17.75f, kHighScoresEasy, kHighScoresNormal));  // the NORMAL tab
  ASSERT_TRUE(ClickOn(kMenuX, kBackY, kHighScoresNormal, kMainMenu));

  ASSERT_TRUE(ClickOn(kMenuX, kOptionsY, kMainMenu, kOptions));
  Click(5, 13);  // the AUTOCHANGE PICTURES row
  // Press on the bar's right part, drag to the chosen point, release there.
  MoveTo(PixelX(4), PixelY(kSliderY));
  SleepSeconds(0.1);
  game_->Run("xdotool mousedown 1");
  SleepSeconds(0.5);
  MoveTo(PixelX(-1), PixelY(kSliderY));
  SleepSeconds(0.1);
  MoveTo(PixelX(kSound40X), PixelY(kSliderY));
  SleepSeconds(0.5);
  game_->Run("xdotool mouseup 1");
  SleepSeconds(0.1);
  ASSERT_TRUE(Shows(kOptionsChanged));
  ASSERT_TRUE(ClickOn(kMenuX, kBackY, kOptionsChanged, kMainMenu));

  // The tutorial: forward to page 4, one page back, then its own way back to the menu.
  ASSERT_TRUE(ClickOn(kMenuX, kTutorialY, kMainMenu, kTutorialPages[0]));
  for (int page = 2; page <= 4; ++page) {
    ASSERT_TRUE(ClickOn(28, -29, kTutorialPages[page - 2], kTutorialPages[page - 1]));  // NEXT
  }
  ASSERT_TRUE(ClickOn(-32, -29, kTutorialPages[3], kTutorialPages[2]));  // PREV
  ASSERT_TRUE(ClickOn(0, -29, kTutorialPages[2], kMainMenu));  // BACK

  ASSERT_TRUE(ClickOn(kMenuX, kCreditsY, kMainMenu, kCredits));
  ASSERT_TRUE(KeyTo("Escape", kMainMenu));

  ASSERT_TRUE(ClickOn(kMenuX, kNewGameY, kMainMenu, kDifficulty));
  ASSERT_TRUE(ClickOn(kMenuX, kNormalY, kDifficulty, kCountdown));
  ASSERT_TRUE(Shows(kPlaying));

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
    while (!seen && std::chrono::steady_clock::now() < end && game_->process().running()) {
      seen = Capture() && (shot_.Changed(before, kPoints) > 5 || Matches(shot_, wall));
      if (!seen) SleepSeconds(0.1);
    }
    ASSERT_TRUE(seen) << line.name << ": no line, no wall, no change of points; " << Missed(wall);
    Keep(line.name);
  }

  ASSERT_TRUE(KeyTo("p", kPauseMenu));
  ASSERT_TRUE(ClickOn(kPauseBackX, kPauseBackY, kPauseMenu, kBackQuestion));
  ASSERT_TRUE(ClickOn(kPauseYesX, kPauseYesY, kBackQuestion, kMainMenu));

  ASSERT_TRUE(ClickOn(kMenuX, kExitY, kMainMenu, kExitQuestion));
  Click(kMenuX, kYesY);
  ExpectExitAndOptionsKept(cfgBefore);
}

// The same ground with real key presses only: Up, Down, Tab and Shift+Tab move the highlight,
// Return and Space activate, Left moves the sound slider, Right switches the high-score tab,
// Escape goes back and pauses. A screen or question a key opens starts on its first item.
// Keys pressed faster than the game's frames wait their turn, so a step only waits for the
// screen it leads to.
TEST_F(XvfbTour, EveryScreenWithTheKeyboardOnly) {
  tour_ = "xvfb-keys-tour";
  const std::string cfgBefore = ReadFile(dir_.path() + "data/default.cfg");
  // The pointer rests on an empty spot for the whole tour, so only the keys move the
  // highlight; it is never moved again.
  MoveTo(600, 420);
  ASSERT_TRUE(Shows(kMainMenu, 60));

  // The exit question: Escape opens it on YES, its second item NO closes it, and the menu
  // it leaves has NEW GAME lit.
  ASSERT_TRUE(KeyTo("Escape", kExitQuestion));
  ASSERT_TRUE(KeyTo("Down Return", MainMenuHighlight(0)));

  // High scores, the second item; opened by a key it starts on its first item, the NORMAL
  // tab (the tab shown is none). Right shows that tab, which hands the highlight on to HARD,
  // and the next Down takes -BACK.
  // NORMAL lit by the keys shines as the tab shown does: only EASY and the rows are looked at.
  const TLook highScoresEasyKeys{"high scores, EASY tab, NORMAL highlighted",
                                 {Title(400)},
                                 {{"EASY tab", kEasyTab, 215, kText, 1},
                                  {"first table row", {270, 170, 60, 10}, 90, kText, 1}}};
  ASSERT_TRUE(KeyTo("Down Return", highScoresEasyKeys));
  ASSERT_TRUE(KeyTo("Right", kHighScoresNormal));
  ASSERT_TRUE(KeyTo("Down Return", kMainMenu));

  // Options, two items below NEW GAME, on which the menu opens again: Space turns AUTOCHANGE,
  // its first item, off; twelve Lefts bring the sound from 100 to 40, and -BACK is two items
  // further down.
  // The sliders at rest are dimmer while the keys move the highlight.
  const TLook optionsKeys{"options, autochange on, its item highlighted",
                          {Title(352)},
                          {{"autochange box", kAutochangeBox, 153, kText, 1},
                           {"dimmed sound bar", {266, 228, 80, 3}, 80, 0.95, 1}}};
  ASSERT_TRUE(KeyTo("Down Down Return", optionsKeys));
  // A character waits behind arrows pressed with it, but an arrow after it could overtake it:
  // the tour waits for the switch before going on.
  Key("space");
  const TLook autochangeOff{
      "options, autochange off", {Title(352)}, {{"autochange box", kAutochangeBox, 153, 0, 0.08}}};
  ASSERT_TRUE(Shows(autochangeOff));
  ASSERT_TRUE(KeyTo("Down Down Left Left Left Left Left Left Left Left Left Left Left Left",
                    kOptionsChanged));
  ASSERT_TRUE(KeyTo("Down Down Return", kMainMenu));

  // The tutorial: page 1 has no -PREV PAGE, so it opens on -BACK TO MENU and the next Down
  // takes NEXT PAGE-; forward to page 4, back one, then -BACK TO MENU.
  ASSERT_TRUE(KeyTo("Down Down Down Return", kTutorialPages[0]));
  ASSERT_TRUE(KeyTo("Down Return", kTutorialPages[1]));
  for (int page = 3; page <= 4; ++page) ASSERT_TRUE(KeyTo("Return", kTutorialPages[page - 1]));
  ASSERT_TRUE(KeyTo("Up Up Return", kTutorialPages[2]));  // -PREV PAGE
  ASSERT_TRUE(KeyTo("Down Return", kMainMenu));           // -BACK TO MENU

  ASSERT_TRUE(KeyTo("Down Down Down Down Return", kCredits));
  ASSERT_TRUE(KeyTo("Escape", MainMenuHighlight(0)));

  // Shift+Tab goes back round from NEW GAME to EXIT, which asks; Escape takes the question
  // back and leaves EXIT lit. Tab is a character, and of two characters in one frame only the
  // second counts: one Tab per step, the next going round to NEW GAME.
  ASSERT_TRUE(KeyTo("shift+Tab", MainMenuHighlight(5)));
  ASSERT_TRUE(KeyTo("Return", kExitQuestion));
  ASSERT_TRUE(KeyTo("Escape", MainMenuHighlight(5)));
  ASSERT_TRUE(KeyTo("Tab", MainMenuHighlight(0)));
  Key("Return");
  // The difficulty screen opens on EASY; three Shift+Tabs go round to -BACK, HARD and NORMAL.
  ASSERT_TRUE(Shows(kDifficulty));
  ASSERT_TRUE(KeyTo("shift+Tab shift+Tab shift+Tab Return", kCountdown));
  ASSERT_TRUE(Shows(kPlaying));

  // The pause menu opens on RESUME GAME: RESTART, two below, begins round 1 again at once.
  ASSERT_TRUE(KeyTo("Escape", kPauseMenu));
  ASSERT_TRUE(KeyTo("Down Down Return", kPlaying));
  // Paused again, on RESUME GAME again: BACK TO MENU is three below, and its question opens
  // on YES.
  ASSERT_TRUE(KeyTo("Escape", kPauseMenu));
  ASSERT_TRUE(KeyTo("Down Down Down Return", kBackQuestion));
  ASSERT_TRUE(KeyTo("Return", kMainMenu));

  // The menu opens on NEW GAME: Up goes round to EXIT, and the question's YES ends the game.
  ASSERT_TRUE(KeyTo("Up Return", kExitQuestion));
  Key("Return");
  ExpectExitAndOptionsKept(cfgBefore);
}
