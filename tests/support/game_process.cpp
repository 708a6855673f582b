/*
 * Starts programs as child processes, watches them by polling, and checks the log and
 * configuration text they leave. GameProcess, RunGameToEnd and XvfbServer start their children
 * through SpawnProcess, which reports a failed start as a pid of -1, while RunWithDisplay goes
 * through a shell pipe. Whoever holds a pid has to collect it once with waitpid and must not
 * signal it afterwards, since the system may hand the number to another process. The waits sleep
 * briefly between non-blocking checks and give up at a steady-clock deadline or after a fixed
 * number of tries.
 */
#include "game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "test_files.h"

extern char** environ;

// "page 2, left" becomes "page2left". Descriptions that differ only in spaces or punctuation
// collapse to one name, and gtest wants the names within a suite to be unique.
std::string TestNameOf(const char* description) {
  std::string n;
  for (const char* c = description; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
  return n;
}

void SleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Returns 0 when the process has no readable stat entry, so a vanished process looks like one that
// used no time.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name stands in parentheses and may itself hold spaces or parentheses, so the last
  // one is the only reliable start for counting fields.
  const size_t paren = line.rfind(')');
  if (paren == std::string::npos) return 0;
  // Fields after the command's closing parenthesis start at the third; utime is the 14th.
  std::istringstream fields(line.substr(paren + 2));
  std::string f;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stoull(f);
    if (i == 15) stime = std::stoull(f);
  }
  // The kernel counts in clock ticks: 250 ticks at 100 per second give 2.5 seconds.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// argv must not be empty, and argv[0] is used as a path without a PATH search. The caller owns the
// returned pid and has to reap it.
pid_t SpawnProcess(const std::vector<std::string>& argv,
                   const std::map<std::string, std::string>& env, const std::string& outPath,
                   const std::string& errPath) {
  // Merging through a map leaves one entry per name. Appending the overrides to a copy of environ
  // could leave two, and which one the child reads would be up to it.
  std::map<std::string, std::string> all;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    // Splits at the first equals sign, so "A=b=c" keeps "b=c" as its value.
    size_t eq = kv.find('=');
    if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) all[k] = v;
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : all) envStrings.push_back(k + "=" + v);
  // These hold bare pointers into envStrings and argCopy, so neither vector may change or go away
  // before the spawn. argv is copied because posix_spawn wants pointers to non-const characters.
  std::vector<char*> envp, args;
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (std::string& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC;
  if (!outPath.empty()) posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), flags, 0600);
  // Opening one path twice would give each stream its own offset, and they would overwrite each
  // other. Duplicating descriptor 1 shares the offset; actions run in the order added, so the open
  // above comes first.
  if (!errPath.empty() && errPath == outPath)
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  else if (!errPath.empty())
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), flags, 0600);
  pid_t pid = -1;
  // posix_spawn returns its error number directly instead of setting errno, hence the test of rc.
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

namespace {
// The environment and the argument list of a start of the copy in dir.
std::map<std::string, std::string> GameEnv(const std::string& dir,
                                           const std::map<std::string, std::string>& env,
                                           const TGameCommand& command) {
  // Later writes win: the command's entries override the caller's, which override this default.
  std::map<std::string, std::string> e = {{"XDG_RUNTIME_DIR", dir}};
  for (const auto& [k, v] : env) e[k] = v;
  for (const auto& [k, v] : command.env) e[k] = v;
  return e;
}
// dir is joined to the file name without a separator, so it has to end in a slash.
std::vector<std::string> GameArgv(const std::string& dir, const std::vector<std::string>& args,
                                  const TGameCommand& command) {
  std::vector<std::string> argv =
      command.argv.empty() ? std::vector<std::string>{dir + "vortiq-arena"} : command.argv;
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}
}  // namespace

// A failed start does not throw: pid_ stays -1, running() then answers false and Signal() does
// nothing.
GameProcess::GameProcess(const std::string& dir, const std::map<std::string, std::string>& env,
                         const std::vector<std::string>& args, const TGameCommand& command)
    : dir_(dir) {
  pid_ = SpawnProcess(GameArgv(dir, args, command), GameEnv(dir, env, command), command.output,
                      command.output);
}

