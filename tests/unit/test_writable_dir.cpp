// Where the player's files go: beside a game whose folder can be written; otherwise in the
// player's config, data and state folders, with the last version's files moved there; and
// never into a folder other users share when the player has no usable home.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <map>

#include "genSettings.h"
#include "genUtils.h"
#include "plat_system.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {
// The places of most cases here are the XDG ones, chosen by variables, with modes, immutable
// files and /dev/shm; Windows' player folders are the system's own (APPDATA), and a read-only
// folder there still takes new files.
#ifndef _WIN32
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};

// Sets the variables for one test and puts the process's own back afterwards.
class ScopedEnv {
 public:
  explicit ScopedEnv(const std::map<std::string, std::string>& values) {
    for (const char* v : kVariables) {
      if (const char* was = std::getenv(v)) saved_[v] = was;
      PlatUnsetEnv(v);
    }
    for (const auto& [k, v] : values) PlatSetEnv(k.c_str(), v.c_str());
  }
  ~ScopedEnv() {
    for (const char* v : kVariables) {
      PlatUnsetEnv(v);
      if (auto it = saved_.find(v); it != saved_.end()) PlatSetEnv(v, it->second.c_str());
    }
  }

 private:
  std::map<std::string, std::string> saved_;
};

// "G/", "H/" and "X/" stand for the game's folder, a home and a root for the XDG variables.
std::string Expand(std::string s, const TempDir& game, const TempDir& home, const TempDir& xdg) {
  for (auto [mark, dir] : {std::pair{"G/", &game}, {"H/", &home}, {"X/", &xdg}})
    if (s.rfind(mark, 0) == 0) return dir->path() + s.substr(2);
  return s;
}

bool IsEmptyDir(const std::string& dir) { return fs::is_empty(dir); }

// Makes a folder or file read-only, for root too (immutable) where the file system allows it;
// false if it cannot.
bool Writable(const std::string& path) {
  if (fs::is_directory(path)) return PlatDirWritable(path + "/");
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  return fd >= 0;
}
bool MakeReadOnly(const std::string& path) {
  chmod(path.c_str(), fs::is_directory(path) ? 0555 : 0444);
  if (!Writable(path)) return true;
  if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0) return false;
  return !Writable(path);
}
void MakeWritable(const std::string& path) {
  std::system(("chattr -i '" + path + "' 2>/dev/null").c_str());
  chmod(path.c_str(), fs::is_directory(path) ? 0755 : 0644);
}
#endif  // _WIN32

constexpr const char* kShipped = "genWindowWidth 800\r\n";

#ifndef _WIN32
struct PathCase {
  const char* name;
  std::map<std::string, std::string> env;  // values may start with G/, H/ or X/
  bool gameWritable;
  const char* settings;
  const char* scores;
  const char* log;
};

