// Where a POSIX desktop keeps the program and the player's files.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plat_system.h"

namespace fs = std::filesystem;

std::string PlatExecutablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  // The error_code overload makes an unreadable link an empty string, not an exception.
  return ec ? std::string() : p.string();
}

std::string PlatUserDir(PlatUserDirKind kind) {
  // Both tables are indexed by the enum's value, so their order must stay that of PlatUserDirKind.
  static constexpr const char* kVariable[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
  static constexpr const char* kUnderHome[] = {"/.config/", "/.local/share/", "/.local/state/"};
  const int k = static_cast<int>(kind);
  auto withoutSlashes = [](std::string d) {
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
  };
  const char* x = std::getenv(kVariable[k]);
  // "/data//" gives "/data/". The folder need not exist yet, unlike HOME below, which must be a
  // directory.
  if (x && *x == '/') return withoutSlashes(x) + "/";
  const char* home = std::getenv("HOME");
  struct stat st{};
  if (!home || *home != '/' || stat(home, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  std::string h = withoutSlashes(home);
  // A home of "/" is emptied so that settings get "/.config/" and not "//.config/".
  if (h == "/") h.clear();
  return h + kUnderHome[k];
}

const char* PlatUserFolderName() { return "vortiq-arena"; }

// The folder name is spelled out here, so a change in PlatUserFolderName must be repeated in this
// text.
const char* PlatPlayerFilesHelp() {
  return "  settings  $XDG_CONFIG_HOME/vortiq-arena/default.cfg (else ~/.config/...)\n"
         "  scores    $XDG_DATA_HOME/vortiq-arena/top10.dat (else ~/.local/share/...)\n"
         "  game      $XDG_DATA_HOME/vortiq-arena/resume.dat\n"
         "  log       $XDG_STATE_HOME/vortiq-arena/log.txt (else ~/.local/state/...)\n";
}