TProgramRun RunGameToEnd(const std::string& dir, const std::map<std::string, std::string>& env,
                         const std::vector<std::string>& args, double timeoutSeconds,
                         const TGameCommand& command) {
  // The output goes to files because this function reads nothing until the child is gone; a pipe
  // could fill up and block the child.
  TempDir out;
  TProgramRun run;
  const pid_t pid = SpawnProcess(GameArgv(dir, args, command), GameEnv(dir, env, command),
                                 out.path() + "stdout", out.path() + "stderr");
  if (pid <= 0) return run;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int st = 0;
  bool ended = false;
  // The child is polled before the clock is read, so even a zero time-out notices one that has
  // already ended.
  while (!(ended = waitpid(pid, &st, WNOHANG) == pid) && std::chrono::steady_clock::now() < end)
    SleepSeconds(0.02);
  // After a time-out the status stays -1, but whatever the child wrote before the kill is still
  // returned.
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
  } else {
    // Follows the shell's convention for signals: a child ended by SIGSEGV (11) gives 139.
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
  run.out = ReadFile(out.path() + "stdout");
  run.err = ReadFile(out.path() + "stderr");
  return run;
}

GameProcess::~GameProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
}

std::string GameProcess::Log() const { return ReadFile(dir_ + "log.txt"); }

// Asking also reaps: the first call after the end stores the exit status for Wait() and sets
// reaped_, which keeps later calls from waiting on or signalling a pid that is no longer ours.
bool GameProcess::running() {
  if (pid_ <= 0 || reaped_) return false;
  if (waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

bool GameProcess::WaitForLog(const std::string& text, double timeoutSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Log().find(text) != std::string::npos) return true;
    // The child may write the text and exit between the read above and this check, so the finished
    // log is read once more.
    if (!running()) return Log().find(text) != std::string::npos;
    SleepSeconds(0.05);
  }
  return false;
}

void GameProcess::Signal(int sig) {
  if (pid_ > 0 && !reaped_) kill(pid_, sig);
}

