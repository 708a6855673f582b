// Tiny sound files written by tests, a reader of 16-bit WAV files through SDL's own loader
// (the one the mixer uses), and a reader for SDL's disk output (SDL_AUDIODRIVER=disk with
// SDL_DISKAUDIOFILE), so a test can tell sound from silence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 16-bit mono PCM WAV at 22500 Hz: a square wave (about 450 Hz) of the given amplitude.
std::string WavBytes(double seconds, int16_t amplitude = 12000);

// A 4-channel "M.K." module of one pattern: channel 1 holds a looping square-wave note from
// row 0, channel 2 sets `speed` ticks per row, and channel 3 breaks the pattern after `rows`
// rows (1..64), which ends the song: about rows x speed x 20 ms long.
std::string ModBytes(int rows, int speed);

struct WavData {
  bool ok = false;
  int rate = 0;
  int channels = 0;
  bool signed16 = false;
  std::vector<int16_t> samples;
};
WavData LoadWav(const std::string& path);

// The signed 16-bit samples in a raw output file, from byte `from` on (both stereo sides).
std::vector<int16_t> ReadPcm(const std::string& path, size_t from = 0);
int Peak(const std::vector<int16_t>& pcm);  // largest magnitude; 0 for silence
