// How long one frame of the playing field takes on the CPU: the particle system carrying
// 5,000 live particles (the aim is under 100 microseconds per update), the same with
// particles being born and dying every frame, a busy field (8 balls, a growing line,
// 30 walls), and what saving that field's game costs the frame. No window, GL or sound:
// update code never touches them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <memory>

#include "game_ball.h"
#include "game_field.h"
#include "game_resume.h"
#include "game_particles.h"
#include "play_screen.h"
#include "game_options.h"
#include "game_splitline.h"
#include "game_state.h"
#include "genGLRender.h"
#include "genUtils.h"
#include "seeded_round.h"

namespace {
constexpr uint32_t kFrame = 166;  // 60 frames per second
const TVector4 kTint{1.2f, 0.8f, 0.5f, 1};

// Sparks, dust and embers in equal parts.
void Fill(TParticleSystem& ps, int count) {
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 70) - 25, y = static_cast<float>(i % 88) - 44;
    switch (i % 3) {
      case 0: ps.EmitSplash(1, kTint, x, y); break;
      case 1: ps.EmitDet(4, x, y); break;
      default: ps.EmitFire(kTint, x, y); break;
    }
  }
}

void BM_UpdateLiveParticles(benchmark::State& state) {
  RandSeed = 1;
  AspectFactor = 0.75;
  TGEN2DScene scene;
  TParticleSystem ps(scene);
  const int count = static_cast<int>(state.range(0));
  Fill(ps, count);
  // Lives far beyond the run, so every update walks the full count.
  for (size_t i = 0; i < ps.Count(); ++i) {
    auto& p = static_cast<TParticle&>(ps.At(i));
    p.Life = p.InitLife = 1e9f;
  }
  for (auto _ : state) ps.Update(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateLiveParticles)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Steady churn: a hundred born per frame, as many dying, around 5,000 alive.
void BM_ParticleChurn(benchmark::State& state) {
  RandSeed = 2;
  AspectFactor = 0.75;
  TGEN2DScene scene;
  TParticleSystem ps(scene);
  for (int warm = 0; warm < 200; ++warm) {
    Fill(ps, 100);
    ps.Update(kFrame);
  }
  for (auto _ : state) {
    Fill(ps, 100);
    ps.Update(kFrame);
  }
  state.counters["alive"] = static_cast<double>(ps.Count());
}
BENCHMARK(BM_ParticleChurn)->Unit(benchmark::kMicrosecond);

// Eight balls in the left part of a field whose right part holds the walls and a growing
// line the balls cannot reach, so the frame stays the same for the whole run.
struct TBusyField {
  TBusyField() : ps(scene) {
    AspectFactor = 0.75;
    ShowPopups = true;
    ResetGameState();
    Difficulty = 3;
    RoundNo = 1;
    GameRunning = true;
    ParticleSys = &ps;
    SeedField(field, 3);
    field.SetBorders();
    const auto wall = [&](float x1, float y1, float x2, float y2) {
      field.Lines.insert(field.Lines.begin(), std::make_unique<TLINE>(x1, y1, x2, y2));
    };
    wall(20, 44, 20, -44);
    for (int i = 0; i < 25; ++i) {
      const float y = 40 - 3.2f * static_cast<float>(i);
      wall(20, y, i % 2 ? 35.0f : 27.5f, y);
    }
    for (int i = 0; i < 8; ++i) {
      auto b = std::make_unique<TBALL>();
      b->Owner = &field;
      b->X = -10;
      const float a = static_cast<float>(i) * 0.785f;
      b->Dir = Vector3(std::cos(a), std::sin(a), 0);
      field.Balls.push_back(std::move(b));
    }
    LineSpeed = 0;  // the line keeps its length: a growing line for every frame of the run
    StartLine(field, false, 36, 0);
    field.GrowingLines[0]->ExtUp = field.GrowingLines[0]->ExtDown = 1.0f;
  }
  ~TBusyField() { ParticleSys = nullptr; }

  TGEN2DScene scene;
  TParticleSystem ps;
  TField field;
};

void BM_BusyFieldFrame(benchmark::State& state) {
  TBusyField busy;
  for (auto _ : state) {
    TimeLeft = 1000000;
    busy.field.Update(kFrame);
    busy.ps.Update(kFrame);
  }
  state.counters["walls"] = static_cast<double>(busy.field.Lines.size());
  state.counters["balls"] = static_cast<double>(busy.field.Balls.size());
}
BENCHMARK(BM_BusyFieldFrame)->Unit(benchmark::kMicrosecond);

// What a finished wall costs the frame it finishes in: the game in progress captured and
// turned into the file's text (the writer thread then saves it).
void BM_CheckpointOnTheMainThread(benchmark::State& state) {
  TBusyField busy;
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = SavedGameText(CaptureGame(busy.field));
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CheckpointOnTheMainThread)->Unit(benchmark::kMicrosecond);

// The save itself, flushed to disk, which the writer thread takes off the frame: often longer
// than a frame on a busy disk.
void BM_SaveFlushedToDisk(benchmark::State& state) {
  TBusyField busy;
  const std::string text = SavedGameText(CaptureGame(busy.field));
  const std::string path = std::filesystem::temp_directory_path() / "vortiq-bench-resume.dat";
  for (auto _ : state) benchmark::DoNotOptimize(WriteFileAtomic(path, text));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveFlushedToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace
