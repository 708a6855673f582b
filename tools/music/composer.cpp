/*
 * Turns short text notations into notes on a grid of rows by channels that grows as it is written,
 * then cuts that grid into the patterns of a Module. The free functions at the end read a line or
 * chord list and place cells through the Arranger's Note and Off. Fade and Echo work on cells
 * already there, so they must follow the writers whose notes they change. Build comes last,
 * because it takes the range of a pitched instrument from the finished grid.
 */
#include "composer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {
constexpr int kPatternRows = kStepsPerBar * kBarsPerPattern;

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Marks of a one-character-per-step line, spaces only there for the reader.
std::string Marks(const std::string& line) {
  std::string out;
  for (char c : line)
    if (c != ' ') out += c;
  return out;
}

int PitchClass(char letter) {
  static const int classes[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (letter < 'A' || letter > 'G') throw std::invalid_argument("bad note letter");
  return classes[letter - 'A'];
}

// The MIDI note of pitch class `pc` in the octave starting at `low`.
int InOctave(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

// Chord tones upwards from the root: root, third, fifth, then the next octave.
int ChordTone(const Chord& c, int root, int index) {
  const int third = c.minor ? 3 : 4;
  const int steps[3] = {0, third, 7};
  // Index 4 on a minor chord with root 57 gives 57 + 12 + 3 = 72, the third an octave up.
  return root + 12 * (index / 3) + steps[index % 3];
}
}  // namespace

std::vector<Chord> ParseChords(const std::string& names) {
  std::vector<Chord> out;
  for (const std::string& t : Tokens(names)) {
    Chord c{PitchClass(t[0]), false};
    // Characters other than these three are ignored, so "C7" reads as plain C major.
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i] == '#') c.root = (c.root + 1) % 12;
      // Adding 11 is one semitone down modulo 12 without going negative: "Cb" gives 11.
      if (t[i] == 'b') c.root = (c.root + 11) % 12;
      if (t[i] == 'm') c.minor = true;
    }
    out.push_back(c);
  }
  return out;
}

int ParseNote(const std::string& name) {
  int pc = PitchClass(name.at(0));
  size_t i = 1;
  // pc is not wrapped here, so "Cb4" becomes 60 - 1 = 59, the B below, rather than a B an octave
  // too high.
  for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) pc += name[i] == '#' ? 1 : -1;
  return 12 * (std::stoi(name.substr(i)) + 1) + pc;
}

int Arranger::AddInstrument(const Instrument& in) {
  // Numbers start at 1, which leaves 0 for a cell without an instrument. The null maker tells
  // Build to keep the sample as it is.
  slots_.push_back({in, nullptr});
  return int(slots_.size());
}

int Arranger::AddPitched(const Instrument& shell, SampleMaker make) {
  slots_.push_back({shell, std::move(make)});
  return int(slots_.size());
}

Cell& Arranger::At(int channel, int bar, int step) {
  // A step may run past its bar; Echo relies on this and passes a whole row number with bar 0.
  const size_t row = size_t(bar * kStepsPerBar + step);
  if (rows_.size() <= row) rows_.resize(row + 1, std::vector<Cell>(size_t(channels_)));
  return rows_[row][size_t(channel)];
}

void Arranger::Note(int channel, int bar, int step, int midi, int instrument, int volume) {
  // The effect is left alone, so a Pan on the same cell survives. A key-off already there is
  // replaced, so a note beats a key-off whichever is written first.
  Cell& c = At(channel, bar, step);
  c.note = midi;
  c.instrument = instrument;
  c.volume = volume;
}

void Arranger::Off(int channel, int bar, int step) {
  Cell& c = At(channel, bar, step);
  if (c.note == kNoNote) c.note = kKeyOff;  // a note written there first wins
}

void Arranger::Pan(int channel, int bar, int step, int pan) {
  Cell& c = At(channel, bar, step);
  c.effect = kFxSetPan;
  c.param = uint8_t(pan);
}

int Arranger::Bars() const { return int((rows_.size() + kStepsPerBar - 1) / kStepsPerBar); }

