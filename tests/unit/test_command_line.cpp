// The command line as the program reads and answers it, without starting anything.
#include <gtest/gtest.h>

#include <sstream>

#include "command_line.h"

TEST(CommandLine, EachCaseGetsItsAnswer) {
  const std::string usage = UsageText();
  const struct {
    std::vector<std::string> args;
    int status;  // -1: the game runs
    std::string pictureDir, out, err;
  } cases[] = {
      {{}, -1, "", "", ""},
      {{"/home/p/Pictures"}, -1, "/home/p/Pictures", "", ""},
      {{"pics", "more"}, -1, "pics", "", ""},  // the first folder counts
      {{"--", "-odd name"}, -1, "-odd name", "", ""},
      {{"--help"}, 0, "", usage, ""},
      {{"-h"}, 0, "", usage, ""},
      {{"pics", "--help"}, 0, "pics", usage, ""},
      {{"--version", "--help"}, 0, "", usage, ""},
      {{"--version"}, 0, "", VersionText(), ""},
      {{"--versions"}, 2, "", "", "vortiq-arena: unknown option --versions\n\n" + usage},
      {{"-x", "--help"}, 2, "", "", "vortiq-arena: unknown option -x\n\n" + usage},
      {{"pics", "-"}, 2, "pics", "", "vortiq-arena: unknown option -\n\n" + usage},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    const TCommandLine cl = ParseCommandLine(c.args);
    std::ostringstream out, err;
    EXPECT_EQ(AnswerCommandLine(cl, out, err), c.status) << line;
    EXPECT_EQ(cl.pictureDir, c.pictureDir) << line;
    EXPECT_EQ(out.str(), c.out) << line;
    EXPECT_EQ(err.str(), c.err) << line;
  }
}

TEST(CommandLine, UsageTellsFoldersFilesAndKeys) {
  const std::string usage = UsageText();
  for (const char* part :
       {"PICTURE-FOLDER", "--help", "--version", "data/default.cfg", "data/user/top10.dat",
        "log.txt", "$XDG_CONFIG_HOME/vortiq-arena/default.cfg", "$XDG_DATA_HOME/vortiq-arena/top10.dat",
        "$XDG_STATE_HOME/vortiq-arena/log.txt", "left mouse button", "right mouse button",
        "Escape, P", "F11, Alt+Enter", "Up, Down, Tab", "Return, Space", "Left, Right", "Y, N"})
    EXPECT_NE(usage.find(part), std::string::npos) << part << " missing from\n" << usage;
  EXPECT_EQ(SecondCopyText(true), "Vortiq Arena is already running: brought it to the front.\n");
  EXPECT_EQ(VersionText().rfind("Vortiq Arena ", 0), 0u) << VersionText();
}
