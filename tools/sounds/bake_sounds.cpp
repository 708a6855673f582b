// bake_sounds <sounds.cfg> <game dir>: synthesises every sample the sound list names and
// writes it to its path under the game's directory. Fails on a key without a recipe, so the
// list and the recipes cannot drift apart unnoticed.
#include <cstdio>
#include <filesystem>

#include "effects.h"
#include "sound_list.h"
#include "wav_write.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bake_sounds <sounds.cfg> <game dir>\n");
    return 2;
  }
  std::vector<SoundListEntry> list;
  if (!ReadSoundList(argv[1], list)) {
    std::fprintf(stderr, "bake_sounds: cannot read %s\n", argv[1]);
    return 1;
  }
  for (const SoundListEntry& e : list) {
    const SoundEffect* effect = FindSoundEffect(e.key);
    if (!effect) {
      std::fprintf(stderr, "bake_sounds: no recipe for sound key '%s'\n", e.key.c_str());
      return 1;
    }
    const std::filesystem::path out = std::filesystem::path(argv[2]) / e.path;
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    if (!WriteWav16(out.string(), effect->make(), kEffectRate)) {
      std::fprintf(stderr, "bake_sounds: cannot write %s\n", out.string().c_str());
      return 1;
    }
  }
  return 0;
}
