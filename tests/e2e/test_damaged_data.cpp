// The game started on a data directory damaged in the ways a player can damage it: lists
// missing or empty, files of the wrong type, truncated images, fonts, samples and songs, a
// picture directory of non-images, a garbage top-10 file, and a data/user that cannot be
// written. Each time the game must reach the main menu, start a game from it, split the field
// and shut down normally, with the game's own error lines in its log and nothing lost that an
// earlier run had saved.
//
// Most cases run the real start-up and loop in this process (game_driver.h), where the menu
// and the field can be watched; one runs the program itself under Xvfb with every damage at
// once and is played with xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "game_driver.h"
#include "game_field.h"
#include "game_process.h"
#include "game_screens.h"
#include "play_screen.h"
#include "game_state.h"
#include "difficulty_screen.h"
#include "gen2DScene.h"
#include "genSounds.h"
#include "genUtils.h"
#include "genWindow.h"
#include "high_scores.h"
#include "main_menu_screen.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kFrame = 166;

std::vector<std::string> FilesUnder(const std::string& dir, const std::string& ext) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

void Truncate(const std::string& path, double share) {
  const std::string bytes = ReadFile(path);
  WriteFile(path, bytes.substr(0, static_cast<size_t>(static_cast<double>(bytes.size()) * share)));
}

// Text a user might save under an image's name, and bytes of no format at all.
const std::string kText = "these are not the pixels you are looking for\r\n";
std::string Garbage(size_t n, uint32_t seed) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  return s;
}

// A 64 x 64 run-length TGA whose packets stop after 74 pixels.
std::string RunLengthTgaCutShort() {
  std::string s(18, '\0');
  s[2] = 10;
  s[12] = 64;
  s[14] = 64;
  s[16] = 24;
  for (int i = 0; i < 37; ++i) s += std::string("\x81\x20\x40\x60", 4);
  return s;
}

bool CanCreateIn(const std::string& dir) {
  const std::string probe = dir + "/.probe";
  FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) return false;
  std::fclose(f);
  std::remove(probe.c_str());
  return true;
}

// A directory or file nobody can write to, not even root: the immutable flag, for the lifetime
// of the object. ok() is false where the file system or the user cannot set it.
class Immutable {
 public:
  explicit Immutable(std::string dir) : dir_(std::move(dir)) {
    set_ = std::system(("chattr +i '" + dir_ + "' 2>/dev/null").c_str()) == 0;
  }
  ~Immutable() {
    if (set_) set_ = std::system(("chattr -i '" + dir_ + "'").c_str()) != 0;
  }
  bool ok() const { return set_ && !CanCreateIn(dir_); }

 private:
  std::string dir_;
  bool set_ = false;
};

std::string Banner(int code, const std::string& comment) {
  return "###################### ERROR: code = " + std::to_string(code) + " comment: " + comment +
         " ###########################\r\n";
}

class DamagedData : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyGameTo(dir_.path());
    // A fall-back to the player's folders must never reach the real ones; and no message box
    // may wait for a click while this process has no display.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
      setenv(v, home_.path().c_str(), 1);
    unsetenv("DISPLAY");
  }

  std::string Data(const std::string& rel) const { return dir_.path() + "data/" + rel; }

  // The real start-up and loop: the main menu, NEW GAME, NORMAL (or CONTINUE), the countdown,
  // a few clicks on the field (at least one must grow a line or make a wall), then the window is
  // closed; beforeClose runs just before that. Returns the log of the run.
  std::string PlayALittle(const std::function<void()>& beforeClose = {}) {
    GameDriver::Options o;
    o.programDir = dir_.path();
    {
      GameDriver game(o);
      EXPECT_TRUE(game.started());
      if (!game.started()) return ReadFile(dir_.path() + "log.txt");
      EXPECT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 600, kFrame));
      // NEW GAME and NORMAL, or CONTINUE of the game an earlier run left.
      game.Click(10, 15.25f);
      if (ActiveScene == DifficultyScene) game.Click(10, 10.75f);
      EXPECT_EQ(ActiveScene, PlayScene);
      EXPECT_TRUE(game.FramesUntil([] { return GameRunning && !GetReady; }, 400, kFrame));
      bool split = false;
      const float spots[][2] = {{-20, 40}, {40, -40}, {-22, 0}, {42, 10}, {5, 41}, {5, -41}};
      for (int i = 0; i < 6; ++i) {
        game.Click(spots[i][0], spots[i][1], i % 2);
        split |= LineGrowing || GameField->Lines.size() > 4;
        game.Frames(30, kFrame);
        split |= GameField->Lines.size() > 4;
      }
      EXPECT_TRUE(split) << "no click on the field started a line";
      if (beforeClose) beforeClose();
      PlatEvent close;
      close.kind = PlatEventKind::Close;
      WindowProc(close);
      game.Frames(1);
      EXPECT_TRUE(game.quitRequested());
    }
    const std::string log = ReadFile(dir_.path() + "log.txt");
    EXPECT_NE(log.find("Terminate GENApplication..."), std::string::npos) << log;
    EXPECT_NE(log.find("Destroy render device..."), std::string::npos) << log;
    return log;
  }

  TempDir dir_;
  TempDir home_;
};

