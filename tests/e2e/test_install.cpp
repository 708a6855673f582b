// The installed game: `cmake --install` into a fresh prefix gives the program in games/, its
// complete data in share/games/vortiq-arena/, a desktop entry, metainfo, icons and a manual
// page; the program finds its data from any working directory; and an installed game keeps the
// player's settings, scores and log in their XDG config, data and state folders, whether or
// not its own folder can be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "game_process.h"
#include "test_env.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {
// The build tree the tests belong to: the game is built into its game/ folder.
const fs::path kBuildDir = fs::path(VORTIQ_GAME_DIR).parent_path();

bool WaitForFileText(const std::string& path, const std::string& text, double seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (ReadFile(path).find(text) != std::string::npos) return true;
    SleepSeconds(0.05);
  }
  return false;
}

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string cmd = "cmake --install '" + kBuildDir.string() + "' --prefix '" +
                            prefix_.path() + "' > '" + prefix_.path() + "install.log' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(prefix_.path() + "install.log");
    launcherDir_ = prefix_.path() + "games/";
    gameDir_ = prefix_.path() + "share/games/vortiq-arena/";
  }

  // Starts the launcher from an unrelated working directory with private XDG folders.
  std::unique_ptr<GameProcess> StartFromElsewhere() {
    const fs::path was = fs::current_path();
    fs::current_path(elsewhere_.path());
    auto game = std::make_unique<GameProcess>(
        launcherDir_, OffscreenEnv({{"HOME", home_.path()},
                                    {"XDG_CONFIG_HOME", home_.path() + "c"},
                                    {"XDG_DATA_HOME", home_.path() + "d"},
                                    {"XDG_STATE_HOME", home_.path() + "s"},
                                    {"XDG_RUNTIME_DIR", elsewhere_.path()}}));
    fs::current_path(was);
    return game;
  }

  // One run from elsewhere: the log, the settings seeded from the shipped ones and stored at
  // exit, and the scores are in the XDG folders; nothing is beside the game or in the working
  // directory.
  void ExpectPlayerFilesInXdgFolders() {
    const std::string config = home_.path() + "c/vortiq-arena/";
    const std::string state = home_.path() + "s/vortiq-arena/";
    const std::string data = home_.path() + "d/vortiq-arena/";
    auto game = StartFromElsewhere();
    ASSERT_TRUE(WaitForFileText(state + "log.txt", "Begin program loop..."))
        << ReadFile(state + "log.txt");
    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait(), 0);

    const std::string log = ReadFile(state + "log.txt");
    EXPECT_NE(log.find("Begin trace config file: " + config + "default.cfg"), std::string::npos)
        << log;
    EXPECT_NE(log.find("loading texture: " + gameDir_ + "data/"), std::string::npos) << log;
    const std::string cfg = ReadFile(config + "default.cfg");
    ExpectConfigKept(ReadFile(gameDir_ + "data/default.cfg"), cfg);
    EXPECT_NE(cfg.find("genAutochange 1"), std::string::npos);
    const std::string top10 = ReadFile(data + "top10.dat");
    EXPECT_EQ(std::count(top10.begin(), top10.end(), '\n'), 6);
    EXPECT_FALSE(fs::exists(gameDir_ + "log.txt"));
    EXPECT_TRUE(fs::is_empty(gameDir_ + "data/user"));
    EXPECT_EQ(ReadFile(gameDir_ + "data/default.cfg"),
              ReadFile(std::string(VORTIQ_SOURCE_DIR) + "/data/default.cfg"));
    EXPECT_FALSE(fs::exists(elsewhere_.path() + "log.txt"));
    EXPECT_FALSE(fs::exists(elsewhere_.path() + "data"));
  }

  TempDir prefix_, elsewhere_, home_;
  std::string launcherDir_, gameDir_;
};

