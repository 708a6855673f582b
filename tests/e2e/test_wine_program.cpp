// The Windows program whole, under wine on Xvfb with openbox: the same screens as on Linux,
// played with real keys and the mouse, ended with Escape and Y, from a plain folder and from
// one whose name (and whose picture folder's name) is not ASCII; a second copy that brings up
// the first; and kills in play that must leave every saved file whole. The files stay beside
// the game, as an unpacked, writable game keeps them.
//
// The Windows build comes from VORTIQ_WINDOWS_GAME (a folder with vortiq-arena.exe and data/);
// without it every test skips. Screenshots are kept under <build>/test-artifacts/wine/.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "field_strips.h"
#include "game_screens.h"
#include "genUtils.h"
#include "picture_files.h"
#include "saved_game.h"
#include "test_env.h"
#include "test_files.h"
#include "wine_game.h"
#include "xvfb_game.h"

namespace {
using Clock = std::chrono::steady_clock;

// Right of the field and below it: on no menu item, and the game's cursor off the strips.
constexpr int kParkX = 625, kParkY = 470;

// The line's column: a growing line or a wall lights a good part of it, a passing ball little.
bool LineShown(const TShot& shot, const TSide& s) {
  return shot.Lit({PixelX(s.lineX) - 1, 60, 3, 360}, 90) > 0.25;
}
// The cut-off strip covered by the picture; a ball or the sparks of a broken line only a speck.
bool Revealed(const TShot& shot, const TSide& s) { return shot.Lit(Strip(s), 60) > 0.95; }

// The player's picture: a bright top half and a bright bottom half of other colours, far from
// the dark field and from every picture that ships.
constexpr TRgb kPictureTop{250, 160, 50}, kPictureBottom{70, 215, 225};
constexpr uint32_t kPictureW = 280, kPictureH = 352;

bool ShowsPlayersPicture(const TShot& shot, const TSide& s) {
  return Distance(StripColour(shot, s, 30), kPictureTop) < 30 &&
         Distance(StripColour(shot, s, -30), kPictureBottom) < 30;
}

// The main menu without a saved game: nothing on the seventh row.
const TProbe kSeventhRowEmpty{"seventh row", MainMenuRow(6), 90, 0, kNone};
const TLook kMainMenuFresh{"main menu, no saved game", {Title(379)}, {kSeventhRowEmpty}};
// The high scores opened by a key: the EASY table shown, its rows, NORMAL lit by the highlight.
const TLook kHighScoresByKey{"high scores, EASY tab",
                             {Title(400)},
                             {{"EASY tab", kEasyTab, 215, kText, 1},
                              {"first table row", {270, 170, 60, 10}, 90, kText, 1}}};

// The three default tables of a first start, nobody's name in them.
std::string DefaultTopTen() {
  std::string names, points;
  for (int i = 0; i < 10; ++i) {
    names += std::string(i ? "|" : "") + "EMPTY";
    points += std::string(i ? "|" : "") + "0";
  }
  const std::string table = ScrambleText(names) + "\r\n" + ScrambleText(points) + "\r\n";
  return table + table + table;
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size())
    s.replace(p, from.size(), to);
  return s;
}

// A file's size and time of change, to see a save begin: a temporary file beside it, or the
// file itself changed (as a save in place would show it).
struct TFileState {
  bool exists = false;
  uintmax_t size = 0;
  std::filesystem::file_time_type time;
  bool operator==(const TFileState&) const = default;
};
TFileState FileState(const std::string& path) {
  std::error_code ec;
  TFileState s;
  s.size = std::filesystem::file_size(path, ec);
  s.exists = !ec;
  if (s.exists) s.time = std::filesystem::last_write_time(path, ec);
  return s;
}
bool Writing(const std::string& path, const TFileState& before) {
  return FileExists(path + ".tmp") || !(FileState(path) == before);
}

std::string Trimmed(const std::string& s) {
  std::istringstream in(s);
  std::string word;
  in >> word;
  return word;
}

XvfbSetup WithWindowManager(const std::vector<std::string>& args = {}) {
  XvfbSetup setup;
  setup.windowManager = true;
  setup.args = args;
  return setup;
}

