// Replays the committed corpus through the entry points, so every build (any compiler, with
// or without sanitizers) checks that none of these files breaks a reader, and that none
// leaves a file descriptor open behind it.
// Usage: fuzz_more_replay <corpus dir>; each subfolder is named after the reader it feeds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_more_entries.h"

namespace fs = std::filesystem;

namespace {
int OpenDescriptors() {
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) n += e.exists() ? 1 : 0;
  return n;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_more_replay <corpus dir>\n");
    return 2;
  }
  FuzzMoreSetup();
  const struct {
    const char* dir;
    int (*entry)(const uint8_t*, size_t);
  } readers[] = {{"config", FuzzConfig},
                 {"top10", FuzzTop10},
                 {"sample", FuzzSample},
                 {"module", FuzzModule}};
  // The mixer and its thread start on first use; what they open stays open.
  for (const auto& r : readers) r.entry(nullptr, 0);

  int files = 0, failures = 0;
  for (const auto& r : readers) {
    const fs::path dir = fs::path(argv[1]) / r.dir;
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
  std::printf("replayed %d files\n", files);
  return failures ? 1 : 0;
}
