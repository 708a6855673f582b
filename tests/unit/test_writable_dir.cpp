// A read-only program directory (a system install) keeps the player's files in their data
// directory; a writable one keeps everything beside the program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "genSettings.h"
#include "genUtils.h"
#include "plat_system.h"
#include "test_files.h"

namespace {
// Makes dir read-only even for root where the file system allows it; false if it cannot.
bool MakeReadOnly(const std::string& dir) {
  chmod(dir.c_str(), 0555);
  if (!PlatDirWritable(dir)) return true;
  if (std::system(("chattr +i '" + dir + "' 2>/dev/null").c_str()) != 0) return false;
  return !PlatDirWritable(dir);
}
void MakeWritable(const std::string& dir) {
  std::system(("chattr -i '" + dir + "' 2>/dev/null").c_str());
  chmod(dir.c_str(), 0755);
}
}  // namespace

TEST(WritableDir, WritableProgramDirKeepsEverythingBesideIt) {
  TempDir prog;
  UtilsStartup(prog.path());
  EXPECT_EQ(WritableDir, prog.path());
  UtilsShutdown();
  EXPECT_TRUE(FileExists(prog.path() + "log.txt"));
}

TEST(WritableDir, ReadOnlyInstallUsesThePlayersDataDir) {
  TempDir prog, home;
  WriteFile(prog.path() + "data/default.cfg", "genWindowWidth 800\r\n");
  if (!MakeReadOnly(prog.path())) GTEST_SKIP() << "cannot make a directory read-only here";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);

  UtilsStartup(prog.path());
  SettingsStartup();
  const std::string mine = home.path() + "vortiq-arena/";
  EXPECT_EQ(WritableDir, mine);
  EXPECT_EQ(GENSettings.genWindowWidth, 800);  // seeded from the shipped file
  SetSetting(IntSetting("GenMusicVolume", 40));
  SettingsShutdown();
  UtilsShutdown();
  EXPECT_TRUE(FileExists(mine + "log.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(mine + "data/user"));
  EXPECT_NE(ReadFile(mine + "data/default.cfg").find("GenMusicVolume 40"), std::string::npos);
  EXPECT_EQ(ReadFile(prog.path() + "data/default.cfg"), "genWindowWidth 800\r\n");

  // The player's copy is kept on the next start, not seeded again.
  UtilsStartup(prog.path());
  SettingsStartup();
  EXPECT_EQ(GetIntSetting("GenMusicVolume", 0), 40);
  ClearSettings();
  UtilsShutdown();
  unsetenv("XDG_DATA_HOME");
  MakeWritable(prog.path());
}
