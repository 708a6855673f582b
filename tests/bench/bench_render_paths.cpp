// What a frame costs on each render path: the main menu and a busy field in play (perf_scenes.h),
// drawn by the in-process game on an Xvfb server of its own (software GL, frames shown as a
// player's window shows them), each against a bare frame (a clear and a swap, nothing drawn)
// in the same run, on the same window and context.
//
// Per frame: the wall time from the frame's start until the GL has finished it and the CPU of
// the whole process (software GL's threads included), for the game's frame on each path (its
// input, update, draw and swap) and for the bare one; the ratios to the bare frame are what
// compare across machines. Run: build/bin/bench_render_paths.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "game_driver.h"
#include "game_process.h"
#include "genRenderPath.h"
#include "perf_scenes.h"
#include "plat_system.h"
#include "plat_window.h"

namespace {
constexpr uint32_t kFrame = 166;

struct TClock {
  double wall, cpu;
};
TClock Now() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return {wall, static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9};
}

void BareFrame() {
  PlatBeginFrame();
  glClear(GL_COLOR_BUFFER_BIT);
  glFlush();
  PlatSwapBuffers();
}

struct TCost {
  double wall = 0, cpu = 0;
  int frames = 0;
};
// `n` frames of `frame`, each to the GL's end.
template <class F>
void Measure(TCost& cost, int n, F frame) {
  for (int i = 0; i < n; ++i) {
    const TClock t0 = Now();
    frame();
    glFinish();
    const TClock t1 = Now();
    cost.wall += t1.wall - t0.wall;
    cost.cpu += t1.cpu - t0.cpu;
    ++cost.frames;
  }
}

// The paths and the bare frame take turns in blocks, so that a machine busy for a while
// weighs on each alike.
constexpr int kBlocks = 10, kBlockFrames = 30;
constexpr TRenderPath kPaths[] = {TRenderPath::Fixed, TRenderPath::Shaders};
const char* const kPathNames[] = {"fixed", "shaders"};

void BM_PathFrames(benchmark::State& state, TScene scene) {
  SetUpScene(scene);
  GameDriver& game = PerfGame();
  const auto gameFrame = [&] {
    HoldScene(scene);
    game.Frames(1, kFrame);
  };
  TCost paths[2], bare;
  for (auto _ : state) {
    for (int b = 0; b < kBlocks; ++b) {
      for (int p = 0; p < 2; ++p) {
        if (!SetRenderPath(kPaths[p])) {
          state.SkipWithError("a render path cannot draw in this context");
          return;
        }
        for (int i = 0; i < 12; ++i) gameFrame();  // the static layer settles on the path
        Measure(paths[p], kBlockFrames, gameFrame);
      }
      Measure(bare, kBlockFrames, BareFrame);
    }
    state.SetIterationTime(paths[0].wall + paths[1].wall + bare.wall);
  }
  SetRenderPath(TRenderPath::Fixed);
  const auto ms = [](double seconds, const TCost& c) { return seconds / c.frames * 1e3; };
  state.counters["bare_ms"] = ms(bare.wall, bare);
  state.counters["bare_cpu_ms"] = ms(bare.cpu, bare);
  for (int p = 0; p < 2; ++p) {
    const std::string name = kPathNames[p];
    state.counters[name + "_ms"] = ms(paths[p].wall, paths[p]);
    state.counters[name + "_cpu_ms"] = ms(paths[p].cpu, paths[p]);
    state.counters[name + "_ratio"] = ms(paths[p].wall, paths[p]) / ms(bare.wall, bare);
    state.counters[name + "_cpu_ratio"] = ms(paths[p].cpu, paths[p]) / ms(bare.cpu, bare);
  }
}
BENCHMARK_CAPTURE(BM_PathFrames, menu, TScene::Menu)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PathFrames, busy_field, TScene::BusyField)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  XvfbServer x("1280x1024x24");
  if (!x.ok()) {
    std::fprintf(stderr, "bench_render_paths: no Xvfb server came up\n");
    return 1;
  }
  // The game's window on that server, through SDL's X driver.
  PlatSetEnv("DISPLAY", x.display().c_str());
  PlatSetEnv("SDL_VIDEODRIVER", "x11");
  PlatSetEnv("SDL_AUDIODRIVER", "dummy");
  benchmark::RunSpecifiedBenchmarks();
  ReleasePerfGame();
  benchmark::Shutdown();
  return 0;
}
