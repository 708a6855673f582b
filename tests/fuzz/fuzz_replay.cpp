// Replays the committed corpus of damaged files through the fuzz entry points, so every
// build (any compiler, with or without sanitizers) checks that none of them crashes a reader.
// Usage: fuzz_replay <corpus dir>; each subfolder is named after the reader it feeds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_entries.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_replay <corpus dir>\n");
    return 2;
  }
  const struct {
    const char* dir;
    int (*entry)(const uint8_t*, size_t);
  } readers[] = {{"bmp", FuzzBMP},   {"tga", FuzzTGA},   {"jpeg", FuzzJPEG}, {"png", FuzzPNG},
                 {"webp", FuzzWebP}, {"exif", FuzzExif}, {"font", FuzzFont}, {"list", FuzzList}};
  int files = 0;
  for (const auto& r : readers) {
    const fs::path dir = fs::path(argv[1]) / r.dir;
    if (!fs::is_directory(dir)) {
      std::fprintf(stderr, "missing corpus folder %s\n", dir.c_str());
      return 1;
    }
    for (const auto& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
      r.entry(bytes.data(), bytes.size());
      ++files;
    }
  }
  std::printf("replayed %d files\n", files);
  return files > 0 ? 0 : 1;
}
