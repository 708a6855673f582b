// The Windows build of the tests runs inside wine itself and has no use for any of this.
#ifndef _WIN32
#include "wine_game.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

// Runs argv to its end; its exit status, or -1 after timeoutSeconds (then it is killed).
int RunToEnd(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& output, double timeoutSeconds) {
  const pid_t pid = SpawnProcess(argv, env, output, output);
  if (pid <= 0) return -1;
  const auto end = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int st = 0;
  while (waitpid(pid, &st, WNOHANG) != pid) {
    if (Clock::now() >= end) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      return -1;
    }
    SleepSeconds(0.05);
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

std::string UserName() {
  if (const passwd* pw = getpwuid(getuid())) return pw->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}
}  // namespace

std::string WindowsGameDir() {
  const char* dir = std::getenv("VORTIQ_WINDOWS_GAME");
  if (!dir || !*dir) return {};
  std::string d = dir;
  if (d.back() != '/') d += '/';
  return d;
}

void CopyWindowsGameTo(const std::string& dir) {
  CopyGameFrom(WindowsGameDir(), "vortiq-arena.exe", dir);
}

std::string WindowsPath(const std::string& unixPath, bool gamePath) {
  std::string p = "Z:" + unixPath;
  if (gamePath) {
    if (p.back() != '/') p += '/';
    return p;
  }
  while (p.size() > 3 && p.back() == '/') p.pop_back();
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

namespace {
// Quiet, no menu entries written into this machine's home, and no offer to fetch wine's .NET
// or HTML engines from the net: the game needs neither.
std::map<std::string, std::string> WineEnv(const std::string& prefix) {
  return {{"WINEPREFIX", prefix},
          {"WINEDEBUG", "-all"},
          {"WINEDLLOVERRIDES", "winemenubuilder.exe=d;mscoree=d;mshtml=d"},
          {"LC_ALL", "C.UTF-8"}};
}
}  // namespace

WineSession::WineSession() {
  base_ = fs::weakly_canonical(fs::path(VORTIQ_GAME_DIR) / ".." / "wine").string() + "/";
  prefix_ = base_ + "prefix/";
  std::error_code ec;
  fs::create_directories(base_, ec);
  lockFd_ = open((base_ + "prefix.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    failure_ = "cannot open " + base_ + "prefix.lock";
    return;
  }
  // Another session may play a long game; a generous wait, then a clear failure.
  const auto end = Clock::now() + std::chrono::minutes(30);
  while (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    if (Clock::now() >= end) {
      failure_ = "the wine prefix " + prefix_ + " stayed in use by another session";
      return;
    }
    SleepSeconds(0.5);
  }
  const std::string inUse = base_ + "in-use";
  const std::string output = base_ + "wine-output.txt";
  if (FileExists(inUse)) {
    // The last session died with the prefix: a copy of the game it left would answer every
    // start as the running copy.
    RunToEnd({"/usr/bin/wineserver", "-k"}, WineEnv(prefix_), output, 60);
    RunToEnd({"/usr/bin/wineserver", "-w"}, WineEnv(prefix_), output, 60);
  }
  if (!Prepare()) return;
  fs::remove_all(RoamingGameDir(), ec);
  fs::remove_all(LocalGameDir(), ec);
  WriteFile(inUse, std::to_string(getpid()) + "\n");
  // A server already running says so and stays as it is.
  RunToEnd({"/usr/bin/wineserver", "-p60"}, WineEnv(prefix_), output, 60);
}

bool WineSession::Prepare() {
  const std::string ready = base_ + "prefix.ready";
  if (FileExists(ready) && FileExists(prefix_ + "system.reg")) return true;
  std::error_code ec;
  fs::remove_all(prefix_, ec);
  // wineboot's windows want a screen.
  XvfbServer x;
  if (!x.ok()) {
    failure_ = "no X server for wineboot";
    return false;
  }
  auto env = WineEnv(prefix_);
  env["DISPLAY"] = x.display();
  const std::string log = base_ + "wineboot.txt";
  const int status = RunToEnd({"/usr/bin/wineboot", "-i"}, env, log, 900);
  // The prefix is complete once its server has written it out and ended.
  RunToEnd({"/usr/bin/wineserver", "-w"}, env, base_ + "wineserver-w.txt", 300);
  if (status != 0 || !FileExists(prefix_ + "system.reg")) {
    failure_ = "wineboot -i made no prefix in " + prefix_ + " (status " +
               std::to_string(status) + "):\n" + ReadFile(log);
    return false;
  }
  WriteFile(ready, "");
  return true;
}

WineSession::~WineSession() {
  if (lockFd_ < 0) return;
  if (ok()) std::remove((base_ + "in-use").c_str());
  close(lockFd_);  // releases the lock
}

TGameCommand WineSession::Command(const std::string& dir) const {
  auto env = WineEnv(prefix_);
  env["SDL_VIDEODRIVER"] = "windows";  // SDL's only one there, whatever a Linux test asks for
  return {{"/usr/bin/wine", dir + "vortiq-arena.exe"}, env, base_ + "wine-output.txt"};
}

std::string WineSession::LastOutput() const { return ReadFile(base_ + "wine-output.txt"); }

std::string WineSession::RoamingGameDir() const {
  return prefix_ + "drive_c/users/" + UserName() + "/AppData/Roaming/Vortiq Arena/";
}

std::string WineSession::LocalGameDir() const {
  return prefix_ + "drive_c/users/" + UserName() + "/AppData/Local/Vortiq Arena/";
}

int WineSession::RunWine(const std::vector<std::string>& args, double timeoutSeconds) const {
  std::vector<std::string> argv = {"/usr/bin/wine"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunToEnd(argv, WineEnv(prefix_), base_ + "wine-run.txt", timeoutSeconds);
}
#endif  // _WIN32