// Every test holds the shared wine prefix for its whole run.
class WineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (WindowsGameDir().empty()) GTEST_SKIP() << kNoWindowsGame;
    wine_ = std::make_unique<WineSession>();
    ASSERT_TRUE(wine_->ok()) << wine_->failure();
  }

  // The Windows game in dir on a server of its own with openbox, up and showing its window.
  std::unique_ptr<XvfbGame> StartGame(const std::string& dir,
                                      const std::vector<std::string>& args = {}) {
    auto game = std::make_unique<XvfbGame>(dir, TEnvMap{}, WithWindowManager(args),
                                           wine_->Command(dir));
    // A wine server's first program also starts wine's own services.
    if (!game->Start(180)) {
      ADD_FAILURE() << game->StartFailure() << "\nwine's output:\n" << wine_->LastOutput();
      return nullptr;
    }
    game->MoveTo(kParkX, kParkY);
    return game;
  }

  // Escape opens the exit question on the main menu, Y answers it; the program then ends.
  ::testing::AssertionResult ExitFromMainMenu(XvfbGame& game, TShot& shot) {
    game.Key("Escape");
    if (!game.WaitForScreen(kExitQuestion, shot, 30))
      return ::testing::AssertionFailure() << Describe(shot, kExitQuestion);
    game.Key("y");
    const int status = game.process().Wait(90);
    if (status != 0)
      return ::testing::AssertionFailure() << "exit status " << status << "\n"
                                           << game.process().Log();
    return ::testing::AssertionSuccess();
  }

  // Nothing went to the folders of an installed game: this one is unpacked and writable.
  void ExpectNothingInPlayerFolders() {
    EXPECT_FALSE(FileExists(wine_->RoamingGameDir())) << wine_->RoamingGameDir();
    EXPECT_FALSE(FileExists(wine_->LocalGameDir())) << wine_->LocalGameDir();
  }

  std::unique_ptr<WineSession> wine_;
};

void Keep(XvfbGame& game, const std::string& name) {
  std::filesystem::copy_file(game.shotPath(), ArtifactDir("wine") + name + ".png",
                             std::filesystem::copy_options::overwrite_existing);
}

// ---- Menus, a game, its line and the exit, from two kinds of folder ----

struct TFolderCase {
  const char* name;
  const char* folder;    // the game's folder in the test's temp dir
  const char* pictures;  // a picture folder beside it, given on the command line; or none
};
constexpr TFolderCase kFolders[] = {
    {"PlainFolder", "game", nullptr},
    {"NonAsciiFolderAndPictures", "Spiele – Ärger ü 游戏", "Bilder – Ärger ü 游戏"},
};

void PrintTo(const TFolderCase& c, std::ostream* os) { *os << c.name; }

class WineFolders : public WineTest, public ::testing::WithParamInterface<TFolderCase> {};

// Waits for a moment with no ball near either strip's line and draws that line with a click;
// the side drawn, or nullptr when no such moment came.
const TSide* DrawStripLine(XvfbGame& game, TShot& shot) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline && game.process().running()) {
    if (!game.Capture(shot)) {
      SleepSeconds(0.1);
      continue;
    }
    for (const TSide& s : kSides) {
      if (BallNear(shot, s) || Revealed(shot, s)) continue;
      game.Click(s.lineX, 0, 1);
      game.MoveTo(kParkX, kParkY);
      return &s;
    }
    SleepSeconds(0.1);
  }
  return nullptr;
}

// Screenshots until `seen` holds, for up to `seconds`.
template <typename F>
bool WaitFor(XvfbGame& game, TShot& shot, double seconds, F seen) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline && game.process().running()) {
    if (game.Capture(shot) && seen(shot)) return true;
    SleepSeconds(0.2);
  }
  return false;
}

