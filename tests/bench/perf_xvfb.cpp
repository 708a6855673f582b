// The whole game as a process under Xvfb with a window manager, against the bare program
// (helpers/bare_frames.cpp: the same window, GL context and pacing, each frame only a clear
// and a swap), in one run: CPU of the whole process in cores (user + system, all threads),
// frames per second and frames that took longer than 20 ms, counted by a frame clock
// preloaded into both. The game is measured idle at the main menu, in a NORMAL game in play,
// iconified and covered by another window; the bare program before and after, the figures
// of the two runs averaged. Also the idle main menu with the polling for pads on and off.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.h"
#include "game_screens.h"
#include "test_env.h"
#include "test_files.h"
#include "xvfb_game.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kWindow = 5;  // seconds measured in each state

struct TCounts {
  double cpu = 0;
  uint64_t frames = 0, slow = 0;
};
TCounts Read(pid_t pid, const std::string& statsPath) {
  TCounts c;
  c.cpu = ProcessCpuSeconds(pid);
  std::ifstream f(statsPath, std::ios::binary);
  f.read(reinterpret_cast<char*>(&c.frames), sizeof c.frames);
  f.read(reinterpret_cast<char*>(&c.slow), sizeof c.slow);
  return c;
}

struct TCost {
  double cores = 0, fps = 0, slowPerSecond = 0;
};
TCost Measure(pid_t pid, const std::string& statsPath) {
  const TCounts a = Read(pid, statsPath);
  const auto t0 = Clock::now();
  SleepSeconds(kWindow);
  const TCounts b = Read(pid, statsPath);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  return {(b.cpu - a.cpu) / wall, static_cast<double>(b.frames - a.frames) / wall,
          static_cast<double>(b.slow - a.slow) / wall};
}

std::map<std::string, std::string> FrameClock(const std::string& statsPath) {
  return {{"LD_PRELOAD", VORTIQ_FRAME_CLOCK}, {"VORTIQ_FRAME_STATS", statsPath}};
}

// The bare program on the game's display, measured once it has run for a second.
TCost MeasureBare(const std::string& display, const std::string& dir) {
  const std::string stats = dir + "bare.stats";
  const pid_t pid =
      SpawnProcess({VORTIQ_BARE_FRAMES, "640", "480"}, XDisplayEnv(display, FrameClock(stats)));
  if (pid <= 0) return {};
  SleepSeconds(1.5);
  const TCost cost = Measure(pid, stats);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return cost;
}

void Report(benchmark::State& state, const std::string& name, const TCost& c) {
  state.counters[name + "_cores"] = c.cores;
  state.counters[name + "_fps"] = c.fps;
  state.counters[name + "_slow_per_s"] = c.slowPerSecond;
}

void BM_XvfbGameAgainstBare(benchmark::State& state) {
  TempDir dir;
  CopyGameTo(dir.path());
  XvfbSetup setup;
  setup.windowManager = true;
  const std::string stats = dir.path() + "game.stats";
  XvfbGame game(dir.path(), FrameClock(stats), setup);
  if (!game.Start()) {
    state.SkipWithError(game.StartFailure().c_str());
    return;
  }
  TShot shot;
  TCost bare1, bare2, menu, play, iconified, covered;
  for (auto _ : state) {
    bare1 = MeasureBare(game.display(), dir.path());
    if (!game.WaitForScreen(kMainMenu, shot)) {
      state.SkipWithError("no main menu");
      return;
    }
    SleepSeconds(1);  // the ember rings reach their steady count
    menu = Measure(game.process().pid(), stats);

    game.Click(kMenuX, kNewGameY);
    if (!game.WaitForScreen(kDifficulty, shot)) {
      state.SkipWithError("no difficulty screen");
      return;
    }
    game.Click(kMenuX, kNormalY);
    if (!game.WaitForScreen(kPlaying, shot, 60)) {
      state.SkipWithError("no play");
      return;
    }
    game.MoveTo(PixelX(10), PixelY(0));  // the cursor in the field, as a player's
    play = Measure(game.process().pid(), stats);

    game.Run("xdotool windowminimize --sync " + game.window());
    SleepSeconds(1);
    iconified = Measure(game.process().pid(), stats);
    game.Run("xdotool windowactivate --sync " + game.window());

    std::istringstream pid(game.Run("xclock -geometry 1280x1024+0+0 >/dev/null 2>&1 & echo $!"));
    std::string clockPid;
    pid >> clockPid;
    game.Run("xdotool search --sync --class xclock >/dev/null");
    SleepSeconds(1);
    covered = Measure(game.process().pid(), stats);
    game.Run("kill " + clockPid);

    bare2 = MeasureBare(game.display(), dir.path());
    state.SetIterationTime(6 * kWindow);
  }
  const TCost bare{(bare1.cores + bare2.cores) / 2, (bare1.fps + bare2.fps) / 2,
                   (bare1.slowPerSecond + bare2.slowPerSecond) / 2};
  Report(state, "bare", bare);
  Report(state, "menu", menu);
  Report(state, "play", play);
  state.counters["iconified_cores"] = iconified.cores;
  state.counters["covered_cores"] = covered.cores;
  state.counters["menu_ratio"] = bare.cores > 0 ? menu.cores / bare.cores : 0;
  state.counters["play_ratio"] = bare.cores > 0 ? play.cores / bare.cores : 0;
  game.process().Signal(SIGTERM);
  game.process().Wait();
}
BENCHMARK(BM_XvfbGameAgainstBare)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// ---- Pads at the idle main menu ----
// The game as it ships, polling for pads, against the same game with the polling off, and
// both against the bare program. The three run at once, each game on a server of its own,
// and are measured over the same windows, so a busy machine weighs on each alike.
//
// With no pad plugged in the polling is SDL's joystick update in every pump of the events
// (its device watch; the game's own device step walks an empty list). The engine has no
// switch of its own for it; SDL_AUTO_UPDATE_JOYSTICKS=0 leaves that update out of the pump.
// The bare program opens the game-controller subsystem as well (PlatVideoInit does) and
// polls as the game does by default.
const std::map<std::string, std::string> kPadPollingOff{{"SDL_AUTO_UPDATE_JOYSTICKS", "0"}};
constexpr int kPadWindows = 3;

