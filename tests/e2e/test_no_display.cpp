// Started where there is no display, the real program says so in one line, logs it, ends with
// status 1 and leaves its folder as it found it: no settings saved, no top-10 table made, and
// no window placement for a screen that does not exist. SDL would otherwise run it unseen on
// its offscreen driver, which counts only when SDL_VIDEODRIVER asks for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "game_process.h"
#include "test_env.h"
#include "test_files.h"

namespace {
namespace fs = std::filesystem;

// The variables that tell SDL where to show the game, taken out of this process's own
// environment (which the game inherits) while the object lives.
class NoDisplayVariables {
 public:
  NoDisplayVariables() {
    for (const char* name : kNames) {
      if (const char* v = std::getenv(name)) saved_[name] = v;
      unsetenv(name);
    }
  }
  ~NoDisplayVariables() {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  NoDisplayVariables(const NoDisplayVariables&) = delete;
  NoDisplayVariables& operator=(const NoDisplayVariables&) = delete;

 private:
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::map<std::string, std::string> saved_;
};

// Every file under dir by its path there, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file())
      files[fs::relative(e.path(), dir).string()] = ReadFile(e.path().string());
  return files;
}

// The paths of files made, removed or rewritten between the two lists (the bytes would be far
// too many to print).
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : before) {
    const auto it = after.find(path);
    if (it == after.end() || it->second != bytes) paths.push_back(path);
  }
  for (const auto& [path, bytes] : after)
    if (!before.count(path)) paths.push_back(path);
  return paths;
}

// An X display number no server listens on here.
std::string UnusedXDisplay() {
  for (int n = 9000; n < 9100; ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
  return ":9999";
}

constexpr const char* kNeedsDisplay =
    "Vortiq Arena needs a graphical display (DISPLAY or WAYLAND_DISPLAY is not set)";

struct TNoDisplayCase {
  const char* description;
  TEnvMap env;       // added to an environment without DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER
  std::string line;  // the one line on stderr and in the log
  bool tableThere;   // a top-10 table from an earlier run
};

void PrintTo(const TNoDisplayCase& c, std::ostream* os) { *os << c.description; }

class NoDisplay : public ::testing::TestWithParam<TNoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineEndsWithOneAndSavesNothing) {
  const TNoDisplayCase& c = GetParam();
  NoDisplayVariables unset;
  TempDir dir, runtime;
  CopyGameTo(dir.path());
  if (c.tableThere) WriteFile(dir.path() + "data/user/top10.dat", "kept as it is\r\n");
  const auto before = FilesUnder(dir.path());

  TEnvMap env = c.env;
  env["SDL_AUDIODRIVER"] = "dummy";
  env["XDG_RUNTIME_DIR"] = runtime.path();  // the single-copy lock, away from the game's files
  const TProgramRun run = RunGameToEnd(dir.path(), env, {});

  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, c.line + "\n");
  EXPECT_EQ(run.out, "");
  auto after = FilesUnder(dir.path());
  ASSERT_EQ(after.count("log.txt"), 1u);
  const std::string log = after["log.txt"];
  EXPECT_NE(log.find(c.line + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;  // no start-up step beyond the video
  after.erase("log.txt");
  EXPECT_EQ(Changed(before, after), std::vector<std::string>{});
  EXPECT_EQ(FileExists(dir.path() + "data/user/top10.dat"), c.tableThere);
}

INSTANTIATE_TEST_SUITE_P(
    Program, NoDisplay,
    ::testing::Values(
        TNoDisplayCase{"nothing set, first start", {}, kNeedsDisplay, false},
        TNoDisplayCase{"nothing set, table there", {}, kNeedsDisplay, true},
        // The player named X, which has no display to open.
        TNoDisplayCase{"x11 asked for", {{"SDL_VIDEODRIVER", "x11"}}, kNeedsDisplay, false},
        TNoDisplayCase{"X display without a server",
                       {{"DISPLAY", UnusedXDisplay()}},
                       "Vortiq Arena cannot open the display " + UnusedXDisplay(),
                       true},
        TNoDisplayCase{"Wayland display without a compositor",
                       {{"WAYLAND_DISPLAY", "vortiq-no-compositor"}},
                       "Vortiq Arena cannot open the display vortiq-no-compositor",
                       false}),
    [](const ::testing::TestParamInfo<TNoDisplayCase>& info) {
      return TestNameOf(info.param.description);
    });
}  // namespace