struct DamageCase {
  const char* name;
  std::function<void(const std::string& data)> damage;
  // Error lines the log must hold; "<data>" stands for the data directory's path.
  std::vector<std::pair<int, std::string>> errors;
};

// Test names and failure messages show the case by its name.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string Expand(std::string s, const std::string& data) {
  ReplaceAll("<data>", data, s);
  return s;
}

const DamageCase kCases[] = {
    {"missing lists",
     [](const std::string& d) {
       for (const char* n : {"texs.cfg", "fonts.cfg", "sounds.cfg"}) fs::remove(d + n);
     },
     {{13, "read <data>texs.cfg file error"},
      {13, "read <data>fonts.cfg file error"},
      {16, "read <data>sounds.cfg file error"}}},
    {"empty lists and configuration",
     [](const std::string& d) {
       for (const char* n : {"texs.cfg", "fonts.cfg", "sounds.cfg", "default.cfg"})
         WriteFile(d + n, "");
     },
     {}},
    {"empty images, fonts, samples and songs",
     [](const std::string& d) {
       for (const char* sub : {"texs", "fonts", "sounds", "music", "images"})
         for (const auto& e : fs::recursive_directory_iterator(d + sub))
           if (e.is_regular_file()) WriteFile(e.path().string(), "");
     },
     {{13, "Error reading bitmap data"},
      {13, "Couldn't load JPG - \"<data>texs/bgimage.jpg\""},
      {13, "Couldn't read file \"<data>texs/vqa.tga\"."},
      {14, "can''t load font<data>fonts/xenotron.fnt"},
      {16, "Error! Opening file"}}},
    {"files of the wrong type",
     [](const std::string& d) {
       const std::string jpeg = ReadFile(d + "texs/bgimage.jpg");
       const std::string tga = ReadFile(d + "texs/vqa.tga");
       for (const std::string& f : FilesUnder(d, ".tga")) WriteFile(f, jpeg);
       for (const std::string& f : FilesUnder(d, ".fnt")) WriteFile(f, jpeg);
       for (const std::string& f : FilesUnder(d, ".bmp")) WriteFile(f, kText);
       for (const std::string& f : FilesUnder(d, ".jpg")) WriteFile(f, tga);
       for (const std::string& f : FilesUnder(d, ".wav")) WriteFile(f, kText);
       for (const std::string& f : FilesUnder(d, ".xm")) WriteFile(f, jpeg);
     },
     {{13, "Couldn't load \"<data>texs/vqa.tga\". Only 24 bit TGA files supported."},
      {13, "Error reading bitmap data"},
      {13, "Couldn't load JPG - \"<data>texs/bgimage.jpg\""},
      {14, "can''t load font<data>fonts/xenotron.fnt"},
      {16, "Error! Opening file"}}},
    {"truncated images, fonts, samples and songs",
     [](const std::string& d) {
       for (const char* ext : {".tga", ".fnt", ".bmp", ".jpg", ".wav", ".xm", ".mod"})
         for (const std::string& f : FilesUnder(d, ext)) Truncate(f, 0.5);
       WriteFile(d + "texs/mh.tga", RunLengthTgaCutShort());
     },
     {{13, "Couldn't read file \"<data>texs/vqa.tga\"."},
      {13, "Couldn't read file \"<data>texs/mh.tga\"."},
      {13, "Error reading bitmap data"}}},
    {"picture directory of non-images",
     [](const std::string& d) {
       const std::string pics = d + "images/default/";
       fs::remove_all(pics);
       WriteFile(pics + "a.jpg", kText);
       WriteFile(pics + "b.bmp", Garbage(5000, 1));
       WriteFile(pics + "c.tga", Garbage(20, 2));
       WriteFile(pics + "d.jpeg", "");
       WriteFile(pics + "notes.txt", kText);
       fs::create_directories(pics + "e.jpg");
     },
     {}},
    {"top10.dat of garbage",
     [](const std::string& d) { WriteFile(d + "user/top10.dat", Garbage(3000, 7)); }, {}},
};

class Damage : public DamagedData, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, StillPlaysAndSaysWhat) {
  GetParam().damage(Data(""));
  const std::string log = PlayALittle();
  for (const auto& [code, text] : GetParam().errors) {
    const std::string line = Banner(code, Expand(text, Data("")));
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
  }
  // Whatever was read, the top-10 file is written back whole, and no temporary is left.
  const std::string top10 = ReadFile(Data("user/top10.dat"));
  EXPECT_EQ(std::count(top10.begin(), top10.end(), '\n'), 6);
  EXPECT_FALSE(FileExists(Data("user/top10.dat.tmp")));
  EXPECT_FALSE(FileExists(Data("default.cfg.tmp")));
}

INSTANTIATE_TEST_SUITE_P(DamagedData, Damage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           return TestNameOf(info.param.name);
                         });
}  // namespace

namespace {
// What the game keeps of a run: an entry in the NORMAL table and a changed option.
void ChangeWhatIsSaved() {
  HighScores[2][0] = THighScoreEntry{"CHANGED", 123456};
  GENSoundsVolume = 37;
}

TEST_F(DamagedData, UnwritableDataKeepsWhatWasSavedBefore) {
  PlayALittle();  // a first run saves both files
  HighScores[2][0] = THighScoreEntry{"KEPT", 4242};
  WriteFile(Data("user/top10.dat"), HighScoresText());
  const std::string top10 = ReadFile(Data("user/top10.dat"));
  const std::string cfg = ReadFile(Data("default.cfg"));
  ASSERT_NE(cfg.find("genAutochange"), std::string::npos);

  // The files too: where only the folders refuse, the files are written in place.
  Immutable user(Data("user")), data(Data("")), top10File(Data("user/top10.dat")),
      cfgFile(Data("default.cfg"));
  if (!user.ok() || !data.ok() || !top10File.ok() || !cfgFile.ok())
    GTEST_SKIP() << "cannot make a directory immutable here";
  const std::string log = PlayALittle(ChangeWhatIsSaved);
  EXPECT_NE(log.find(Banner(15, "can not open top10 file")), std::string::npos) << log;
  EXPECT_NE(log.find(Banner(1, "can't open" + Data("default.cfg") + " config file")),
            std::string::npos)
      << log;
  EXPECT_EQ(ReadFile(Data("user/top10.dat")), top10);
  EXPECT_EQ(ReadFile(Data("default.cfg")), cfg);
  EXPECT_FALSE(FileExists(Data("user/top10.dat.tmp")));
  EXPECT_FALSE(FileExists(Data("default.cfg.tmp")));
}

// data/user gone, or a file in its place: the tables live in memory only, said twice (at the
// first save and at the last), and the file in the way is left alone.
TEST_F(DamagedData, NoUserFolderPlaysWithTheTablesInMemory) {
  for (const bool fileInTheWay : {false, true}) {
    SCOPED_TRACE(fileInTheWay ? "a file named user" : "no user folder");
    fs::remove_all(Data("user"));
    if (fileInTheWay) WriteFile(Data("user"), kText);
    const std::string log = PlayALittle(ChangeWhatIsSaved);
    const std::string first = Banner(15, "top10 file not found");
    const std::string save = Banner(15, "can not open top10 file");
    const size_t at = log.find(first);
    ASSERT_NE(at, std::string::npos) << log;
    int failedSaves = 0;
    for (size_t p = log.find(save, at); p != std::string::npos; p = log.find(save, p + 1))
      ++failedSaves;
    EXPECT_EQ(failedSaves, 2) << "one failed save at start-up, one at exit\n" << log;
    EXPECT_EQ(fileInTheWay, fs::is_regular_file(Data("user")));
    if (fileInTheWay) {
      EXPECT_EQ(ReadFile(Data("user")), kText);
    }
    // The configuration is still saved.
    EXPECT_NE(ReadFile(Data("default.cfg")).find("GenSoundsVolume 37"), std::string::npos);
  }
}
}  // namespace

