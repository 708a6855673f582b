/*
 * Checks how the lines of data/default.cfg become settings and game options, and what is written
 * back. The fixture puts a config into a temporary directory and starts the utilities and then the
 * settings; LoadGameOptions fills global variables from the stored records, StoreGameOptions
 * returns them, and the settings shutdown in Save writes the file. Tests then compare globals,
 * file bytes or log text. Those globals outlive a test, so each test loads its own values first.
 */
#include <gtest/gtest.h>

#include "game_options.h"
#include "genSettings.h"
#include "genSounds.h"
#include "genUtils.h"
#include "genWindow.h"
#include "test_files.h"

namespace {
// A program directory with the given default.cfg and a log, loaded as at start-up.
class SettingsFile : public ::testing::Test {
 protected:
  void Load(const std::string& cfg) {
    WriteFile(CfgPath(), cfg);
    // SettingsStartup takes no path, so the program directory must be set here first, with the
    // config already on disk.
    UtilsStartup(dir.path());
    SettingsStartup();
  }
  void Save() {
    // Settings go first because saving can still log an error, as it does when the config file is
    // missing.
    SettingsShutdown();
    UtilsShutdown();
  }
  std::string CfgPath() const { return dir.path() + "data/default.cfg"; }
  std::string LogText() const { return ReadFile(dir.path() + "log.txt"); }
  void TearDown() override {
    ClearSettings();
    // After a test that called Save this is a second shutdown, so UtilsShutdown must tolerate
    // being repeated.
    UtilsShutdown();
  }
  TempDir dir;
};
}  // namespace

TEST_F(SettingsFile, LaterLineWinsAndKindsAreRead) {
  Load("genWindowWidth 800\r\ngenwindowwidth 1024\r\n"
       "genTitle \"Vortiq   Arena  X\"\r\n"
       "cg2DRight 100.0\r\n"
       "genFullScreen 256\r\n"
       "cgZDepth +16 trailing words\r\n"
       "x //note\r\n");
  // The two keys differ only in case, yet they name one setting.
  EXPECT_EQ(GENSettings.genWindowWidth, 1024);
  EXPECT_EQ(GENSettings.genTitle, "Vortiq Arena X");
  EXPECT_EQ(GetIntSetting("cg2DRight", 100), 0);  // a float record gives 0, not the default
  EXPECT_FALSE(GENSettings.genFullScreen);        // 256: low 8 bits zero
  EXPECT_EQ(GENSettings.cgZDepth, 16);
  EXPECT_EQ(GetIntSetting("x", 5), 0);  // "//" is an unknown type, stored as 0
  EXPECT_NE(LogText().find("ERROR: code = 1 comment: Unknown setting type x "),
            std::string::npos);
}

TEST_F(SettingsFile, BadValuesTable) {
  struct Case {
    const char* line;
    bool fullScreen;
    const char* banner;
  } cases[] = {
      {"genFullScreen 1", true, nullptr},
      {"genFullScreen yes", false, "Unknown setting type genFullScreen"},
      {"genTitle \"never closed", false, "error define setting genTitle"},
  };
  for (const Case& c : cases) {
    // Each startup begins a fresh log, so a banner found below belongs to this case.
    Load(std::string(c.line) + "\r\n");
    EXPECT_EQ(GENSettings.genFullScreen, c.fullScreen) << c.line;
    EXPECT_EQ(GENSettings.genTitle, "Vortiq Arena") << c.line;
    if (c.banner) {
      EXPECT_NE(LogText().find(c.banner), std::string::npos) << c.line;
    }
    ClearSettings();
  }
}

TEST_F(SettingsFile, NarrowingKeepsLowBits) {
  Load("genWindowWidth 70000\n");
  // Only 16 bits are kept: 70000 - 65536 = 4464.
  EXPECT_EQ(GENSettings.genWindowWidth, 4464);
}

