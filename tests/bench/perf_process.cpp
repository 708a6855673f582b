// The real program as a process: how long it takes from its start to the main menu, and what
// it costs while it idles there, paced to a 60 Hz display (offscreen GL, no sound device). Also
// the Windows build's start-up under wine against the Linux build's, both on one Xvfb server.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_process.h"
#include "test_env.h"
#include "test_files.h"
#include "wine_game.h"

namespace {
using Clock = std::chrono::steady_clock;

// The main menu becomes active in the loading step that builds the last screen (the credits):
// that scene's creation is the eighth "Creating game scene" line of the log (the loading
// screen's is the first).
constexpr int kScenesAtMainMenu = 8;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Waits, polling the log every half millisecond, until the main menu is active.
bool WaitForMainMenu(GameProcess& game, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (Count(game.Log(), "Creating game scene") >= kScenesAtMainMenu) return true;
    usleep(500);
  }
  return false;
}

// A /proc/<pid>/status field in kB (VmHWM: peak resident memory).
double StatusKb(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
  return 0;
}

// Resident memory of the software GL driver's own code and data: the mappings of the files
// it is made of (libLLVM, the DRI driver, libgallium), in kB.
double GlDriverKb(pid_t pid) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  double kb = 0;
  bool driver = false;
  for (std::string line; std::getline(smaps, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') < line.find(' '))
      driver = line.find("libLLVM") != std::string::npos ||
               line.find("/dri/") != std::string::npos ||
               line.find("libgallium") != std::string::npos;
    else if (driver && line.rfind("Rss:", 0) == 0)
      kb += std::stod(line.substr(4));
  }
  return kb;
}

void BM_StartupToMainMenu(benchmark::State& state) {
  TempDir dir;
  CopyGameTo(dir.path());
  for (auto _ : state) {
    std::filesystem::remove(dir.path() + "log.txt");
    const auto start = Clock::now();
    GameProcess game(dir.path(), OffscreenEnv());
    if (!WaitForMainMenu(game, 30)) {
      state.SkipWithError("the main menu did not come");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    game.Signal(SIGTERM);
    game.Wait();
  }
}
BENCHMARK(BM_StartupToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Start-up to the main menu of the Windows build under wine (VORTIQ_WINDOWS_GAME) and of the
// Linux build, turn about on one Xvfb server, after one start of each that is not counted:
// the wine server is warm, as for a player's second start. The time is wine's; the counters
// give both means and their ratio.
void BM_StartupWineAgainstLinux(benchmark::State& state) {
  if (WindowsGameDir().empty()) {
    state.SkipWithError(kNoWindowsGame);
    return;
  }
  WineSession wine;
  XvfbServer x;
  if (!wine.ok() || !x.ok()) {
    state.SkipWithError(wine.ok() ? "no X server" : wine.failure().c_str());
    return;
  }
  TempDir linuxDir, windowsDir;
  CopyGameTo(linuxDir.path());
  CopyWindowsGameTo(windowsDir.path());
  const TGameCommand linuxBuild, windowsBuild = wine.Command(windowsDir.path());
  auto startup = [&](const std::string& dir, const TGameCommand& command) {
    std::filesystem::remove(dir + "log.txt");
    const auto start = Clock::now();
    GameProcess game(dir, XDisplayEnv(x.display()), {}, command);
    if (!WaitForMainMenu(game, 120)) return -1.0;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    game.Signal(SIGTERM);
    game.Wait(60);
    return seconds;
  };
  if (startup(linuxDir.path(), linuxBuild) < 0 || startup(windowsDir.path(), windowsBuild) < 0) {
    state.SkipWithError("the main menu did not come");
    return;
  }
  double linuxSum = 0, wineSum = 0;
  int n = 0;
  for (auto _ : state) {
    const double l = startup(linuxDir.path(), linuxBuild);
    const double w = startup(windowsDir.path(), windowsBuild);
    if (l < 0 || w < 0) {
      state.SkipWithError("the main menu did not come");
      break;
    }
    linuxSum += l;
    wineSum += w;
    ++n;
    state.SetIterationTime(w);
  }
  if (n == 0) return;
  state.counters["linux_ms"] = 1000 * linuxSum / n;
  state.counters["wine_ms"] = 1000 * wineSum / n;
  state.counters["wine_to_linux"] = wineSum / linuxSum;
}
BENCHMARK(BM_StartupWineAgainstLinux)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// CPU used per second of wall time while the main menu runs (100% = one core busy), the peak
// resident memory of the whole run, and how much of the memory is the GL driver's.
void BM_IdleAtMainMenu(benchmark::State& state) {
  TempDir dir;
  CopyGameTo(dir.path());
  GameProcess game(dir.path(), OffscreenEnv());
  if (!WaitForMainMenu(game, 30)) {
    state.SkipWithError("the main menu did not come");
    return;
  }
  sleep(1);  // the menu's particles reach their steady count
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds(game.pid());
    const auto wall0 = Clock::now();
    sleep(5);
    cpu += ProcessCpuSeconds(game.pid()) - cpu0;
    const double w = std::chrono::duration<double>(Clock::now() - wall0).count();
    wall += w;
    state.SetIterationTime(w);
  }
  state.counters["cpu_percent"] = 100 * cpu / wall;
  state.counters["peak_rss_mb"] = StatusKb(game.pid(), "VmHWM") / 1024;
  state.counters["gl_driver_rss_mb"] = GlDriverKb(game.pid()) / 1024;
  game.Signal(SIGTERM);
  game.Wait();
}
BENCHMARK(BM_IdleAtMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace
