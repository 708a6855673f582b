// vortiq-art: paints every texture and picture of the game and writes them under a data
// directory. Run by the build; by hand: vortiq-art <data dir> [name filter].
// The filter (a substring of the relative path) bakes only matching files and reports the time
// each took, for quick looks while painting.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "art.h"
#include "image_write.h"

namespace {

bool Write(const std::string& path, FileKind kind, const Canvas& c) {
  switch (kind) {
    case FileKind::Tga24:
      return WriteTGA(path, ToImage(c, 3), false);
    case FileKind::Tga24Rle:
      return WriteTGA(path, ToImage(c, 3), true);
    case FileKind::Tga32:
      return WriteTGA(path, ToImage(c, 4), false);
    case FileKind::Tga32Rle:
      return WriteTGA(path, ToImage(c, 4), true);
    case FileKind::Bmp:
      return WriteBMP(path, ToImage(c, 3));
    case FileKind::Jpeg:
      return WriteJPEG(path, ToImage(c, 3), 92);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <data dir> [name filter]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dataDir = argv[1];
  const std::string filter = argc > 2 ? argv[2] : "";
  const auto start = std::chrono::steady_clock::now();

  // Pictures first: they are the slow ones, so the threads finish together.
  std::vector<Asset> assets = PictureAssets();
  for (auto* list : {TutorialAssets, TextureAssets})
    for (Asset& a : list()) assets.push_back(std::move(a));
  std::erase_if(assets, [&](const Asset& a) { return a.path.find(filter) == std::string::npos; });

  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex errLock;
  auto worker = [&] {
    for (size_t i; (i = next++) < assets.size();) {
      const Asset& a = assets[i];
      const std::filesystem::path out = dataDir / a.path;
      std::error_code ec;
      std::filesystem::create_directories(out.parent_path(), ec);
      const auto t0 = std::chrono::steady_clock::now();
      const bool ok = Write(out.string(), a.kind, a.paint());
      const double took =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (!filter.empty()) std::printf("  %-40s %6.2f s\n", a.path.c_str(), took);
      if (!ok) {
        std::lock_guard<std::mutex> lock(errLock);
        std::fprintf(stderr, "vortiq-art: cannot write %s\n", out.string().c_str());
        ++failures;
      }
    }
  };
  std::vector<std::thread> threads;
  const unsigned n = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
  for (auto& t : threads) t.join();

  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("vortiq-art: %zu files in %.2f s on %u threads\n", assets.size(), secs, n);
  return failures ? 1 : 0;
}
