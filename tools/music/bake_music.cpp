// bake_music <music dir>: composes every song and writes it as its file's format.
#include <cstdio>
#include <filesystem>
#include <string>

#include "mod_write.h"
#include "songs.h"
#include "xm_write.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bake_music <music dir>\n");
    return 2;
  }
  std::error_code ec;
  // This overload reports through ec instead of throwing, and ec is not read, so the run goes on
  // to the songs either way.
  std::filesystem::create_directories(argv[1], ec);
  for (const Song& song : Songs()) {
    const std::string path = (std::filesystem::path(argv[1]) / song.file).string();
    const std::string ext = std::filesystem::path(song.file).extension().string();
    // Stands when neither extension matches, as no writer then runs; the comparison is
    // case-sensitive, so ".MOD" ends here too.
    std::string error = "unknown module format";
    const Module m = song.compose();
    const bool ok = ext == ".mod" ? WriteMod(m, path, error)
                    : ext == ".xm" ? WriteXm(m, path, error)
                                   : false;
    if (!ok) {
      std::fprintf(stderr, "bake_music: %s: %s\n", song.file, error.c_str());
      // The first failure ends the run, leaving later songs uncomposed.
      return 1;
    }
  }
  return 0;
}
