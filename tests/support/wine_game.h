// The Windows build of the game run through wine, for whole-program tests on an X server: where
// that build is (VORTIQ_WINDOWS_GAME), a copy of it in a test's folder, and the wine prefix the
// tests share.
#pragma once

#include <string>
#include <vector>

#include "game_process.h"

// The folder holding vortiq-arena.exe and data/, from VORTIQ_WINDOWS_GAME, with a trailing
// '/'; empty when the variable is unset.
std::string WindowsGameDir();
// What a test without the Windows build says when it skips.
constexpr const char* kNoWindowsGame =
    "VORTIQ_WINDOWS_GAME is unset: point it at a folder holding vortiq-arena.exe and data/ "
    "(e.g. build-windows/game) to run the Windows program under wine";

// Copies that build (the exe and data/) into dir as CopyGameTo does the Linux one: the text
// files as committed and data/user/ empty.
void CopyWindowsGameTo(const std::string& dir);

// The path the game sees for a path of this machine, through wine's drive Z: "Z:\tmp\x" for
// /tmp/x/ (no separator at the end); gamePath gives the game's own spelling, "Z:/tmp/x/".
std::string WindowsPath(const std::string& unixPath, bool gamePath = false);

// The wine prefix of this build's tests, <build>/wine/prefix/: made once by `wineboot -i` and
// kept for later runs, since it is large and slow to make. All copies of the game in one
// prefix share one wine server, where a copy sees every other as the running copy: so a
// session holds the prefix alone, across processes too (tests of another binary or ctest -j
// wait their turn). A session that finds the prefix left by one that died ends whatever still
// runs there, and each session starts without the player folders of an installed game. A
// wine server kept for a minute after its last program makes the starts of later sessions fast.
class WineSession {
 public:
  WineSession();
  ~WineSession();
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  bool ok() const { return failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const std::string& prefix() const { return prefix_; }  // ends with '/'

  // Starts dir + "vortiq-arena.exe" through wine in this prefix, quiet, with SDL's windows
  // video driver and a UTF-8 locale for wine's reading of this machine's file names.
  TGameCommand Command(const std::string& dir) const;
  // What wine printed for the last program started by Command: why it could not start one.
  std::string LastOutput() const;
  // %APPDATA%\Vortiq Arena\ (settings, scores) and %LOCALAPPDATA%\Vortiq Arena\ (log) in this
  // prefix, as paths of this machine.
  std::string RoamingGameDir() const;
  std::string LocalGameDir() const;
  // Runs a program of wine's in this prefix, e.g. {"taskkill", "/F", "/IM", "x.exe"}; its
  // exit status, -1 when it did not end within timeoutSeconds.
  int RunWine(const std::vector<std::string>& args, double timeoutSeconds = 60) const;

 private:
  bool Prepare();

  int lockFd_ = -1;
  std::string base_, prefix_, failure_;
};
