// render_music <module> <out.wav> [rate]: plays a module through SDL_mixer as the game does
// and writes what it heard as a 16-bit stereo WAV, then prints how long it played, whether it
// ended by itself, and its peak level. A checking tool: nothing in the build runs it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "mixer_render.h"

namespace {
void Put(std::ofstream& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(char((v >> (8 * i)) & 0xFF));
}

bool WriteStereoWav(const std::string& path, const std::vector<int16_t>& s, int rate) {
  std::ofstream f(path, std::ios::binary);
  const uint32_t bytes = uint32_t(s.size() * 2);
  f.write("RIFF", 4);
  Put(f, 36 + bytes, 4);
  f.write("WAVEfmt ", 8);
  Put(f, 16, 4);
  Put(f, 1, 2);
  Put(f, 2, 2);
  Put(f, uint32_t(rate), 4);
  Put(f, uint32_t(rate) * 4, 4);
  Put(f, 4, 2);
  Put(f, 16, 2);
  f.write("data", 4);
  Put(f, bytes, 4);
  f.write(reinterpret_cast<const char*>(s.data()), std::streamsize(bytes));
  return bool(f);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: render_music <module> <out.wav> [rate]\n");
    return 2;
  }
  const int rate = argc > 3 ? std::atoi(argv[3]) : 22500;
  const MusicRender r = RenderMusic(argv[1], rate, 600.0, true);
  if (!r.loaded) {
    std::fprintf(stderr, "render_music: %s\n", r.error.c_str());
    return 1;
  }
  int peak = 0;
  for (int16_t v : r.stereo) peak = std::max(peak, std::abs(int(v)));
  std::printf("%s: %.1f s, %s, peak %.1f dBFS\n", argv[1], r.seconds,
              r.ended ? "ends" : "does NOT end", 20.0 * std::log10(std::max(peak, 1) / 32768.0));
  return WriteStereoWav(argv[2], r.stereo, rate) && r.ended ? 0 : 1;
}
