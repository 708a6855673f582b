/*
 * Gives each audio test a directory of its own on disk and reads files back as decoded WAV samples
 * or raw bytes.
 */
#include "audio_test_util.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter the objects within
  // one.
  path_ = std::filesystem::temp_directory_path() /
          ("vortiq_audio_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

WavData LoadWav(const std::string& path) {
  WavData w;
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &bytes)) return w;
  w.ok = true;
  w.rate = format.freq;
  w.channels = format.channels;
  w.signed16 = format.format == AUDIO_S16LSB;
  // Whole samples only: 5 bytes give 2 samples and the last byte is dropped.
  w.samples.resize(bytes / 2);
  std::memcpy(w.samples.data(), buffer, w.samples.size() * 2);
  SDL_FreeWAV(buffer);
  return w;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
