// The composer's workbench: a song is written onto a grid of bars (16 rows, one per
// sixteenth note) with small text notations, then cut into 64-row patterns.
//
// Notations, tokens separated by spaces:
//  - drums: one mark per sixteenth, looked up in a kit ('.' is silence), e.g. "k...s...";
//  - melody: "A4:3" is A4 held three sixteenths, "A4:3:40" also sets its volume, "r:2" rests
//    (a key-off), "~:2" holds the note before for two more;
//  - chords: "Am F C G" (a letter, '#' or 'b', 'm' for minor), one per bar, cycled;
//  - bass: one mark per sixteenth: 'x' root, 'o' root an octave up, 'f' fifth, '-' key-off
//    (a key-off under the kick keeps the last chord's root from ringing into the next);
//  - arpeggio: one digit per sixteenth indexing the chord's tones upwards from the root
//    (0 root, 1 third, 2 fifth, 3 root an octave up ...), '.' nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "module.h"

constexpr int kStepsPerBar = 16;
constexpr int kBarsPerPattern = 4;

struct Chord {
  int root;  // pitch class, 0 = C
  bool minor;
};
std::vector<Chord> ParseChords(const std::string& names);

// MIDI number of a note name such as "C4" (60), "F#2", "Bb5".
int ParseNote(const std::string& name);

// The MIDI notes a pitched instrument plays in a song; both 60 when it plays none.
struct NoteRange {
  int low, high;
};
using SampleMaker = std::function<Sample(NoteRange)>;

class Arranger {
 public:
  explicit Arranger(int channels) : channels_(channels) {}

  // Both return the instrument's 1-based number. A pitched instrument's sample is made when
  // the song is built, from the range of notes it turned out to play, so the sample can be
  // centred on them and keep its partials below Nyquist at the top; `shell` gives everything
  // else (volume, pan, envelope, vibrato).
  int AddInstrument(const Instrument& in);
  int AddPitched(const Instrument& shell, SampleMaker make);
  int Volume(int number) const { return slots_[size_t(number - 1)].in.sample.volume; }

  Cell& At(int channel, int bar, int step);  // grows the song as needed
  void Note(int channel, int bar, int step, int midi, int instrument, int volume = -1);
  void Off(int channel, int bar, int step);
  // Sets the channel's panning (0 left .. 255 right) from this row on.
  void Pan(int channel, int bar, int step, int pan);
  int Bars() const;

  // Scales the volume of every note in [fromBar, fromBar + bars) on `channel` linearly from
  // `from` to `to` (as fractions of the note's own volume): fades in and out.
  void Fade(int channel, int fromBar, int bars, double from, double to);
  // Copies the notes of `from` in a bar range onto `to`, `delay` steps later and quieter:
  // a tracker echo.
  void Echo(int from, int to, int fromBar, int bars, int delay, double gain);

  // Cuts the song into 64-row patterns, shares identical ones, and ends it with a pattern
  // break on its last row, so a player stops instead of looping.
  Module Build(const std::string& title, int speed, int tempo) const;

 private:
  struct Slot {
    Instrument in;
    SampleMaker make;  // empty for a finished instrument
  };
  int channels_;
  std::vector<Slot> slots_;
  std::vector<std::vector<Cell>> rows_;  // [row][channel]
};

struct Hit {
  char mark;
  int instrument;
  int volume;
};
using Kit = std::vector<Hit>;

// Each writer fills `bars` bars from `bar` on, repeating its line as needed.
void Drums(Arranger& a, int channel, int bar, int bars, const std::string& line, const Kit& kit);
void Melody(Arranger& a, int channel, int bar, int bars, const std::string& line, int instrument,
            int transpose = 0);
// Roots from the chord list, one chord per bar; `low` is the MIDI note of the lowest root
// allowed (roots sit in the octave from there).
void Bass(Arranger& a, int channel, int bar, int bars, const std::vector<Chord>& chords,
          const std::string& line, int instrument, int low, int volume = -1);
void Arp(Arranger& a, int channel, int bar, int bars, const std::vector<Chord>& chords,
         const std::string& line, int instrument, int low, int volume = -1);
// One pad chord per bar, held while the chord stays. A new chord swells on the other of the
// two channels while the old one is keyed off, so slow envelopes cross-fade; both are keyed
// off after `bars`.
void Pads(Arranger& a, int channelA, int channelB, int bar, int bars,
          const std::vector<Chord>& chords, int minorPad, int majorPad, int low, int volume = -1);