struct TWatched {
  pid_t pid;
  std::string stats;
};
std::vector<TCost> MeasureTogether(const std::vector<TWatched>& all) {
  std::vector<TCounts> a;
  for (const TWatched& w : all) a.push_back(Read(w.pid, w.stats));
  const auto t0 = Clock::now();
  SleepSeconds(kWindow);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  std::vector<TCost> costs;
  for (size_t i = 0; i < all.size(); ++i) {
    const TCounts b = Read(all[i].pid, all[i].stats);
    costs.push_back({(b.cpu - a[i].cpu) / wall,
                     static_cast<double>(b.frames - a[i].frames) / wall,
                     static_cast<double>(b.slow - a[i].slow) / wall});
  }
  return costs;
}

void BM_XvfbIdleMenuPads(benchmark::State& state) {
  TempDir onDir, offDir;
  CopyGameTo(onDir.path());
  CopyGameTo(offDir.path());
  XvfbSetup setup;
  setup.windowManager = true;
  const std::string onStats = onDir.path() + "game.stats", offStats = offDir.path() + "game.stats";
  std::map<std::string, std::string> offEnv = FrameClock(offStats);
  offEnv.insert(kPadPollingOff.begin(), kPadPollingOff.end());
  XvfbGame on(onDir.path(), FrameClock(onStats), setup);
  XvfbGame off(offDir.path(), offEnv, setup);
  for (XvfbGame* game : {&on, &off})
    if (!game->Start()) {
      state.SkipWithError(game->StartFailure().c_str());
      return;
    }
  TShot shot;
  for (XvfbGame* game : {&on, &off})
    if (!game->WaitForScreen(kMainMenu, shot)) {
      state.SkipWithError("no main menu");
      return;
    }
  const std::string bareStats = onDir.path() + "bare.stats";
  const pid_t bare = SpawnProcess({VORTIQ_BARE_FRAMES, "640", "480"},
                                  XDisplayEnv(on.display(), FrameClock(bareStats)));
  if (bare <= 0) {
    state.SkipWithError("no bare program");
    return;
  }
  SleepSeconds(1.5);  // the bare program's window is up; the ember rings at their steady count
  TCost sum[3];
  for (auto _ : state) {
    for (int w = 0; w < kPadWindows; ++w) {
      const std::vector<TCost> c = MeasureTogether(
          {{bare, bareStats}, {on.process().pid(), onStats}, {off.process().pid(), offStats}});
      for (size_t i = 0; i < 3; ++i) {
        sum[i].cores += c[i].cores / kPadWindows;
        sum[i].fps += c[i].fps / kPadWindows;
        sum[i].slowPerSecond += c[i].slowPerSecond / kPadWindows;
      }
    }
    state.SetIterationTime(kPadWindows * kWindow);
  }
  kill(bare, SIGTERM);
  waitpid(bare, nullptr, 0);
  const TCost& bareCost = sum[0];
  Report(state, "bare", bareCost);
  Report(state, "pads_on", sum[1]);
  Report(state, "pads_off", sum[2]);
  state.counters["pads_on_ratio"] = bareCost.cores > 0 ? sum[1].cores / bareCost.cores : 0;
  state.counters["pads_off_ratio"] = bareCost.cores > 0 ? sum[2].cores / bareCost.cores : 0;
  state.counters["on_over_off"] = sum[2].cores > 0 ? sum[1].cores / sum[2].cores : 0;
  for (XvfbGame* game : {&on, &off}) {
    game->process().Signal(SIGTERM);
    game->process().Wait();
  }
}
BENCHMARK(BM_XvfbIdleMenuPads)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
}  // namespace