const PathCase kPathCases[] = {
    {"a writable game folder keeps everything beside the game",
     {{"HOME", "H/"}, {"XDG_CONFIG_HOME", "X/c"}, {"XDG_DATA_HOME", "X/d"}, {"XDG_STATE_HOME", "X/s"}},
     true, "G/data/default.cfg", "G/data/user/top10.dat", "G/log.txt"},
    {"read-only: the XDG folders",
     {{"HOME", "H/"}, {"XDG_CONFIG_HOME", "X/c"}, {"XDG_DATA_HOME", "X/d/"}, {"XDG_STATE_HOME", "X/s//"}},
     false, "X/c/vortiq-arena/default.cfg", "X/d/vortiq-arena/top10.dat", "X/s/vortiq-arena/log.txt"},
    {"read-only, no XDG variables: their places under the home",
     {{"HOME", "H/"}}, false, "H/.config/vortiq-arena/default.cfg",
     "H/.local/share/vortiq-arena/top10.dat", "H/.local/state/vortiq-arena/log.txt"},
    {"read-only, relative XDG variables are ignored",
     {{"HOME", "H/"}, {"XDG_CONFIG_HOME", "c"}, {"XDG_DATA_HOME", "d"}, {"XDG_STATE_HOME", "./s"}},
     false, "H/.config/vortiq-arena/default.cfg", "H/.local/share/vortiq-arena/top10.dat",
     "H/.local/state/vortiq-arena/log.txt"},
    {"read-only, only a data home: the rest stays beside the game",
     {{"XDG_DATA_HOME", "X/d"}}, false, "G/data/default.cfg", "X/d/vortiq-arena/top10.dat",
     "G/log.txt"},
    {"read-only, HOME unset and no XDG variables", {}, false, "G/data/default.cfg",
     "G/data/user/top10.dat", "G/log.txt"},
    {"read-only, HOME empty", {{"HOME", ""}}, false, "G/data/default.cfg",
     "G/data/user/top10.dat", "G/log.txt"},
    {"read-only, HOME relative", {{"HOME", "home"}}, false, "G/data/default.cfg",
     "G/data/user/top10.dat", "G/log.txt"},
    {"read-only, HOME not a directory", {{"HOME", "/nonexistent-vortiq-home"}}, false,
     "G/data/default.cfg", "G/data/user/top10.dat", "G/log.txt"},
    {"read-only, XDG folders that cannot be made",
     {{"HOME", "H/"}, {"XDG_CONFIG_HOME", "/proc/vortiq-nowhere"},
      {"XDG_DATA_HOME", "/proc/vortiq-nowhere"}, {"XDG_STATE_HOME", "/proc/vortiq-nowhere"}},
     false, "G/data/default.cfg", "G/data/user/top10.dat", "G/log.txt"},
};
#endif  // _WIN32
}  // namespace

#ifndef _WIN32
TEST(UserFiles, ChoiceOfPlaces) {
  // Where an earlier version fell back without a home; it must not be created now.
  const bool sharedBefore = fs::exists("/tmp/.local/share/vortiq-arena");
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.name);
    TempDir game, home, xdg;
    WriteFile(game.path() + "data/default.cfg", kShipped);
    std::map<std::string, std::string> env;
    for (const auto& [k, v] : c.env) env[k] = Expand(v, game, home, xdg);
    ScopedEnv scoped(env);

    const TGENUserFiles f = ChooseUserFiles(game.path(), c.gameWritable);
    EXPECT_EQ(f.settings, Expand(c.settings, game, home, xdg));
    EXPECT_EQ(f.scores, Expand(c.scores, game, home, xdg));
    EXPECT_EQ(f.log, Expand(c.log, game, home, xdg));

    // Each folder chosen outside the game exists and is the player's alone.
    for (const std::string& file : {f.settings, f.scores, f.log}) {
      if (file.rfind(game.path(), 0) == 0) continue;
      struct stat st{};
      ASSERT_EQ(stat(ExtractDir(file).c_str(), &st), 0) << file;
      EXPECT_EQ(st.st_mode & 0777, 0700u) << file;
    }
    // The settings outside the game start as the shipped ones; a folder not chosen is left
    // alone.
    auto chosen = [&](const TempDir& d) {
      for (const std::string& file : {f.settings, f.scores, f.log})
        if (file.rfind(d.path(), 0) == 0) return true;
      return false;
    };
    if (f.settings.rfind(game.path(), 0) != 0) {
      EXPECT_EQ(ReadFile(f.settings), kShipped);
    }
    for (const TempDir* d : {&home, &xdg})
      if (!chosen(*d)) {
        EXPECT_TRUE(IsEmptyDir(d->path())) << d->path();
      }
    EXPECT_FALSE(FileExists(game.path() + "log.txt"));
    EXPECT_FALSE(FileExists(game.path() + "data/user"));
  }
  if (!sharedBefore) {
    EXPECT_FALSE(fs::exists("/tmp/.local/share/vortiq-arena"));
  }
}

