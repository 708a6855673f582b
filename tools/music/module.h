// A tracker song as the composer builds it and the MOD and XM writers store it.
//
// The model is format-neutral: notes are MIDI numbers, samples are float PCM with the rate at
// which they sound at their own pitch, and effects use the ProTracker numbering (0..F, which
// XM shares). Each writer maps it to its format and refuses what the format cannot hold
// (a note outside its range, too many channels or samples), rather than storing something
// that would play differently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Sample {
  std::string name;
  std::vector<float> pcm;  // mono, nominally [-1, 1]
  double rate = 22050;     // sample rate at which pcm sounds at `pitch`
  double pitch = 60;       // MIDI pitch of the content at `rate` (drums: the note they are hit at)
  size_t loopStart = 0;    // in samples
  size_t loopLength = 0;   // 0: plays once
  int volume = 64;         // default volume, 0..64
  int pan = 128;           // 0 left .. 255 right (XM; MOD pans by channel)
};

// XM volume envelope: points (tick, level 0..64); on key-off it runs on from the sustain
// point and the fadeout (0..4095 per tick out of 65536) lowers the volume as well.
struct Envelope {
  struct Point {
    int tick, level;
  };
  std::vector<Point> points;  // empty: no envelope, a key-off silences at once
  int sustain = -1;           // index of the sustain point, -1 none
  int fadeout = 0;
};

// XM automatic vibrato (sine): reaches `depth` (0..15) over `sweep` ticks, `rate` 0..63.
struct AutoVibrato {
  int sweep = 0, depth = 0, rate = 0;
};

struct Instrument {
  Sample sample;
  Envelope volume;
  AutoVibrato vibrato;
};

constexpr int kNoNote = -1;
constexpr int kKeyOff = -2;

// Effect numbers used by the composer (ProTracker numbering).
enum Effect : uint8_t {
  kFxNone = 0x0,  // 0 with parameter 0: nothing
  kFxVolumeSlide = 0xA,
  kFxSetPan = 0x8,
  kFxSetVolume = 0xC,
  kFxPatternBreak = 0xD,
  kFxExtended = 0xE,  // E9x retrigger, ECx note cut, EDx note delay
  kFxSpeed = 0xF,     // below 0x20 ticks per row, otherwise the tempo in BPM
};

struct Cell {
  int note = kNoNote;  // MIDI note, kNoNote or kKeyOff
  int instrument = 0;  // 1-based index into Module::instruments; 0 = none
  int volume = -1;     // 0..64, -1 = none
  uint8_t effect = 0;
  uint8_t param = 0;

  bool HasEffect() const { return effect != 0 || param != 0; }
  bool Empty() const { return note == kNoNote && instrument == 0 && volume < 0 && !HasEffect(); }
  bool operator==(const Cell&) const = default;
};

struct Pattern {
  int rows = 64;
  int channels = 4;
  std::vector<Cell> cells;  // rows x channels, row-major

  Pattern() = default;
  Pattern(int rowCount, int channelCount)
      : rows(rowCount), channels(channelCount), cells(size_t(rowCount) * channelCount) {}
  Cell& At(int row, int channel) { return cells[size_t(row) * channels + channel]; }
  const Cell& At(int row, int channel) const { return cells[size_t(row) * channels + channel]; }
  bool operator==(const Pattern&) const = default;
};

struct Module {
  std::string title;
  int channels = 4;
  int speed = 6;    // ticks per row
  int tempo = 125;  // BPM: a tick lasts 2.5 / tempo seconds
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<int> order;  // pattern indices in playing order; the song ends after the last
};

// Seconds the song plays, from speed, tempo and the rows of its order list (the composer
// sets speed and tempo once, so this is exact for its songs).
double ModuleSeconds(const Module& m);
