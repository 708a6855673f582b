/*
 * Builds small WAV and tracker module files byte by byte in strings, and reads sound back as
 * 16-bit samples that Peak can measure. The writers return the bytes and leave saving to the
 * caller. Their number helpers fix the byte order, because WAV fields are little-endian and module
 * fields big-endian.
 */
#include "audio_fixtures.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "test_files.h"

namespace {
void PutLE(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutBE16(std::string& s, uint16_t v) {
  s += static_cast<char>(v >> 8);
  s += static_cast<char>(v & 0xFF);
}
}  // namespace

std::string WavBytes(double seconds, int16_t amplitude) {
  const auto n = static_cast<uint32_t>(seconds * 22500);
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8-byte start: half a second is 11250 samples, so 22500 data
  // bytes and a size of 22536.
  PutLE(s, 36 + n * 2, 4);
  s += "WAVEfmt ";
  PutLE(s, 16, 4);
  PutLE(s, 1, 2);          // PCM
  PutLE(s, 1, 2);          // mono
  PutLE(s, 22500, 4);      // rate
  PutLE(s, 22500 * 2, 4);  // bytes per second
  PutLE(s, 2, 2);          // block align
  PutLE(s, 16, 2);         // bits
  s += "data";
  PutLE(s, n * 2, 4);
  for (uint32_t i = 0; i < n; ++i)
    PutLE(s, static_cast<uint16_t>((i / 25) % 2 ? amplitude : -amplitude), 2);
  return s;
}

std::string ModBytes(int rows, int speed) {
  constexpr uint16_t kSampleWords = 512;
  std::string s(20, '\0');  // title
  for (int i = 0; i < 31; ++i) {
    s += std::string(22, '\0');
    PutBE16(s, i == 0 ? kSampleWords : 0);
    s += '\0';                                // finetune
    s += static_cast<char>(i == 0 ? 64 : 0);  // volume
    PutBE16(s, 0);                            // repeat start
    // Lengths count 16-bit words, so 512 here matches the 1024 sample bytes appended last.
    PutBE16(s, i == 0 ? kSampleWords : 1);    // repeat length (words)
  }
  s += '\x01';  // one order
  s += '\x7F';
  s += std::string(128, '\0');
  s += "M.K.";

  std::string pattern(64 * 4 * 4, '\0');
  auto cell = [&](int row, int ch) { return &pattern[static_cast<size_t>((row * 4 + ch) * 4)]; };
  constexpr uint16_t kPeriod = 428;  // C-2
  char* note = cell(0, 0);
  note[0] = static_cast<char>(kPeriod >> 8);  // sample number's high nibble is 0
  // 428 is 0x1AC, split into 0x01 and 0xAC.
  note[1] = static_cast<char>(kPeriod & 0xFF);
  note[2] = 0x10;  // sample 1, no effect
  char* setSpeed = cell(0, 1);
  // Effect F sets ticks per row only for values below 32; from 32 up, players take it as a tempo.
  setSpeed[2] = 0x0F;
  setSpeed[3] = static_cast<char>(speed);
  if (rows < 64) cell(rows - 1, 2)[2] = 0x0D;  // pattern break on the only order: the end
  s += pattern;
  for (int i = 0; i < kSampleWords * 2; ++i) s += static_cast<char>((i / 16) % 2 ? 100 : -100);
  return s;
}

std::vector<int16_t> ReadPcm(const std::string& path, size_t from) {
  const std::string raw = ReadFile(path);
  std::vector<int16_t> pcm;
  // An odd start is rounded down (5 becomes 4) to stay on a sample boundary, and an odd last byte
  // is dropped.
  for (size_t i = from & ~size_t{1}; i + 1 < raw.size(); i += 2) {
    int16_t v;
    std::memcpy(&v, raw.data() + i, 2);
    pcm.push_back(v);
  }
  return pcm;
}

int Peak(const std::vector<int16_t>& pcm) {
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit in int16_t.
  for (int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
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
  // The bytes are taken as 16-bit whatever the format, so check signed16 before using the samples.
  w.samples.resize(bytes / 2);
  std::memcpy(w.samples.data(), buffer, w.samples.size() * 2);
  SDL_FreeWAV(buffer);
  return w;
}
