// The perf program: benchmarks of the whole game (start-up, frames of the heaviest scenes,
// idle cost, particle scaling). The in-process game they share is shut down before exit.
#include <benchmark/benchmark.h>

#include "perf_scenes.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  ReleasePerfGame();
  benchmark::Shutdown();
  return 0;
}