namespace {
// The program itself, under X, with every kind of damage at once, played with the pointer
// and keys as a player would: NEW GAME, NORMAL, clicks on the field, Escape, EXIT GAME, YES.
// The program only ends by itself if each click met the screen it was meant for.
TEST(DamagedDataUnderX, EverythingBrokenAtOnceIsPlayedToTheEnd) {
  TempDir dir, home;
  CopyGameTo(dir.path());
  const std::string data = dir.path() + "data/";
  for (const DamageCase& c : kCases)
    for (const char* name : {"files of the wrong type", "truncated images, fonts, samples and songs",
                             "picture directory of non-images", "top10.dat of garbage"})
      if (std::string(c.name) == name) c.damage(data);
  fs::remove(data + "fonts.cfg");

  XvfbGame game(dir.path(), {{"XDG_CONFIG_HOME", home.path()},
                             {"XDG_DATA_HOME", home.path()},
                             {"XDG_STATE_HOME", home.path()}});
  ASSERT_TRUE(game.Start()) << game.StartFailure();
  ASSERT_TRUE(game.process().WaitForLog("Trace image directory: ", 60))  // the last lists
      << game.process().Log();
  // Nothing on these screens can be recognised (no fonts, most textures refused), so the
  // steps wait generously; the log tells when the game has started.
  SleepSeconds(2);  // the remaining loading steps, then the main menu fades in
  game.Click(kMenuX, kNewGameY);
  SleepSeconds(2);
  game.Click(kMenuX, kNormalY);
  ASSERT_TRUE(game.process().WaitForLog("loading texture: " + data + "images/default/", 30))
      << "NEW GAME, NORMAL did not start a game\n"
      << game.process().Log();
  SleepSeconds(6);  // the countdown takes four seconds of the game's clock
  const float spots[][2] = {{-20, 40}, {40, -40}, {-22, 0}, {42, 10}, {5, 41}, {5, -41}};
  for (int i = 0; i < 6; ++i) {
    game.Click(spots[i][0], spots[i][1], i % 2 ? 3 : 1);
    SleepSeconds(0.3);
  }
  // Nothing can be recognised on screen, so each step gets the time a frame or two take
  // on a heavily loaded machine before the next.
  game.Key("Escape");  // the pause menu
  SleepSeconds(2);
  game.Click(kPauseExitX, kPauseExitY);
  SleepSeconds(2);
  game.Click(kPauseYesX, kPauseYesY);
  EXPECT_EQ(game.process().Wait(30), 0) << "the clicks did not end the program\n"
                                        << game.process().Log();

  const std::string log = game.process().Log();
  for (const std::string& line :
       {Banner(13, "read " + data + "fonts.cfg file error"),
        Banner(13, "Couldn't load \"" + data + "texs/vqa.tga\". Only 24 bit TGA files supported."),
        Banner(16, "Error! Opening file"), std::string("Terminate GENApplication...\r\n"),
        "Begin save settings strings... : " + data + "default.cfg\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
  const std::string top10 = ReadFile(data + "user/top10.dat");
  EXPECT_EQ(std::count(top10.begin(), top10.end(), '\n'), 6);
}
}  // namespace
