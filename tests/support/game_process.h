// The real program as a child process, for whole-program tests: started from a copy of the
// built game with a chosen environment, watched through its log.txt, ended with a signal.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// How a copy of the game in a folder is started: the command before the game's own arguments
// (empty: the Linux build, dir + "vortiq-arena"), the environment that command needs, over
// the caller's entries (which are meant for the Linux build: its video driver, say), and a
// file that takes its stdout and stderr (empty: this process's own; RunGameToEnd always
// captures them). The Windows build goes through wine (wine_game.h), whose helper programs
// outlive the game and would hold this process's output open.
struct TGameCommand {
  std::vector<std::string> argv;
  std::map<std::string, std::string> env;
  std::string output;
};

class GameProcess {
 public:
  // Starts dir + "vortiq-arena" (or `command`) with args; env entries are added to (or
  // replace) this process's environment. XDG_RUNTIME_DIR defaults to dir so tests never share
  // a lock.
  GameProcess(const std::string& dir, const std::map<std::string, std::string>& env = {},
              const std::vector<std::string>& args = {}, const TGameCommand& command = {});
  ~GameProcess();  // kills the child if it still runs
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Waits until log.txt contains text; false after timeoutSeconds or when the child ended.
  bool WaitForLog(const std::string& text, double timeoutSeconds = 20);
  void Signal(int sig);
  // Waits for the child to end; returns its exit status, or -1 on time-out (child killed).
  int Wait(double timeoutSeconds = 20);
  bool running();
  std::string Log() const;

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool reaped_ = false;
};

// The program run to its end with args, as GameProcess starts it, its output captured.
struct TProgramRun {
  int status = -1;  // exit status; -1 when it had to be killed after the time-out
  std::string out, err;
};
TProgramRun RunGameToEnd(const std::string& dir, const std::map<std::string, std::string>& env,
                         const std::vector<std::string>& args, double timeoutSeconds = 20,
                         const TGameCommand& command = {});

// Starts an Xvfb server on a free display number for the lifetime of the object; with a
// window manager, openbox runs on it too (resize, iconify and close requests need one).
// serverArgs go to Xvfb (e.g. "-extension", "GLX").
class XvfbServer {
 public:
  explicit XvfbServer(const std::string& geometry = "1280x1024x24", bool windowManager = false,
                      const std::vector<std::string>& serverArgs = {});
  ~XvfbServer();
  void Stop();  // ends the window manager and the server now, as a crashed server would
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  bool ok() const { return ok_; }
  const std::string& display() const { return display_; }  // ":N"

 private:
  bool StartWindowManager();

  pid_t pid_ = -1;
  pid_t wm_ = -1;
  std::string display_;
  bool ok_ = false;
};

// Checks a log of a first start that ended through the normal shut-down: the loop began,
// "Terminate GENApplication..." came once, then the settings were saved, and the only error
// line is the first start's missing top-10 file.
void ExpectNormalFirstRunLog(const std::string& log);
// Checks that a merged configuration still begins with the file as it was before the run.
void ExpectConfigKept(const std::string& before, const std::string& after);
// Checks that a merged configuration holds the four options at their defaults, appended
// after "//" lines as a first start writes them.
void ExpectDefaultOptionsAppended(const std::string& cfg);

// Starts argv[0] (a path) with argv; env entries are added to (or replace) this process's
// environment; outPath, errPath: files that take the child's stdout and stderr (empty: this
// process's own; the same path: one file for both). The child's pid, or -1.
pid_t SpawnProcess(const std::vector<std::string>& argv,
                   const std::map<std::string, std::string>& env, const std::string& outPath = {},
                   const std::string& errPath = {});

// CPU time a process has used so far (user + system, all its threads), in seconds.
double ProcessCpuSeconds(pid_t pid);

// A parameterised case's name for gtest from its description: the letters and digits.
std::string TestNameOf(const char* description);

// Runs a shell command with DISPLAY set; returns its standard output.
std::string RunWithDisplay(const std::string& display, const std::string& command);
void SleepSeconds(double s);