TEST(UserFiles, LastVersionsFilesAreMovedOnce) {
  struct Case {
    const char* name;
    bool viaXdg;
  };
  for (const Case c : {Case{"XDG folders", true}, Case{"places under the home", false}}) {
    SCOPED_TRACE(c.name);
    TempDir game, home, xdg;
    WriteFile(game.path() + "data/default.cfg", kShipped);
    const std::map<std::string, std::string> env =
        c.viaXdg ? std::map<std::string, std::string>{{"HOME", home.path()},
                                                      {"XDG_CONFIG_HOME", xdg.path() + "c"},
                                                      {"XDG_DATA_HOME", xdg.path() + "d"},
                                                      {"XDG_STATE_HOME", xdg.path() + "s"}}
                 : std::map<std::string, std::string>{{"HOME", home.path()}};
    ScopedEnv scoped(env);
    const std::string old =
        (c.viaXdg ? xdg.path() + "d" : home.path() + ".local/share") + "/vortiq-arena/";
    WriteFile(old + "data/default.cfg", "genMusicVolume 12\r\n");
    WriteFile(old + "data/user/top10.dat", "scores\r\n");
    WriteFile(old + "log.txt", "last run\r\n");

    const TGENUserFiles f = ChooseUserFiles(game.path(), false);
    EXPECT_EQ(ReadFile(f.settings), "genMusicVolume 12\r\n");
    EXPECT_EQ(ReadFile(f.scores), "scores\r\n");
    EXPECT_EQ(ReadFile(f.log), "last run\r\n");
    EXPECT_EQ(f.scores, old + "top10.dat");
    EXPECT_FALSE(fs::exists(old + "data")) << "the old folders are left empty behind";
    EXPECT_FALSE(fs::exists(old + "log.txt"));

    // A later start keeps the player's files and seeds nothing again.
    WriteFile(f.settings, "genMusicVolume 30\r\n");
    const TGENUserFiles again = ChooseUserFiles(game.path(), false);
    EXPECT_EQ(ReadFile(again.settings), "genMusicVolume 30\r\n");
    EXPECT_EQ(ReadFile(again.scores), "scores\r\n");
  }
}

TEST(UserFiles, AnOldFileNeverReplacesANewOne) {
  TempDir game, home;
  WriteFile(game.path() + "data/default.cfg", kShipped);
  ScopedEnv scoped({{"HOME", home.path()}});
  WriteFile(home.path() + ".config/vortiq-arena/default.cfg", "mine\r\n");
  WriteFile(home.path() + ".local/share/vortiq-arena/top10.dat", "new scores\r\n");
  const std::string old = home.path() + ".local/share/vortiq-arena/data/";
  WriteFile(old + "default.cfg", "old\r\n");
  WriteFile(old + "user/top10.dat", "old scores\r\n");

  const TGENUserFiles f = ChooseUserFiles(game.path(), false);
  EXPECT_EQ(ReadFile(f.settings), "mine\r\n");
  EXPECT_EQ(ReadFile(f.scores), "new scores\r\n");
  // Nothing is lost: the old files stay where they were.
  EXPECT_EQ(ReadFile(old + "default.cfg"), "old\r\n");
  EXPECT_EQ(ReadFile(old + "user/top10.dat"), "old scores\r\n");
}

TEST(UserFiles, MoveAcrossFileSystems) {
  TempDir here;
  char tmpl[] = "/dev/shm/vortiq-move-XXXXXX";
  if (!mkdtemp(tmpl)) GTEST_SKIP() << "no /dev/shm here";
  const std::string other = std::string(tmpl) + "/";
  struct stat a{}, b{};
  stat(here.path().c_str(), &a);
  stat(other.c_str(), &b);
  if (a.st_dev == b.st_dev) {
    fs::remove_all(other);
    GTEST_SKIP() << "/dev/shm and the temp folder are one file system here";
  }
  WriteFile(other + "top10.dat", "scores");
  EXPECT_TRUE(PlatMoveFile(other + "top10.dat", here.path() + "top10.dat"));
  EXPECT_EQ(ReadFile(here.path() + "top10.dat"), "scores");
  EXPECT_FALSE(FileExists(other + "top10.dat"));
  // An existing target is kept, and so is the source.
  WriteFile(other + "top10.dat", "older");
  EXPECT_FALSE(PlatMoveFile(other + "top10.dat", here.path() + "top10.dat"));
  EXPECT_EQ(ReadFile(here.path() + "top10.dat"), "scores");
  EXPECT_EQ(ReadFile(other + "top10.dat"), "older");
  fs::remove_all(other);
}
#endif  // _WIN32