void Arranger::Fade(int channel, int fromBar, int bars, double from, double to) {
  const int first = fromBar * kStepsPerBar, count = bars * kStepsPerBar;
  // Rows the song has not reached are skipped, not created.
  for (int r = first; r < first + count && size_t(r) < rows_.size(); ++r) {
    Cell& c = rows_[size_t(r)][size_t(channel)];
    if (c.note < 0 || !c.instrument) continue;
    // The end value belongs to the row after the range: fading one bar from 1 to 0 leaves its last
    // row at 1/16.
    const double f = from + (to - from) * double(r - first) / count;
    // A negative volume means the instrument's own, which has to be looked up before it can be
    // scaled.
    const int own = c.volume >= 0 ? c.volume : Volume(c.instrument);
    c.volume = std::clamp(int(std::lround(own * f)), 0, 64);
  }
}

void Arranger::Echo(int from, int to, int fromBar, int bars, int delay, double gain) {
  const int first = fromBar * kStepsPerBar, count = bars * kStepsPerBar;
  for (int r = first; r < first + count && size_t(r) < rows_.size(); ++r) {
    const Cell src = rows_[size_t(r)][size_t(from)];
    if (src.note == kNoNote) continue;
    // This may add rows past the song's end, so a late echo is not cut off.
    Cell& dst = At(to, 0, r + delay);
    // Notes, key-offs or effects already on the target channel win over the echo.
    if (!dst.Empty()) continue;
    dst.note = src.note;
    dst.instrument = src.instrument;
    if (src.note >= 0) {
      const int own = src.volume >= 0 ? src.volume : Volume(src.instrument);
      dst.volume = std::clamp(int(std::lround(own * gain)), 0, 64);
    }
  }
}

Module Arranger::Build(const std::string& title, int speed, int tempo) const {
  Module m;
  m.title = title;
  m.channels = channels_;
  m.speed = speed;
  m.tempo = tempo;
  // An inverted range marks an instrument as unused: the first note replaces both ends, and a high
  // still below 0 selects the default of 60.
  std::vector<NoteRange> ranges(slots_.size(), NoteRange{128, -1});
  for (const auto& row : rows_)
    for (const Cell& c : row)
      if (c.note >= 0 && c.instrument > 0) {
        NoteRange& r = ranges[size_t(c.instrument - 1)];
        r = {std::min(r.low, c.note), std::max(r.high, c.note)};
      }
  for (size_t i = 0; i < slots_.size(); ++i) {
    Instrument in = slots_[i].in;
    if (slots_[i].make) {
      const NoteRange r = ranges[i].high < 0 ? NoteRange{60, 60} : ranges[i];
      // A reference into in.sample, so volume and pan must be copied before the move below
      // overwrites it.
      const Sample& shell = in.sample;
      Sample made = slots_[i].make(r);
      made.volume = shell.volume;
      made.pan = shell.pan;
      in.sample = std::move(made);
    }
    m.instruments.push_back(std::move(in));
  }
  const int chunks = int((rows_.size() + kPatternRows - 1) / kPatternRows);
  for (int chunk = 0; chunk < chunks; ++chunk) {
    Pattern p(kPatternRows, channels_);
    for (int r = 0; r < kPatternRows; ++r) {
      const size_t row = size_t(chunk * kPatternRows + r);
      if (row < rows_.size())
        for (int ch = 0; ch < channels_; ++ch) p.At(r, ch) = rows_[row][size_t(ch)];
    }
    // The break goes in before the search for identical patterns. Otherwise a last pattern shared
    // with an earlier place in the order would end the song there.
    if (chunk == chunks - 1)
      for (int ch = channels_ - 1; ch >= 0; --ch) {
        Cell& last = p.At(kPatternRows - 1, ch);
        if (last.HasEffect() || last.volume >= 0 || last.note == kKeyOff) continue;
        last.effect = kFxPatternBreak;
        break;
      }
    const auto same = std::find(m.patterns.begin(), m.patterns.end(), p);
    // When nothing matches, this is the current pattern count, which is the index the push_back
    // below gives the new pattern.
    m.order.push_back(int(same - m.patterns.begin()));
    if (same == m.patterns.end()) m.patterns.push_back(p);
  }
  return m;
}

