// What a frame costs in the heaviest scenes, and how the cost grows with the particles.
//
// The measured time of each benchmark is the main thread's CPU time for one frame's key,
// mouse and update passes and its draw submission. Software GL does part of its work on the
// calling thread (vertices, triangle set-up, binning into tiles) and rasterises on its own
// threads; so the counters also give the calling thread's CPU time of a minimal program that
// draws exactly the same quads (gl_capture.h), the wall time of drawing the frame to the end
// (submission and glFinish) for the game and for that minimal program, their ratio, and the
// frame's size in polygons (GL hands back triangles for quads drawn from arrays), screens of
// pixels filled and particles.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <functional>

#include "game_driver.h"
#include "game_particles.h"
#include "gen2DScene.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genUtils.h"
#include "gl_capture.h"
#include "perf_scenes.h"
#include "plat_window.h"

namespace {
constexpr uint32_t kFrame = 166;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The frame's input and update passes, as the main loop runs them.
void InputAndUpdate() {
  SceneKeyHook();
  SceneMouseHook();
  InputFrameDone();
  SceneUpdateHook(kFrame);
}

void BM_SceneFrame(benchmark::State& state, TScene scene) {
  SetUpScene(scene);
  int w = 0, h = 0;
  PlatGetClientSize(w, h);
  double updateCpu = 0, drawCpu = 0, minimalCpu = 0;
  double gameWall = 0, minimalWall = 0, polygons = 0, area = 0, particles = 0;
  for (auto _ : state) {
    HoldScene(scene);
    const double cpu0 = ThreadCpuSeconds();
    InputAndUpdate();
    const double cpuUpdate = ThreadCpuSeconds() - cpu0;

    // The same quads twice: as the game draws them, then as the minimal program does. The
    // first draw after a capture pays for leaving feedback mode, so an unmeasured one comes
    // first.
    state.PauseTiming();
    const TCapturedFrame frame = CaptureFrame();
    DrawCaptured(frame, w, h);
    glFinish();
    state.ResumeTiming();
    const double wall0 = WallSeconds(), cpu1 = ThreadCpuSeconds();
    SceneDrawHook();
    const double cpuDraw = ThreadCpuSeconds() - cpu1;
    glFinish();
    const double wall1 = WallSeconds(), cpu2 = ThreadCpuSeconds();
    DrawCaptured(frame, w, h);
    minimalCpu += ThreadCpuSeconds() - cpu2;
    glFinish();
    const double wall2 = WallSeconds();
    PlatSwapBuffers();

    state.SetIterationTime(cpuUpdate + cpuDraw);
    updateCpu += cpuUpdate;
    drawCpu += cpuDraw;
    gameWall += wall1 - wall0;
    minimalWall += wall2 - wall1;
    polygons += static_cast<double>(frame.polygons);
    area += frame.area;
    particles += static_cast<double>(SceneParticles());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["update_us"] = updateCpu / n * 1e6;
  state.counters["draw_submit_us"] = drawCpu / n * 1e6;
  state.counters["minimal_submit_us"] = minimalCpu / n * 1e6;
  state.counters["game_frame_ms"] = gameWall / n * 1e3;
  state.counters["minimal_frame_ms"] = minimalWall / n * 1e3;
  state.counters["ratio"] = gameWall / minimalWall;
  state.counters["polygons"] = polygons / n;
  state.counters["screens_filled"] = area / n / (static_cast<double>(w) * h);
  state.counters["particles"] = particles / n;
}
BENCHMARK_CAPTURE(BM_SceneFrame, menu, TScene::Menu)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_SceneFrame, whole_picture, TScene::WholePicture)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_SceneFrame, busy_field, TScene::BusyField)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// CPU of the whole process, software GL's threads included, per second of wall time (100% =
// one core busy) while frames run paced to a 60 Hz display for three seconds: the main menu
// as the game runs it, then a minimal program drawing the quads of one captured menu frame;
// with the frames per second each reached.
struct TPacedCost {
  double cpuPercent, framesPerSecond;
};
TPacedCost PacedCost(const std::function<void()>& frame) {
  const auto processCpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  PlatSetFramePacing(true);
  const double cpu0 = processCpu(), wall0 = WallSeconds();
  int frames = 0;
  while (WallSeconds() - wall0 < 3) {
    frame();
    PlatSwapBuffers();
    ++frames;
  }
  const double wall = WallSeconds() - wall0;
  const TPacedCost cost{100 * (processCpu() - cpu0) / wall, frames / wall};
  PlatSetFramePacing(false);
  return cost;
}