TEST(UserFiles, GameFolderFromTheExecutable) {
  TempDir tree;
  WriteFile(tree.path() + "build/data/default.cfg", kShipped);
  WriteFile(tree.path() + "usr/share/games/vortiq-arena/data/default.cfg", kShipped);
  fs::create_directories(tree.path() + "usr/games");
  fs::create_directories(tree.path() + "nowhere");
  EXPECT_EQ(GameDirOf(tree.path() + "build/"), tree.path() + "build/");
#ifndef _WIN32
  // A Linux system's layout: the Windows packages keep data/ beside the exe.
  EXPECT_EQ(GameDirOf(tree.path() + "usr/games/"), tree.path() + "usr/share/games/vortiq-arena/");
#endif
  EXPECT_EQ(GameDirOf(tree.path() + "nowhere/"), tree.path() + "nowhere/");
}

TEST(UserFiles, WritableGameFolderKeepsTheLogBesideIt) {
  TempDir prog;
  UtilsStartup(prog.path());
  EXPECT_EQ(UserFiles.log, prog.path() + "log.txt");
  UtilsShutdown();
  EXPECT_TRUE(FileExists(prog.path() + "log.txt"));
}

#ifndef _WIN32
TEST(UserFiles, ReadOnlyInstallUsesThePlayersFolders) {
  TempDir prog, home;
  WriteFile(prog.path() + "data/default.cfg", kShipped);
  if (!MakeReadOnly(prog.path())) GTEST_SKIP() << "cannot make a directory read-only here";
  struct Unlock {
    std::string dir;
    ~Unlock() { MakeWritable(dir); }
  } unlock{prog.path()};
  ScopedEnv scoped({{"HOME", home.path()}});

  UtilsStartup(prog.path());
  SettingsStartup();
  EXPECT_EQ(GENSettings.genWindowWidth, 800);  // seeded from the shipped file
  SetSetting(IntSetting("GenMusicVolume", 40));
  SettingsShutdown();
  UtilsShutdown();
  EXPECT_TRUE(FileExists(home.path() + ".local/state/vortiq-arena/log.txt"));
  EXPECT_NE(ReadFile(home.path() + ".config/vortiq-arena/default.cfg").find("GenMusicVolume 40"),
            std::string::npos);
  EXPECT_EQ(ReadFile(prog.path() + "data/default.cfg"), kShipped);

  // The player's copy is kept on the next start, not seeded again.
  UtilsStartup(prog.path());
  SettingsStartup();
  EXPECT_EQ(GetIntSetting("GenMusicVolume", 0), 40);
  ClearSettings();
  UtilsShutdown();
}

TEST(UserFiles, NoHomeAndReadOnlyGameLeavesLoggingOffAndSavingRefused) {
  TempDir prog;
  WriteFile(prog.path() + "data/default.cfg", kShipped);
  struct Unlock {
    std::string dir;
    ~Unlock() {
      for (const char* p : {"data/default.cfg", "data", ""}) MakeWritable(dir + p);
    }
  } unlock{prog.path()};
  for (const char* p : {"data/default.cfg", "data", ""})
    if (!MakeReadOnly(prog.path() + p)) GTEST_SKIP() << "cannot make files read-only here";
  ScopedEnv scoped({});
  const bool sharedBefore = fs::exists("/tmp/.local/share/vortiq-arena");

  UtilsStartup(prog.path());
  EXPECT_FALSE(LogEnabled);
  SettingsStartup();
  EXPECT_EQ(GENSettings.genWindowWidth, 800);  // the shipped settings still apply
  SetSetting(IntSetting("GenMusicVolume", 40));
  SettingsShutdown();
  UtilsShutdown();
  EXPECT_EQ(ReadFile(prog.path() + "data/default.cfg"), kShipped);
  EXPECT_FALSE(FileExists(prog.path() + "log.txt"));
  if (!sharedBefore) {
    EXPECT_FALSE(fs::exists("/tmp/.local/share/vortiq-arena"));
  }
}
#endif  // _WIN32