void Drums(Arranger& a, int channel, int bar, int bars, const std::string& line, const Kit& kit) {
  const std::string marks = Marks(line);
  for (int s = 0; s < bars * kStepsPerBar; ++s) {
    // The line repeats from the start of the range and needs at least one mark; eight marks play
    // twice per bar.
    const char mark = marks[size_t(s) % marks.size()];
    for (const Hit& h : kit)
      if (h.mark == mark) a.Note(channel, bar, s, 60, h.instrument, h.volume);
  }
}

void Melody(Arranger& a, int channel, int bar, int bars, const std::string& line, int instrument,
            int transpose) {
  const std::vector<std::string> tokens = Tokens(line);
  const int end = bars * kStepsPerBar;
  // Tokens cycle until the range is full, whatever their total length: a 24-step line over two
  // bars restarts at step 24. The lengths must add up to more than zero, or s never reaches the
  // end.
  for (int s = 0, i = 0; s < end; i = (i + 1) % int(tokens.size())) {
    std::vector<std::string> parts;
    std::stringstream t(tokens[size_t(i)]);
    for (std::string p; std::getline(t, p, ':');) parts.push_back(p);
    const int length = parts.size() > 1 ? std::stoi(parts[1]) : 1;
    if (parts[0] == "r") {
      a.Off(channel, bar, s);
    } else if (parts[0] != "~") {
      const int volume = parts.size() > 2 ? std::stoi(parts[2]) : -1;
      a.Note(channel, bar, s, ParseNote(parts[0]) + transpose, instrument, volume);
    }
    // A "~" token writes nothing and just moves on, which leaves the note before it sounding.
    s += length;
  }
}

void Bass(Arranger& a, int channel, int bar, int bars, const std::vector<Chord>& chords,
          const std::string& line, int instrument, int low, int volume) {
  const std::string marks = Marks(line);
  for (int s = 0; s < bars * kStepsPerBar; ++s) {
    const Chord& c = chords[size_t(s / kStepsPerBar) % chords.size()];
    // With low = 40, a C chord gives 48 and an E chord 40 itself.
    const int root = InOctave(c.root, low);
    switch (marks[size_t(s) % marks.size()]) {
      case 'x': a.Note(channel, bar, s, root, instrument, volume); break;
      case 'o': a.Note(channel, bar, s, root + 12, instrument, volume); break;
      case 'f': a.Note(channel, bar, s, root + 7, instrument, volume); break;
      case '-': a.Off(channel, bar, s); break;
      // Other marks leave the cell untouched, so the previous note rings on.
      default: break;
    }
  }
}

void Arp(Arranger& a, int channel, int bar, int bars, const std::vector<Chord>& chords,
         const std::string& line, int instrument, int low, int volume) {
  const std::string marks = Marks(line);
  for (int s = 0; s < bars * kStepsPerBar; ++s) {
    const char m = marks[size_t(s) % marks.size()];
    if (m < '0' || m > '9') continue;
    const Chord& c = chords[size_t(s / kStepsPerBar) % chords.size()];
    a.Note(channel, bar, s, ChordTone(c, InOctave(c.root, low), m - '0'), instrument, volume);
  }
}

void Pads(Arranger& a, int channelA, int channelB, int bar, int bars,
          const std::vector<Chord>& chords, int minorPad, int majorPad, int low, int volume) {
  // Starting on B makes the first chord switch to channel A.
  int channel = channelB;
  for (int b = 0; b < bars; ++b) {
    const Chord& c = chords[size_t(b) % chords.size()];
    // Adding the size before subtracting 1 keeps the index from going negative at b = 0.
    const Chord& before = chords[size_t(b + int(chords.size()) - 1) % chords.size()];
    if (b > 0 && c.root == before.root && c.minor == before.minor) continue;
    // Must come before the switch, while channel still names the one holding the old chord.
    if (b > 0) a.Off(channel, bar + b, 0);
    channel = channel == channelA ? channelB : channelA;
    a.Note(channel, bar + b, 0, InOctave(c.root, low), c.minor ? minorPad : majorPad, volume);
  }
  // These land on the first row after the range, where a note from the next section takes
  // precedence.
  a.Off(channelA, bar + bars, 0);
  a.Off(channelB, bar + bars, 0);
}
