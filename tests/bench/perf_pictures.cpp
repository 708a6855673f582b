// The player's own pictures: the time and the peak resident memory it takes to make a 12, 24
// or 48 megapixel JPEG ready for the field, against one of the game's own pictures, and the
// main thread's share of a round change (the picture prepared during the round is uploaded)
// with a 48 megapixel photo against the game's own pictures.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "game_picture_worker.h"
#include "game_pictures.h"
#include "game_state.h"
#include "perf_scenes.h"
#include "picture_files.h"
#include "test_files.h"

namespace {
using Clock = std::chrono::steady_clock;

double SelfStatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
  return 0;
}
// Starts the peak resident memory (VmHWM) afresh from the current resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double FileMb(const std::string& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  return static_cast<double>(f.tellg()) / (1 << 20);
}

// Photos written once per run: megapixels -> path. 0 is the game's own nebula.
const std::string& Photo(int megapixels) {
  static TempDir dir;
  static std::map<int, std::string> paths;
  std::string& path = paths[megapixels];
  if (path.empty()) {
    if (megapixels == 0) {
      path = std::string(VORTIQ_GAME_DIR) + "/data/images/default/nebula.jpg";
    } else {
      const uint32_t w = megapixels == 12 ? 4000 : megapixels == 24 ? 6000 : 8000;
      const uint32_t h = w * 3 / 4 - (megapixels == 24 ? 500 : 0);  // 24 MP: 6000 x 4000
      path = dir.path() + std::to_string(megapixels) + "mp.jpg";
      // A photo-like amount of detail, so the file is about as large as a camera's.
      const TBytes b = EncodeJpeg(w, h, 3, [w](uint32_t y, uint8_t* row) {
        for (uint32_t x = 0; x < w; ++x) {
          const uint32_t n = x * 2654435761u ^ y * 40503u;
          row[3 * x] = static_cast<uint8_t>(x / 16 + (n >> 28));
          row[3 * x + 1] = static_cast<uint8_t>(y / 12 + (n >> 24 & 15));
          row[3 * x + 2] = static_cast<uint8_t>((x + y) / 20);
        }
      }, 90);
      WriteFile(path, std::string(b.begin(), b.end()));
    }
  }
  return path;
}

// Decode, cut and scale one picture: wall time, and the peak resident memory it adds. The
// memory is measured in a child process that has prepared nothing before, so no heap that an
// earlier, larger picture grew hides what this one needs.
void BM_PreparePicture(benchmark::State& state) {
  const std::string& path = Photo(static_cast<int>(state.range(0)));
  double peakKb = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) state.SkipWithError("no pipe");
    const auto t0 = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      malloc_trim(0);  // free heap the parent kept would hide what the picture takes
      ResetPeak();
      const double before = SelfStatusKb("VmRSS");
      TImage img;
      const bool ok = PreparePicture(path, img) == TImageResult::Ok;
      const double added = ok ? SelfStatusKb("VmHWM") - before : -1;
      (void)!write(fds[1], &added, sizeof added);
      _exit(0);
    }
    double added = -1;
    (void)!read(fds[0], &added, sizeof added);
    waitpid(child, nullptr, 0);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    close(fds[0]);
    close(fds[1]);
    if (added < 0) state.SkipWithError("picture refused");
    peakKb = std::max(peakKb, added);
  }
  state.counters["peak_above_mb"] = peakKb / 1024;
  state.counters["file_mb"] = FileMb(path);
}
BENCHMARK(BM_PreparePicture)->ArgName("megapixels")->Arg(0)->Arg(12)->Arg(24)->Arg(48)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The won round's hand-over on the main thread: AdvancePicture takes the picture the worker
// prepared while the round was played and uploads it. Two pictures alternate.
void BM_RoundChangePicture(benchmark::State& state) {
  PerfGame();  // the GL context
  const bool large = state.range(0) != 0;
  const std::string own = std::string(VORTIQ_GAME_DIR) + "/data/images/default/";
  ClearPictures();
  PictureList = large ? TDynStrings{Photo(48), Photo(48)} : TDynStrings{own + "nebula.jpg", own + "aurora_lake.jpg"};
  ShufflePictures();
  for (auto _ : state) {
    while (!NextPictureReady()) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the round
    const auto t0 = Clock::now();
    AdvancePicture();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  while (!NextPictureReady()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ClearPictures();
}
BENCHMARK(BM_RoundChangePicture)->ArgName("photo48mp")->Arg(0)->Arg(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);
}  // namespace