void BM_IdleMenuAgainstMinimal(benchmark::State& state) {
  SetUpScene(TScene::Menu);
  int w = 0, h = 0;
  PlatGetClientSize(w, h);
  TPacedCost game{}, minimal{};
  for (auto _ : state) {
    game = PacedCost([] {
      InputAndUpdate();
      SceneDrawHook();
    });

    const TCapturedFrame frame = CaptureFrame();
    minimal = PacedCost([&] {
      DrawCaptured(frame, w, h);
      glFlush();  // as the game's draw pass ends: the offscreen driver's swap does not flush
    });
    state.SetIterationTime(6);
  }
  state.counters["game_cpu_percent"] = game.cpuPercent;
  state.counters["game_fps"] = game.framesPerSecond;
  state.counters["minimal_cpu_percent"] = minimal.cpuPercent;
  state.counters["minimal_fps"] = minimal.framesPerSecond;
  state.counters["ratio"] = game.cpuPercent / minimal.cpuPercent;
}
BENCHMARK(BM_IdleMenuAgainstMinimal)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Live particles in equal thirds of sparks, dust and embers, spread over the screen, living
// for ever; measured: the particle system's update and its draw submission on the main thread.
void Fill(TParticleSystem& ps, int count) {
  const TVector4 tint{1.2f, 0.8f, 0.5f, 1};
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 97) - 48, y = static_cast<float>(i % 89) - 44;
    switch (i % 3) {
      case 0: ps.EmitSplash(1, tint, x, y); break;
      case 1: ps.EmitDet(4, x, y); break;
      default: ps.EmitFire(tint, x, y); break;
    }
  }
  for (size_t i = 0; i < ps.Count(); ++i) {
    auto& p = static_cast<TParticle&>(ps.At(i));
    p.Life = p.InitLife = 1e9f;
    p.Speed = p.SpeedChange = 0;  // they stay where they are, so every frame fills the same
  }
}

void BM_Particles(benchmark::State& state) {
  PerfGame();
  TGEN2DScene* const previous = ActiveScene;
  TGEN2DScene scene;
  TParticleSystem ps(scene);
  SetActiveScene(&scene);
  RandSeed = 3;
  const int count = static_cast<int>(state.range(0));
  Fill(ps, count);
  double updateCpu = 0, drawCpu = 0, frameWall = 0;
  for (auto _ : state) {
    const double c0 = ThreadCpuSeconds();
    ps.Update(kFrame);
    const double c1 = ThreadCpuSeconds();
    const double w0 = WallSeconds();
    SceneDrawHook();
    const double c2 = ThreadCpuSeconds();
    glFinish();
    const double w1 = WallSeconds();
    PlatSwapBuffers();
    state.SetIterationTime(c2 - c0);
    updateCpu += c1 - c0;
    drawCpu += c2 - c1;
    frameWall += w1 - w0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["update_us"] = updateCpu / n * 1e6;
  state.counters["draw_submit_us"] = drawCpu / n * 1e6;
  state.counters["frame_wall_ms"] = frameWall / n * 1e3;
  state.SetComplexityN(count);
  SetActiveScene(previous);
  ps.Clear();
}
BENCHMARK(BM_Particles)
    ->RangeMultiplier(2)->Range(1000, 16000)->Arg(20000)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100)
    ->Complexity(benchmark::oN);
}  // namespace
