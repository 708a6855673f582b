// Helpers shared by the audio tests: paths of the built game and the sources, a scratch
// directory, and reading 16-bit WAV files through SDL's own loader (the one the mixer uses).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline const std::string kGameDir = VORTIQ_GAME_DIR "/";
inline const std::string kSourceDir = VORTIQ_SOURCE_DIR "/";

// A fresh directory, removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct WavData {
  bool ok = false;
  int rate = 0;
  int channels = 0;
  bool signed16 = false;
  std::vector<int16_t> samples;
};
WavData LoadWav(const std::string& path);

std::vector<uint8_t> ReadBytes(const std::string& path);