TEST_F(Install, LaysOutTheGameItsDataAndDesktopFiles) {
  const fs::path program = launcherDir_ + "vortiq-arena";
  ASSERT_TRUE(fs::is_regular_file(program));
  EXPECT_EQ(access(program.c_str(), X_OK), 0);
  EXPECT_FALSE(fs::exists(prefix_.path() + "bin"));

  // Every list and every file the lists name, with the shipped configuration.
  for (const char* list : {"texs.cfg", "fonts.cfg", "sounds.cfg"}) {
    const std::string text = ReadFile(gameDir_ + "data/" + list);
    ASSERT_FALSE(text.empty()) << list;
    std::istringstream in(text);
    for (std::string key, path; in >> key;) {
      if (key.rfind("//", 0) == 0) {
        std::getline(in, path);
        continue;
      }
      in >> path;
      for (char& c : path) c = c == '\\' ? '/' : c;
      EXPECT_GT(fs::file_size(gameDir_ + path), 0u) << list << ": " << path;
    }
  }
  EXPECT_EQ(ReadFile(gameDir_ + "data/default.cfg"),
            ReadFile(std::string(VORTIQ_SOURCE_DIR) + "/data/default.cfg"));
  EXPECT_FALSE(fs::is_empty(gameDir_ + "data/music"));
  EXPECT_FALSE(fs::is_empty(gameDir_ + "data/images/default"));
  // Nothing a player of the build tree left behind.
  EXPECT_FALSE(fs::exists(gameDir_ + "log.txt"));
  for (const auto& e : fs::recursive_directory_iterator(gameDir_ + "data")) {
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    EXPECT_NE(e.path().parent_path().filename(), "user") << e.path();
  }

  const std::string share = prefix_.path() + "share/";
  const std::string desktop = ReadFile(share + "applications/vortiq-arena.desktop");
  EXPECT_NE(desktop.find("Exec=vortiq-arena"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("Icon=vortiq-arena"), std::string::npos) << desktop;
  EXPECT_NE(ReadFile(share + "metainfo/example.corvane.VortiqArena.metainfo.xml")
                .find("<launchable type=\"desktop-id\">vortiq-arena.desktop</launchable>"),
            std::string::npos);
  EXPECT_NE(ReadFile(share + "icons/hicolor/scalable/apps/vortiq-arena.svg").find("<svg"),
            std::string::npos);
  for (const char* size : {"16", "32", "48", "64", "128", "256"}) {
    const std::string png =
        ReadFile(share + "icons/hicolor/" + size + "x" + size + "/apps/vortiq-arena.png");
    EXPECT_EQ(png.substr(1, 3), "PNG") << size;
  }
  EXPECT_GT(fs::file_size(share + "man/man6/vortiq-arena.6.gz"), 0u);
}

TEST_F(Install, StartsFromAnotherDirectoryWithThePlayersFilesInTheirXdgFolders) {
  // Even where the install can be written (root on a system install), an update would
  // overwrite files kept there and a purge would leave them behind.
  ExpectPlayerFilesInXdgFolders();
}

TEST_F(Install, ReadOnlyInstallKeepsPlayerFilesInTheirXdgFolders) {
  // Root writes through permission bits, so for root the install is made immutable.
  const std::string lock = geteuid() == 0 ? "chattr -R +i '" + gameDir_ + "'"
                                          : "chmod -R a-w '" + gameDir_ + "'";
  const std::string unlock = geteuid() == 0 ? "chattr -R -i '" + gameDir_ + "'"
                                            : "chmod -R u+w '" + gameDir_ + "'";
  if (std::system((lock + " 2>/dev/null").c_str()) != 0) {
    std::system(unlock.c_str());
    GTEST_SKIP() << "cannot make the install read-only here";
  }
  struct Unlock {
    std::string cmd;
    ~Unlock() { std::system(cmd.c_str()); }
  } unlockAtEnd{unlock};
  ExpectPlayerFilesInXdgFolders();
}
}  // namespace
