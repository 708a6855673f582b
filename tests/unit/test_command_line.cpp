// The command line as the program reads and answers it, without starting anything.
#include <gtest/gtest.h>

#include <sstream>

#include "command_line.h"
#include "test_files.h"

// Each row goes through ParseCommandLine and then AnswerCommandLine, and both results are compared
// whole. The expected usage and version come from the program's own functions, so this test pins
// which text is given and on which stream, not its wording. The rows also fix precedence: --help
// beats an earlier --version, an unknown option beats a later --help, and a folder already read is
// kept even when the answer is the usage.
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
    // Parsing only fills the record. The answer goes to the streams passed in, so string streams
    // can show that help leaves err empty and a bad option leaves out empty.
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
  // The player's folders as the system names them.
#ifdef _WIN32
  const char* const kPlayerFiles[] = {"%APPDATA%\\Vortiq Arena\\default.cfg",
                                      "%APPDATA%\\Vortiq Arena\\top10.dat",
                                      "%LOCALAPPDATA%\\Vortiq Arena\\log.txt"};
#else
  // The variables are looked for by name, unexpanded, so the result does not depend on the
  // environment the test runs in.
  const char* const kPlayerFiles[] = {"$XDG_CONFIG_HOME/vortiq-arena/default.cfg",
                                      "$XDG_DATA_HOME/vortiq-arena/top10.dat",
                                      "$XDG_STATE_HOME/vortiq-arena/log.txt"};
#endif
  for (const char* part : kPlayerFiles)
    EXPECT_NE(usage.find(part), std::string::npos) << part << " missing from\n" << usage;
  // These are exact substrings of the unflattened usage, so the spaces around "  Mouse   " and its
  // like pin the column layout too. Order is not checked.
  for (const char* part :
       {"PICTURE-FOLDER", "--help", "--version", "data/default.cfg", "data/user/top10.dat",
        "log.txt", "left mouse button", "right mouse button",
        "Escape, P", "F11, Alt+Enter", "Up, Down, Tab", "Return, Space", "Left, Right", "Y, N",
        "Controls in play:", "  Mouse   ", "  Keys    ", "  Pad     ", "  Touch   ",
        "Ctrl +", "Z: a vertical line", "A: a vertical line", "stick or d-pad", "swipe up or down",
        "two fingers: pause", "Return, Space, A", "Escape, B", "a tap chooses an item",
        "Up and Down change the letter at the caret"})
    EXPECT_NE(usage.find(part), std::string::npos) << part << " missing from\n" << usage;
  EXPECT_EQ(SecondCopyText(true), "Vortiq Arena is already running: brought it to the front.\n");
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(VersionText().rfind("Vortiq Arena ", 0), 0u) << VersionText();
}

// Each device's controls read the same in the usage, the manual page and the README, whatever
// the line breaks and the manual page's markup.
TEST(CommandLine, TheControlsReadTheSameInTheUsageTheManualAndTheReadme) {
  const auto flat = [](const std::string& text) {
    std::string out;
    for (const char c : text) {
      // A run of these three characters becomes one space and a leading run vanishes: "Keys \n\tZ"
      // turns into "Keys Z".
      const bool space = c == ' ' || c == '\n' || c == '\t';
      if (!space)
        out += c;
      else if (!out.empty() && out.back() != ' ')
        out += ' ';
    }
    return out;
  };
  const std::string source = std::string(VORTIQ_SOURCE_DIR) + "/";
  const std::string usage = flat(UsageText());
  const std::string manual = flat(ReadFile(source + "packaging/vortiq-arena.6"));
  const std::string readme = flat(ReadFile(source + "README.md"));
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(readme.empty());
  std::string devices;
  for (const TControlLine& c : PlayControls()) {
    devices += std::string(c.device) + " ";
    // The words are not flattened themselves, so a double space or line break in PlayControls()
    // would match none of the three texts.
    const std::string words = c.words;
    EXPECT_NE(usage.find(std::string(c.device) + " " + words), std::string::npos) << words;
    EXPECT_NE(manual.find(".B " + std::string(c.device) + " " + words), std::string::npos)
        << words;
    EXPECT_NE(readme.find("- " + std::string(c.device) + ": " + words), std::string::npos)
        << words;
  }
  // Pins the names and their order, and fails on an empty list, which the loop alone would pass.
  EXPECT_EQ(devices, "Mouse Keys Pad Touch ");
}