// running() does the reaping and fills status_, so a child that ended earlier, even during
// WaitForLog(), still reports its real status here.
int GameProcess::Wait(double timeoutSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (running()) {
    if (std::chrono::steady_clock::now() >= end) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      reaped_ = true;
      return -1;
    }
    SleepSeconds(0.02);
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

XvfbServer::XvfbServer(const std::string& geometry, bool windowManager,
                       const std::vector<std::string>& serverArgs) {
  // The pid spreads parallel tests over different starting numbers. Pid 1234 starts at 124, then
  // tries 131, 138 and so on up to 397.
  for (int n = 90 + (getpid() % 200); n < 400 && !ok_; n += 7) {
    if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
        std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      continue;
    display_ = ":" + std::to_string(n);
    std::vector<std::string> argv = {"/usr/bin/Xvfb", display_, "-screen", "0", geometry,
                                     "-nolisten", "tcp"};
    argv.insert(argv.end(), serverArgs.begin(), serverArgs.end());
    pid_ = SpawnProcess(argv, {});
    if (pid_ <= 0) return;
    // The sleeps alone allow ten seconds for each display number; the xprop calls come on top.
    for (int i = 0; i < 200; ++i) {
      // Tests start servers in parallel: the socket may belong to another test's server that
      // won this number, so only a lock file holding our own pid makes the server ours.
      // The lock comes before the socket, and a socket may be left from a server that has
      // just ended: the server is up once it answers a client.
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
          std::atoi(ReadFile("/tmp/.X" + std::to_string(n) + "-lock").c_str()) == pid_ &&
          RunWithDisplay(display_, "xprop -root >/dev/null 2>&1 && echo up") == "up\n") {
        ok_ = true;
        break;
      }
      int st = 0;
      // A server that exits, for instance because another one took the number first, is reaped
      // here, and the outer loop moves on to the next number.
      if (waitpid(pid_, &st, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      SleepSeconds(0.05);
    }
    if (!ok_ && pid_ > 0) {  // a server that never came up is not left behind
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  // Without its window manager the object counts as not ok, although the server keeps running
  // until Stop().
  if (ok_ && windowManager) ok_ = StartWindowManager();
}

bool XvfbServer::StartWindowManager() {
  // On a loaded machine the manager now and then fails to connect although the server
  // answers; it is started again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    wm_ = SpawnProcess({"/usr/bin/openbox", "--sm-disable"}, {{"DISPLAY", display_}});
    if (wm_ <= 0) return false;
    // A window mapped before the manager owns the screen would never get its frame.
    for (int i = 0; i < 400 && wm_ > 0; ++i) {
      if (RunWithDisplay(display_, "xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
          std::string::npos)
        return true;
      int st = 0;
      if (waitpid(wm_, &st, WNOHANG) == wm_)
        wm_ = -1;
      else
        SleepSeconds(0.05);
    }
    if (wm_ > 0) return false;  // running, but never took the screen
    SleepSeconds(0.2);
  }
  return false;
}

XvfbServer::~XvfbServer() { Stop(); }

// The manager goes first because it is a client of the server. Resetting the pids makes a second
// call harmless, which the destructor relies on after an explicit Stop().
void XvfbServer::Stop() {
  if (wm_ > 0) {
    kill(wm_, SIGTERM);
    waitpid(wm_, nullptr, 0);
    wm_ = -1;
  }
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = -1;
  }
}

// The DISPLAY assignment covers just the first command of a list, and the redirection just the
// last. The exit status is dropped, so callers judge by the output, as with "&& echo up".
std::string RunWithDisplay(const std::string& display, const std::string& command) {
  std::string full = "DISPLAY=" + display + " " + command + " 2>/dev/null";
  FILE* p = popen(full.c_str(), "r");
  if (!p) return {};
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

void ExpectNormalFirstRunLog(const std::string& log) {
  const size_t loop = log.find("Begin program loop...\r\n");
  const size_t terminate = log.find("Terminate GENApplication...\r\n");
  const size_t save = log.find("Begin save settings strings... : ");
  // These must be fatal: npos is the largest size_t, so a missing save line would pass the order
  // check below. ASSERT leaves this function only; the calling test goes on.
  ASSERT_NE(loop, std::string::npos) << log;
  ASSERT_NE(terminate, std::string::npos) << log;
  ASSERT_NE(save, std::string::npos) << log;
  EXPECT_LT(loop, terminate);
  EXPECT_LT(terminate, save);
  EXPECT_EQ(log.find("Terminate GENApplication...", terminate + 1), std::string::npos)
      << "one close, one line\n" << log;
  EXPECT_NE(log.find("Delete GENTimer. done.\r\nDestroy render device...\r\n"), std::string::npos);
  const size_t banner = log.find("ERROR: code = 15 comment: top10 file not found");
  EXPECT_NE(banner, std::string::npos) << log;
  // Ten characters on lies past the banner's own "ERROR", so a hit here is a further one.
  EXPECT_EQ(log.find("ERROR", banner + 10), std::string::npos) << log;
}

void ExpectConfigKept(const std::string& before, const std::string& after) {
  // The last line of the file as shipped gains no line end of its own; compare up to it.
  ASSERT_FALSE(before.empty());
  // If the new text is shorter than the old, substr returns what there is and the comparison
  // fails.
  EXPECT_EQ(after.substr(0, before.size() - 1), before.substr(0, before.size() - 1));
}

// One unbroken search string also checks the order of the options, their CRLF line ends and that
// nothing stands between them.
void ExpectDefaultOptionsAppended(const std::string& cfg) {
  EXPECT_NE(cfg.find("//\r\nGenSoundsVolume 100\r\n//\r\nGenMusicVolume 100\r\n"
                     "//\r\ngenSEP 1\r\n//\r\ngenAutochange 1\r\n"),
            std::string::npos)
      << cfg;
}