TEST_P(WineFolders, MenusKeysLineAndEscapeY) {
  const TFolderCase& c = GetParam();
  const std::string shots = std::string(c.name) + "_";
  TempDir tmp;
  const std::string dir = tmp.path() + c.folder + "/";
  CopyWindowsGameTo(dir);
  std::vector<std::string> args;
  std::string picture;
  if (c.pictures) {
    const std::string pics = tmp.path() + c.pictures + "/";
    const TPattern halves = [](uint32_t, uint32_t y) {
      return y < kPictureH / 2 ? kPictureTop : kPictureBottom;
    };
    const TBytes png = PngFile(kPictureW, kPictureH, halves, 2, 8);
    WriteFile(pics + "hell.png", std::string(png.begin(), png.end()));
    // As a player's shortcut or a folder dropped on the exe hands it over.
    args = {WindowsPath(pics)};
    picture = WindowsPath(pics, true) + "hell.png";
  }
  const std::string cfgBefore = ReadFile(dir + "data/default.cfg");

  auto game = StartGame(dir, args);
  ASSERT_TRUE(game);
  TShot shot;
  // The same screens as the Linux program, from the keys alone as test_xvfb_keys plays them.
  ASSERT_TRUE(game->ShowsScreen(kMainMenu, shot, 90));
  EXPECT_TRUE(Matches(shot, kMainMenuFresh)) << Describe(shot, kMainMenuFresh);
  Keep(*game, shots + "main_menu");
  game->Key("Down");  // NEW GAME
  game->Key("Return");
  ASSERT_TRUE(game->ShowsScreen(kDifficulty, shot, 40));
  game->Key("Return");  // EASY, the first item
  ASSERT_TRUE(game->ShowsScreen(kCountdown, shot, 40));
  ASSERT_TRUE(game->ShowsScreen(kPlaying, shot, 60));
  SleepSeconds(3);  // the balls leave the centre fast and slow down to cruise

  // The mouse: a click on the field starts a line that grows and stands as a wall. With the
  // player's picture, the strip it cuts off must show that picture (the shipped ones may be
  // too dark to tell from the field). A ball that breaks a line costs a life, and another line
  // is drawn; EASY has five.
  bool lineSeen = false, pictureSeen = false;
  for (int attempt = 0; attempt < 4 && !(lineSeen && (pictureSeen || !c.pictures)); ++attempt) {
    const TSide* side = DrawStripLine(*game, shot);
    ASSERT_NE(side, nullptr) << "a ball stayed near both strips for a minute; the last: "
                             << game->shotPath();
    if (WaitFor(*game, shot, 15, [&](const TShot& s) { return LineShown(s, *side); })) {
      if (!lineSeen) Keep(*game, shots + "line");
      lineSeen = true;
    }
    if (c.pictures)
      pictureSeen = WaitFor(*game, shot, 20, [&](const TShot& s) {
        return Revealed(s, *side) && ShowsPlayersPicture(s, *side);
      });
  }
  ASSERT_TRUE(lineSeen) << "no line and no wall on " << game->shotPath();
  if (c.pictures) {
    ASSERT_TRUE(pictureSeen) << "no strip showing the picture on " << game->shotPath()
                             << "; the strips at the top: "
                             << Text(StripColour(shot, kSides[0], 30)) << ", "
                             << Text(StripColour(shot, kSides[1], 30));
  }
  Keep(*game, shots + "play");

  // From play Escape pauses; BACK TO MENU is the fourth item and Y answers its question. In
  // the main menu, opened on NEW GAME, HIGH SCORES is one down; Escape goes back, then asks
  // whether to exit, and Y ends the program.
  game->Key("Escape");
  ASSERT_TRUE(game->ShowsScreen(kPauseMenu, shot, 30));
  game->Key("Down Down Down Return");
  ASSERT_TRUE(game->ShowsScreen(kBackQuestion, shot, 30));
  game->Key("y");
  ASSERT_TRUE(game->ShowsScreen(MainMenuHighlight(0), shot, 30));
  game->Key("Down Return");
  ASSERT_TRUE(game->ShowsScreen(kHighScoresByKey, shot, 30));
  Keep(*game, shots + "high_scores");
  game->Key("Escape");
  ASSERT_TRUE(game->ShowsScreen(kMainMenu, shot, 30));
  ASSERT_TRUE(ExitFromMainMenu(*game, shot));

  // Beside the game: the log, the settings (kept, the options added) and the scores; the game
  // given up left no saved game.
  const std::string log = game->process().Log();
  ExpectNormalFirstRunLog(log);
  EXPECT_NE(log.find("Begin trace config file: " + WindowsPath(dir, true) + "data/default.cfg"),
            std::string::npos)
      << log;
  const std::string cfg = ReadFile(dir + "data/default.cfg");
  ExpectConfigKept(cfgBefore, cfg);
  ExpectDefaultOptionsAppended(cfg);
  EXPECT_EQ(ReadFile(dir + "data/user/top10.dat"), DefaultTopTen());
  EXPECT_FALSE(FileExists(dir + "data/user/resume.dat"));
  ExpectNothingInPlayerFolders();
  if (c.pictures) {
    EXPECT_NE(log.find("Found PNG image: " + picture + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("loading texture: " + picture + "\r\n"), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(Wine, WineFolders, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The second copy ----

class WineProgram : public WineTest {};

// The window the window manager counts as active, the top of its stacking order, and whether
// a window is iconified.
std::string ActiveWindow(XvfbGame& game) { return Trimmed(game.Run("xdotool getactivewindow")); }
unsigned long TopWindow(XvfbGame& game) {
  const std::string list = game.Run("xprop -root _NET_CLIENT_LIST_STACKING");
  const size_t last = list.rfind("0x");
  return last == std::string::npos ? 0 : std::stoul(list.substr(last), nullptr, 16);
}
bool Iconic(XvfbGame& game) {
  return game.Run("xprop -id " + game.window() + " WM_STATE").find("Iconic") != std::string::npos;
}

// A second start while the game runs opens nothing, says so on its stderr (a Windows text
// stream: CR LF) and ends with status 0; the first copy comes up and plays on, its log as it
// was. Under another program's window the first copy's foreground reaches the X server only
// with a wine that passes it on (8.0 does not), so there it is reported; a minimised first
// copy must come back, on top and active, whatever the wine.
TEST_F(WineProgram, SecondCopyBringsUpTheFirstAndEnds) {
  TempDir dir;
  CopyWindowsGameTo(dir.path());
  auto game = StartGame(dir.path());
  ASSERT_TRUE(game);
  TShot shot;
  ASSERT_TRUE(game->ShowsScreen(kMainMenu, shot, 90));
  const unsigned long gameWindow = std::stoul(game->window());
  const std::string logBefore = game->process().Log();

  // Another program's window over the game, with the focus.
  const pid_t logo = SpawnProcess({"/usr/bin/xlogo", "-geometry", "700x500+0+0"},
                                  {{"DISPLAY", game->display()}}, "/dev/null", "/dev/null");
  ASSERT_GT(logo, 0);
  const struct {
    const char* situation;
    bool minimise;  // else covered by xlogo
  } kSituations[] = {{"covered", false}, {"minimised", true}};
  for (const auto& s : kSituations) {
    SCOPED_TRACE(s.situation);
    bool away = false;
    if (s.minimise) game->Run("xdotool windowminimize --sync " + game->window());
    for (int i = 0; i < 200 && !away; ++i) {
      away = ActiveWindow(*game) != game->window() && TopWindow(*game) != gameWindow &&
             (!s.minimise || Iconic(*game));
      if (!away) SleepSeconds(0.1);
    }
    ASSERT_TRUE(away) << "the game stayed in front";

    const TProgramRun second = RunGameToEnd(dir.path(), XDisplayEnv(game->display()), {}, 120,
                                            wine_->Command(dir.path()));
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, "Vortiq Arena is already running: brought it to the front.\r\n");
    EXPECT_EQ(second.out, "");

    bool raised = false;
    for (int i = 0; i < 100 && !raised; ++i) {
      raised = ActiveWindow(*game) == game->window() && TopWindow(*game) == gameWindow &&
               !Iconic(*game);
      if (!raised) SleepSeconds(0.1);
    }
    if (s.minimise) {
      EXPECT_TRUE(raised) << "active " << ActiveWindow(*game) << ", top " << TopWindow(*game)
                          << (Iconic(*game) ? ", still minimised" : "") << "; the game "
                          << game->window();
    } else {
      std::printf("covered first copy %s by the second copy\n",
                  raised ? "raised and focused" : "not raised on the X server");
    }
    EXPECT_EQ(Trimmed(game->Run("xdotool search --name '^Vortiq Arena$' | wc -l")), "1");
    ASSERT_TRUE(game->process().running());
  }
  kill(logo, SIGTERM);
  waitpid(logo, nullptr, 0);

  // The first copy's log as it was, nothing bad added; its keys still work.
  const std::string logAfter = game->process().Log();
  EXPECT_EQ(logAfter.substr(0, logBefore.size()), logBefore);
  const size_t banner = logAfter.find("ERROR: code = 15 comment: top10 file not found");
  EXPECT_EQ(logAfter.find("ERROR", banner + 10), std::string::npos) << logAfter;
  game->Run("xdotool windowactivate --sync " + game->window());
  ASSERT_TRUE(ExitFromMainMenu(*game, shot));
  ExpectNormalFirstRunLog(game->process().Log());
  ExpectNothingInPlayerFolders();
}

// ---- Kills in play ----

// Killed in play, at a moment of the round's start or right after a pause, by a signal to
// wine's process of the game or by taskkill /F: default.cfg and top10.dat must be the files as
// they were or as a clean shut-down writes them, never cut, and resume.dat absent, as it was,
// or a saved game the game reads. Each start after a run that left one continues it, so the
// next kill comes in a continued game, and a last start shows the file is taken.
TEST_F(WineProgram, KillsInPlayLeaveSavedFilesWhole) {
  TempDir dir;
  CopyWindowsGameTo(dir.path());
  const std::string cfgPath = dir.path() + "data/default.cfg";
  const std::string top10Path = dir.path() + "data/user/top10.dat";
  const std::string resumePath = dir.path() + "data/user/resume.dat";
  TShot shot;

  // Starts, finds the main menu showing whether a game is saved, and goes into play: a saved
  // game is continued, else a new EASY one begins.
  auto startPlaying = [&]() -> std::unique_ptr<XvfbGame> {
    std::remove((dir.path() + "log.txt").c_str());
    auto game = StartGame(dir.path());
    if (!game) return nullptr;
    const bool saved = FileExists(resumePath);
    if (!game->WaitForScreen(saved ? kMainMenuWithContinue : kMainMenuFresh, shot, 90)) {
      ADD_FAILURE() << Describe(shot, saved ? kMainMenuWithContinue : kMainMenuFresh);
      return nullptr;
    }
    if (saved) {
      game->Key("Down");
      if (!game->WaitForScreen(kContinueHighlighted, shot, 30)) {
        ADD_FAILURE() << Describe(shot, kContinueHighlighted);
        return nullptr;
      }
      game->Key("Return");
    } else {
      game->Key("Down");
      game->Key("Return");
      if (!game->WaitForScreen(kDifficulty, shot, 40)) {
        ADD_FAILURE() << Describe(shot, kDifficulty);
        return nullptr;
      }
      game->Key("Return");
    }
    if (!game->WaitForScreen(kCountdown, shot, 40)) {
      ADD_FAILURE() << Describe(shot, kCountdown);
      return nullptr;
    }
    return game;
  };
  auto cleanRun = [&] {
    auto game = StartGame(dir.path());
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->ShowsScreen(kMainMenu, shot, 90));
    ASSERT_TRUE(ExitFromMainMenu(*game, shot));
  };

  // A first start writes the scores and adds the options; files that a clean shut-down then
  // rewrites (a setting spaced oddly, the tables with LF line ends) make the old and the new
  // file differ.
  ASSERT_NO_FATAL_FAILURE(cleanRun());
  const std::string cfgBefore =
      Replaced(ReadFile(cfgPath), "genWindowWidth 640", "genWindowWidth      640");
  const std::string top10Before = Replaced(ReadFile(top10Path), "\r\n", "\n");
  ASSERT_NE(cfgBefore, ReadFile(cfgPath));
  auto prepare = [&] {
    WriteFile(cfgPath, cfgBefore);
    WriteFile(top10Path, top10Before);
  };
  prepare();
  ASSERT_NO_FATAL_FAILURE(cleanRun());
  const std::string cfgAfter = ReadFile(cfgPath), top10After = ReadFile(top10Path);
  ASSERT_NE(cfgAfter, cfgBefore);
  ASSERT_NE(top10After, top10Before);
  ASSERT_FALSE(FileExists(resumePath));

  // Moments to kill at: a random one from the countdown on (the round's save among them),
  // one soon after Escape paused the game (its save queued), and the first sign of the
  // pause's save on disk (its temporary file, or the file itself changing), polled as fast as
  // the file system answers.
  enum class TMoment { RoundStart, AfterPause, InPauseSave };
  const struct {
    const char* name;
    TMoment moment;
    bool taskkill;  // else SIGKILL to wine's process running the exe
  } kills[] = {
      {"the round's start, SIGKILL", TMoment::RoundStart, false},
      {"right after a pause, SIGKILL", TMoment::AfterPause, false},
      {"in the pause's save, SIGKILL", TMoment::InPauseSave, false},
      {"the round's start, taskkill /F", TMoment::RoundStart, true},
      {"right after a pause, taskkill /F", TMoment::AfterPause, true},
      {"the round's start, SIGKILL", TMoment::RoundStart, false},
      {"right after a pause, SIGKILL", TMoment::AfterPause, false},
      {"in the pause's save, SIGKILL", TMoment::InPauseSave, false},
      {"in the pause's save, SIGKILL", TMoment::InPauseSave, false},
      {"in the pause's save, SIGKILL", TMoment::InPauseSave, false},
  };
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> anyTime(0, 5), soon(0, 0.05);
  int saved = 0, continued = 0, halfWritten = 0, inSave = 0;
  for (const auto& k : kills) {
    SCOPED_TRACE(k.name);
    prepare();
    const bool hadSaved = FileExists(resumePath);
    const std::string resumeBefore = hadSaved ? ReadFile(resumePath) : std::string();
    continued += hadSaved;
    std::remove((resumePath + ".tmp").c_str());
    auto game = startPlaying();
    ASSERT_TRUE(game);
    if (k.moment == TMoment::RoundStart) {
      SleepSeconds(anyTime(rng));
    } else {
      ASSERT_TRUE(game->ShowsScreen(kPlaying, shot, 60));
      SleepSeconds(1);
      const TFileState before = FileState(resumePath);
      game->Key("Escape");
      if (k.moment == TMoment::AfterPause) {
        SleepSeconds(soon(rng));
      } else {
        const auto end = Clock::now() + std::chrono::seconds(3);
        bool writing = false;
        while (Clock::now() < end && !(writing = Writing(resumePath, before)))
          SleepSeconds(0.0002);
        inSave += writing;
      }
    }
    if (k.taskkill) {
      EXPECT_EQ(wine_->RunWine({"taskkill", "/F", "/IM", "vortiq-arena.exe"}), 0);
    } else {
      game->process().Signal(SIGKILL);
    }
    const int status = game->process().Wait(60);
    // wine's taskkill ends the program with status 0: only the log tells a kill from an end.
    EXPECT_NE(status, -1) << "still running after the kill";
    if (!k.taskkill) {
      EXPECT_EQ(status, 128 + SIGKILL);
    }
    EXPECT_EQ(game->process().Log().find("Terminate GENApplication"), std::string::npos)
        << "the shut-down began";
    game.reset();
    halfWritten += FileExists(resumePath + ".tmp");

    const std::string cfg = ReadFile(cfgPath), top10 = ReadFile(top10Path);
    ASSERT_TRUE(cfg == cfgBefore || cfg == cfgAfter)
        << "default.cfg cut to " << cfg.size() << " bytes";
    ASSERT_TRUE(top10 == top10Before || top10 == top10After)
        << "top10.dat cut to " << top10.size() << " bytes";
    if (FileExists(resumePath)) {
      const std::string resume = ReadFile(resumePath);
      TSavedGame g;
      std::string why;
      ASSERT_TRUE(resume == resumeBefore || ParseSavedGame(resume, g, why))
          << "resume.dat of " << resume.size() << " bytes not a saved game: " << why;
      ++saved;
    }
  }
  // The saved game left by the last kill, if any, is offered: the main menu shows it or not
  // as the file is there, and nothing is set aside.
  {
    const bool hasSaved = FileExists(resumePath);
    auto game = StartGame(dir.path());
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->ShowsScreen(hasSaved ? kMainMenuWithContinue : kMainMenuFresh, shot, 90));
    ASSERT_TRUE(ExitFromMainMenu(*game, shot));
  }
  EXPECT_FALSE(FileExists(resumePath + ".bad")) << ReadFile(dir.path() + "log.txt");
  std::printf(
      "%zu kills in play; %d came in a continued game, %d in a save; %d left a saved game, %d "
      "a half-written resume.dat.tmp\n",
      std::size(kills), continued, inSave, saved, halfWritten);
  ExpectNothingInPlayerFolders();
}

}  // namespace
