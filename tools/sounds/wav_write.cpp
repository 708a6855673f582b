/*
 * Builds the complete file in memory, a 44-byte header and then the samples, and writes it in one
 * call.
 */
#include "wav_write.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {
// Low byte first, whatever the host's byte order.
void Put16(std::vector<char>& out, uint32_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::vector<char>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

bool WriteWav16(const std::string& path, const Signal& s, int rate) {
  const uint32_t dataBytes = uint32_t(s.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: 4 bytes of form type, 24 of format chunk and 8 of data chunk
  // header, plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, uint32_t(rate));
  Put32(out, uint32_t(rate) * 2);  // bytes per second
  Put16(out, 2);                   // block align
  Put16(out, 16);                  // bits per sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float x : s) {
    // Scaling by 32767 keeps both extremes within 16 bits: -1 becomes -32767.
    const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
    Put16(out, uint32_t(int16_t(v)) & 0xFFFF);
  }
  std::ofstream f(path, std::ios::binary);
  f.write(out.data(), std::streamsize(out.size()));
  return bool(f);
}