TEST_F(SettingsFile, MergeSaveKeepsCommentsAndAppendsNewKeys) {
  Load("// head comment\r\n"
       "GENSoundsVolume   50   // remark\r\n"
       "\r\n"
       "unknown line here\r\n"
       "genSEP 1\r\n"
       "genSEP 0\r\n"
       "ratio 2.5\r\n");
  LoadGameOptions();
  EXPECT_EQ(GENSoundsVolume, 50);
  EXPECT_FALSE(ShowPopups);
  GENSoundsVolume = 70;
  StoreGameOptions();
  Save();
  // A stored key keeps its spelling and place but loses extra spaces and its trailing remark. Both
  // genSEP lines get the one final value, 0, and keys not yet in the file follow at the end, each
  // after a "//" line.
  EXPECT_EQ(ReadFile(CfgPath()),
            "// head comment\r\n"
            "GENSoundsVolume 70\r\n"
            "\r\n"
            "unknown 0\r\n"  // not a number nor quoted: stored as integer 0
            "genSEP 0\r\n"
            "genSEP 0\r\n"
            "ratio 2.5\r\n"
            "//\r\nGenMusicVolume 100\r\n"
            "//\r\ngenAutochange 1\r\n");
  EXPECT_FALSE(FileExists(CfgPath() + ".tmp"));
}

TEST_F(SettingsFile, LinesWithoutAValueComeBackAsWritten) {
  // One word with no value, alone or among stored keys, with or without spaces around it.
  const std::string cfg =
      "genTitle\r\n"
      "lonelyword\r\n"
      "  \tgenSEP  \r\n"
      "genSEP 0\r\n"
      "GENSoundsVolume\r\n";
  Load(cfg);
  EXPECT_EQ(GENSettings.genTitle, "Vortiq Arena");
  LoadGameOptions();
  EXPECT_FALSE(ShowPopups);
  StoreGameOptions();
  Save();
  // A bare word makes no record, so the volume is still the default 100 and its key is appended as
  // new, although the word already stands in the file.
  EXPECT_EQ(ReadFile(CfgPath()), cfg +
                                     "//\r\nGenSoundsVolume 100\r\n"
                                     "//\r\nGenMusicVolume 100\r\n"
                                     "//\r\ngenAutochange 1\r\n");
}

TEST_F(SettingsFile, MissingFileRunsOnDefaultsAndWritesNothing) {
  // Load would create the config file, so the startup calls are made directly.
  UtilsStartup(dir.path());
  SettingsStartup();
  LoadGameOptions();
  EXPECT_EQ(GENSettings.genWindowWidth, 640);
  EXPECT_EQ(GENSettings.genTitle, "Vortiq Arena");
  EXPECT_TRUE(GENSettings.cgCenterXY);
  EXPECT_EQ(GENSoundsVolume, 100);
  EXPECT_TRUE(AutoContinue);
  EXPECT_EQ(PicDir, dir.path() + "data/images/default/");
  StoreGameOptions();
  Save();
  EXPECT_FALSE(FileExists(CfgPath()));
  // One banner when reading, one when saving.
  const std::string log = LogText();
  const std::string banner = "ERROR: code = 1 comment: can't open" + CfgPath() + " config file";
  const size_t first = log.find(banner);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find(banner, first + 1), std::string::npos);
}

TEST_F(SettingsFile, GameOptionEdgeCases) {
  Load("GENSoundsVolume 300\r\ngenSEP 5\r\ngenAutochange \"x\"\r\ngenPicDir \"pics\\mine\"\r\n");
  LoadGameOptions();
  EXPECT_EQ(GENSoundsVolume, 44);  // 300 mod 256
  EXPECT_TRUE(ShowPopups);
  EXPECT_FALSE(AutoContinue);  // a quoted text is an integer 0
  // Backslashes become slashes and a closing slash is added.
  EXPECT_EQ(PicDir, "pics/mine/");
  // A non-empty PictureDirArg takes precedence over genPicDir.
  PictureDirArg = "/my/pictures";
  LoadGameOptions();
  EXPECT_EQ(PicDir, "/my/pictures/");
  PictureDirArg.clear();
  StoreGameOptions();
  Save();
  const std::string cfg = ReadFile(CfgPath());
  // The option is held as a flag, so the 5 that was read returns as 1.
  EXPECT_NE(cfg.find("genSEP 1\r\n"), std::string::npos);
}

TEST(SettingsText, FloatsKeepOnePoint) {
  EXPECT_EQ(FloatSettingText(2.5f), "2.5");
  EXPECT_EQ(FloatSettingText(100.0f), "100.0");
  EXPECT_EQ(FloatSettingText(-0.25f), "-0.25");
  // However so small a value is written, its text must still be recognised as a float.
  EXPECT_TRUE(IsFloatText(FloatSettingText(1e-7f)));
}
