// Replays the committed corpus through every fuzz entry point, so every build (any compiler,
// with or without sanitizers) checks that none of these files breaks a reader, and that none
// leaves a file descriptor open behind it.
// Usage: fuzz_replay <corpus dir> [<kind>]; each subfolder is named after the reader it
// feeds, and a kind replays that folder alone.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_engine_entries.h"
#include "fuzz_game_entries.h"

namespace fs = std::filesystem;

namespace {
int OpenDescriptors() {
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) n += e.exists() ? 1 : 0;
  return n;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: fuzz_replay <corpus dir> [<kind>]\n");
    return 2;
  }
  const char* only = argc == 3 ? argv[2] : nullptr;
  FuzzGameSetup();
  const struct {
    const char* dir;
    int (*entry)(const uint8_t*, size_t);
  } readers[] = {
      {"bmp", FuzzBMP},       {"tga", FuzzTGA},     {"jpeg", FuzzJPEG},     {"png", FuzzPNG},
      {"webp", FuzzWebP},     {"exif", FuzzExif},   {"font", FuzzFont},     {"list", FuzzList},
      {"config", FuzzConfig}, {"top10", FuzzTop10}, {"savedgame", FuzzSavedGame}, {"sample", FuzzSample},
      {"module", FuzzModule}};
  const auto chosen = [&](const char* dir) { return !only || std::strcmp(only, dir) == 0; };
  // The mixer and its thread start on first use; what they open stays open.
  const uint8_t none = 0;
  for (const auto& r : readers)
    if (chosen(r.dir)) r.entry(&none, 0);

  int files = 0, failures = 0;
  for (const auto& r : readers) {
    if (!chosen(r.dir)) continue;
    const fs::path dir = fs::path(argv[1]) / r.dir;
    if (!fs::is_directory(dir)) {
      std::fprintf(stderr, "missing corpus folder %s\n", dir.c_str());
      return 1;
    }
    int here = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
      const int before = OpenDescriptors();
      r.entry(bytes.data(), bytes.size());
      if (OpenDescriptors() != before) {
        std::fprintf(stderr, "%s left a file descriptor open\n", e.path().c_str());
        ++failures;
      }
      ++here;
    }
    if (here == 0) {
      std::fprintf(stderr, "no corpus files in %s\n", dir.c_str());
      return 1;
    }
    files += here;
  }
  if (files == 0) {
    std::fprintf(stderr, "no reader of %s\n", only);
    return 1;
  }
  std::printf("replayed %d files\n", files);
  return failures ? 1 : 0;
}
