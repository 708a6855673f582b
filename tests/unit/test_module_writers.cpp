// The MOD and XM writers: byte layout where players are lenient, a round trip of the packed
// XM data, refusal of what a format cannot hold, and tuning as the game's mixer plays it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "mixer_render.h"
#include "mod_write.h"
#include "synth.h"
#include "test_files.h"
#include "xm_write.h"

namespace {
// Every element has the same value, so a test can predict any stored sample byte from the value
// alone. A length of 0 gives an empty sample for the caller to fill.
Sample Flat(const std::string& name, size_t length, double rate, double pitch, float value) {
  Sample s;
  s.name = name;
  s.pcm.assign(length, value);
  s.rate = rate;
  s.pitch = pitch;
  return s;
}

Instrument With(Sample s) {
  Instrument in;
  in.sample = std::move(s);
  return in;
}

// ---- MOD -----------------------------------------------------------------------------------

// 17 samples (so one needs the high nibble), one pattern exercising every mapping the
// writer does: notes to periods, volume to Cxx, key-off to C00, panning to E8x, tempo to Fxx.
Module ModFixture() {
  // Period 214 is 0xD6, the number that the cell checks look for. Any other rate would move each
  // expected period below.
  const double rate = ModPeriodRate(214);  // plays MIDI 60 at its own pitch on period 214
  Module m;
  m.title = "Layout";
  m.channels = 4;
  m.tempo = 130;
  m.instruments.push_back(With(Flat("one", 100, rate, 60, 0.5f)));
  // Being 0.25 semitone sharp takes two finetune steps of an eighth of a semitone downwards, which
  // the header test reads back as nibble 0xE.
  Sample two = Flat("two", 40, rate, 60.25, 0.25f);  // a quarter tone sharp: finetune -2
  two.loopStart = 10;
  two.loopLength = 20;
  two.volume = 33;
  m.instruments.push_back(With(two));
  // Two samples make one word of data each, so the fillers add only 15 x 2 bytes while pushing the
  // count past 15, the most that one nibble can hold.
  for (int i = 3; i <= 17; ++i) m.instruments.push_back(With(Flat("x", 2, rate, 60, 0)));
  Pattern p(64, 4);
  // This cell has no volume and no effect of its own, which leaves its effect column free for the
  // song's tempo: 130 is 0x82, so it reads back as F82.
  p.At(0, 0) = {60, 1, -1, 0, 0};
  p.At(0, 1) = {71, 2, 32, 0, 0};
  p.At(1, 2) = {kKeyOff, 0, -1, 0, 0};
  p.At(1, 3) = {kNoNote, 0, -1, kFxSetPan, 0xC0};
  p.At(2, 0) = {60, 17, -1, 0, 0};
  m.patterns.push_back(p);
  m.order = {0};
  return m;
}

uint32_t BE16(const std::vector<uint8_t>& b, size_t at) { return uint32_t(b[at] << 8 | b[at + 1]); }

// Finds a cell of the first pattern only. Cells take 4 bytes and run row by row: row 1, channel 2
// is cell 6, at byte 1084 + 24 = 1108.
std::vector<uint8_t> ModCell(const std::vector<uint8_t>& b, int row, int channel) {
  const size_t at = 1084 + size_t(row * 4 + channel) * 4;
  return {b[at], b[at + 1], b[at + 2], b[at + 3]};
}

// Checks fixed offsets in the raw bytes. Sample headers are 30 bytes each from byte 20, so sample
// 2 has its length at 20 + 30 + 22 = 72, and the 31 slots end at 950, where the song length
// stands.
TEST(ModWriter, LaysOutHeaderSamplesOrdersAndCells) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteMod(ModFixture(), dir.path() + "t.mod", error)) << error;
  const std::vector<uint8_t> b = ReadBytes(dir.path() + "t.mod");
  // Header, one pattern of 64 x 4 cells of 4 bytes, then the sample data. This is an ASSERT
  // because the lines below index the vector directly and need it to be this long.
  ASSERT_EQ(b.size(), 1084u + 1024u + 100u + 40u + 15u * 2u);

  EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "Layout");
  EXPECT_EQ(b[6], 0);
  // Sample 1 at 20: name, length in words, finetune, volume, loop start and length in words.
  EXPECT_EQ(std::string(b.begin() + 20, b.begin() + 23), "one");
  EXPECT_EQ(BE16(b, 42), 50u);
  EXPECT_EQ(b[44], 0);
  EXPECT_EQ(b[45], 64);
  EXPECT_EQ(BE16(b, 46), 0u);
  EXPECT_EQ(BE16(b, 48), 1u) << "a one-shot loops one word";
  EXPECT_EQ(BE16(b, 72), 20u);
  EXPECT_EQ(b[74], 0x0E) << "finetune -2 as a signed nibble";
  EXPECT_EQ(b[75], 33);
  EXPECT_EQ(BE16(b, 76), 5u);
  EXPECT_EQ(BE16(b, 78), 10u);
  // An unused slot has length 0 but still a loop length of one word, the same as a one-shot
  // sample.
  EXPECT_EQ(BE16(b, 20 + 30 * 17 + 22), 0u) << "slot 18 is empty";
  EXPECT_EQ(BE16(b, 20 + 30 * 17 + 28), 1u);

  EXPECT_EQ(b[950], 1) << "song length";
  EXPECT_EQ(b[951], 127);
  EXPECT_EQ(b[952], 0);
  EXPECT_EQ(std::string(b.begin() + 1080, b.begin() + 1084), "M.K.");

  using Bytes = std::vector<uint8_t>;
  // The sample number is split around the period: its low nibble is the top half of the third
  // byte, beside the effect. Here 0x1F is sample 1 with effect F.
  EXPECT_EQ(ModCell(b, 0, 0), (Bytes{0x00, 0xD6, 0x1F, 0x82})) << "C-3 with tempo 130";
  EXPECT_EQ(ModCell(b, 0, 1), (Bytes{0x00, 0x71, 0x2C, 0x20})) << "B-3 at volume 32";
  EXPECT_EQ(ModCell(b, 1, 2), (Bytes{0x00, 0x00, 0x0C, 0x00})) << "key-off";
  EXPECT_EQ(ModCell(b, 1, 3), (Bytes{0x00, 0x00, 0x0E, 0x8C})) << "panning";
  // Sample 17 is 0x11, so one nibble goes into the first byte above the period 0x0D6 and the other
  // into the third byte.
  EXPECT_EQ(ModCell(b, 2, 0), (Bytes{0x10, 0xD6, 0x10, 0x00})) << "sample 17";
  EXPECT_EQ(ModCell(b, 3, 0), (Bytes{0, 0, 0, 0}));

  const size_t data = 1084 + 1024;
  EXPECT_EQ(b[data], 0) << "a one-shot starts with a silent word";
  EXPECT_EQ(b[data + 1], 0);
  EXPECT_NEAR(int8_t(b[data + 2]), 64, 1);
  EXPECT_NEAR(int8_t(b[data + 100 + 2]), 32, 1) << "looped samples keep their first word";
}

// Each case spoils one thing in the fixture that the layout test shows to be writable, so the
// refusal comes from that change. Note 72 is one semitone past 71, which lands on period 113. A
// volume beside an effect fails because both need the cell's single effect column.
TEST(ModWriter, RefusesWhatTheFormatCannotHold) {
  const std::vector<std::pair<const char*, std::function<void(Module&)>>> cases = {
      {"five channels", [](Module& m) { m.channels = 5; }},
      {"32 samples", [](Module& m) { m.instruments.resize(32, m.instruments[0]); }},
      {"note above B-3", [](Module& m) { m.patterns[0].At(5, 0) = {72, 1, -1, 0, 0}; }},
      {"note below C-1", [](Module& m) { m.patterns[0].At(5, 0) = {23, 1, -1, 0, 0}; }},
      {"note without sample", [](Module& m) { m.patterns[0].At(5, 0) = {60, 0, -1, 0, 0}; }},
      {"odd loop", [](Module& m) { m.instruments[1].sample.loopStart = 11; }},
      {"volume and effect", [](Module& m) { m.patterns[0].At(5, 0) = {60, 1, 20, 0xA, 1}; }},
      {"order past patterns", [](Module& m) { m.order = {0, 1}; }},
      {"pattern of 32 rows", [](Module& m) { m.patterns[0] = Pattern(32, 4); }},
  };
  TempDir dir;
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    // A fresh fixture for each case keeps one case's damage out of the next.
    Module m = ModFixture();
    spoil(m);
    std::string error;
    EXPECT_FALSE(WriteMod(m, dir.path() + "t.mod", error));
    EXPECT_FALSE(error.empty());
  }
}

// ---- XM ------------------------------------------------------------------------------------

Module XmFixture() {
  Module m;
  m.title = "Round trip";
  m.channels = 6;
  m.speed = 5;
  m.tempo = 140;
  // The odd pitch makes the tuning need a fraction of a semitone: 22050 Hz lies about 16.78
  // semitones above 8363 Hz, less 1.3 gives about 15.48, so relative note and finetune must both
  // be right.
  Instrument a = With(Flat("sine", 0, 22050, 61.3, 0));
  for (int i = 0; i < 300; ++i) a.sample.pcm.push_back(float(0.9 * std::sin(i * 0.37)));
  a.sample.loopStart = 100;
  a.sample.loopLength = 150;
  a.sample.volume = 40;
  a.sample.pan = 200;
  a.volume.points = {{0, 0}, {10, 64}, {30, 0}};
  a.volume.sustain = 1;
  a.volume.fadeout = 900;
  a.vibrato = {40, 3, 12};
  m.instruments.push_back(a);
  Instrument b = With(Flat("edge", 6, 44100, 40, 0));
  // From 32767 to -32767 the step is -65534, which is stored as 2 in 16 bits; adding 2 to 32767
  // wraps back to -32767.
  b.sample.pcm = {1.0f, -1.0f, 1.0f, -1.0f, 0.5f, 0.0f};  // deltas that wrap 16 bits
  m.instruments.push_back(b);
  // The two lengths differ so that a row count fixed at 64 would show up in the second pattern.
  Pattern p(64, 6), q(32, 6);
  p.At(0, 0) = {60, 1, 64, 0xF, 0x80};      // every field
  p.At(0, 5) = {kKeyOff, 0, -1, 0, 0};      // key-off only
  p.At(1, 2) = {12, 2, 0, 0, 0};            // lowest note, volume 0 (still written)
  p.At(63, 3) = {107, 1, -1, 0, 0x37};      // highest note, arpeggio: a parameter only
  q.At(31, 1) = {kNoNote, 0, -1, kFxPatternBreak, 0};  // an effect without parameter
  m.patterns = {p, q};
  // Three orders over two patterns, so that a mix-up of the two counts in the header is caught.
  m.order = {0, 1, 0};
  return m;
}

// Reads what the writer wrote, field by field, independently of it.
struct XmReader {
  // A reference, so the bytes must outlive the reader.
  const std::vector<uint8_t>& b;
  size_t at = 0;
  // The checked access throws at the end of the data, so a file cut short fails the test.
  uint32_t U8() { return b.at(at++); }
  uint32_t U16() { return U8() | U8() << 8; }
  uint32_t U32() { return U16() | U16() << 16; }
  // Moves on by the whole field but returns the text up to the first zero byte. A field without
  // one, such as the 17-character signature, comes back whole.
  std::string Text(size_t n) {
    std::string s(b.begin() + long(at), b.begin() + long(at + n));
    at += n;
    return s.substr(0, s.find('\0'));
  }
};

// Walks the file once from front to back, so each read depends on the ones before it leaving the
// position right. Fields that are not compared must still be read or skipped.
TEST(XmWriter, RoundTripsHeaderPatternsAndDeltaSamples) {
  const Module m = XmFixture();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteXm(m, dir.path() + "t.xm", error)) << error;
  const std::vector<uint8_t> bytes = ReadBytes(dir.path() + "t.xm");
  XmReader r{bytes};
  EXPECT_EQ(r.Text(17), "Extended Module: ");
  EXPECT_EQ(r.Text(20), "Round trip");
  EXPECT_EQ(r.U8(), 0x1Au);
  r.Text(20);
  EXPECT_EQ(r.U16(), 0x0104u);
  // The stored size counts from its own first byte, so the position is taken before reading it.
  // The jump below then passes the order table, whatever its length.
  const size_t headerStart = r.at;
  const uint32_t headerSize = r.U32();
  EXPECT_EQ(r.U16(), 3u) << "orders";
  EXPECT_EQ(r.U16(), 0u) << "restart";
  EXPECT_EQ(r.U16(), 6u) << "channels";
  EXPECT_EQ(r.U16(), 2u) << "patterns";
  EXPECT_EQ(r.U16(), 2u) << "instruments";
  EXPECT_EQ(r.U16(), 1u) << "linear frequencies";
  EXPECT_EQ(r.U16(), 5u);
  EXPECT_EQ(r.U16(), 140u);
  EXPECT_EQ(r.U8(), 0u);
  EXPECT_EQ(r.U8(), 1u);
  EXPECT_EQ(r.U8(), 0u);
  r.at = headerStart + headerSize;

  for (const Pattern& expected : m.patterns) {
    const size_t start = r.at;
    const uint32_t headerLength = r.U32();
    EXPECT_EQ(r.U8(), 0u);
    ASSERT_EQ(r.U16(), uint32_t(expected.rows));
    const uint32_t packed = r.U16();
    r.at = start + headerLength;
    const size_t end = r.at + packed;
    for (const Cell& c : expected.cells) {
      uint32_t flags = r.U8(), note = 0, instrument = 0, volume = 0, effect = 0, param = 0;
      // Without the top bit this byte would be the note itself and the cell would have no flags,
      // so reading on would misplace everything after it.
      ASSERT_TRUE(flags & 0x80) << "every cell packed";
      if (flags & 1) note = r.U8();
      if (flags & 2) instrument = r.U8();
      if (flags & 4) volume = r.U8();
      if (flags & 8) effect = r.U8();
      if (flags & 16) param = r.U8();
      // XM notes start at 1 for MIDI 12, so 60 becomes 49 and 107 becomes 96, just under the
      // key-off's 97. Key-off is tested before the sign, so it cannot pass for an empty note.
      EXPECT_EQ(note, c.note == kKeyOff ? 97u : c.note < 0 ? 0u : uint32_t(c.note - 11));
      EXPECT_EQ(instrument, uint32_t(c.instrument));
      // Volumes are stored from 0x10 up, which keeps volume 0 (0x10) apart from no volume (0).
      EXPECT_EQ(volume, c.volume < 0 ? 0u : uint32_t(0x10 + c.volume));
      EXPECT_EQ(effect, c.effect);
      EXPECT_EQ(param, c.param);
    }
    // The packed size in the pattern header must agree with the bytes the cells really took.
    EXPECT_EQ(r.at, end);
  }

  for (const Instrument& in : m.instruments) {
    SCOPED_TRACE(in.sample.name);
    const size_t start = r.at;
    const uint32_t size = r.U32();
    EXPECT_EQ(r.Text(22), in.sample.name);
    r.U8();
    EXPECT_EQ(r.U16(), 1u);
    EXPECT_EQ(r.U32(), 40u);
    r.at += 96;
    // The table has 12 slots however many points are in use, so all are read to keep the position;
    // only the used ones are compared.
    for (size_t i = 0; i < 12; ++i) {
      const uint32_t tick = r.U16(), level = r.U16();
      if (i < in.volume.points.size()) {
        EXPECT_EQ(tick, uint32_t(in.volume.points[i].tick));
        EXPECT_EQ(level, uint32_t(in.volume.points[i].level));
      }
    }
    // Passes the panning envelope, 12 points of 4 bytes like the volume envelope before it.
    r.at += 48;
    EXPECT_EQ(r.U8(), in.volume.points.size());
    r.U8();
    EXPECT_EQ(r.U8(), uint32_t(std::max(in.volume.sustain, 0)));
    r.at += 5;
    EXPECT_EQ(r.U8(), in.volume.points.empty() ? 0u : 3u) << "envelope on, with sustain";
    r.U8();
    r.U8();
    EXPECT_EQ(r.U8(), uint32_t(in.vibrato.sweep));
    EXPECT_EQ(r.U8(), uint32_t(in.vibrato.depth));
    EXPECT_EQ(r.U8(), uint32_t(in.vibrato.rate));
    EXPECT_EQ(r.U16(), uint32_t(in.volume.fadeout));
    // The instrument size also counts from its own first byte; the sample header starts right
    // behind it.
    r.at = start + size;

    const Sample& s = in.sample;
    // Lengths and loop points are in bytes, two for each 16-bit sample: 300 samples give 600.
    EXPECT_EQ(r.U32(), s.pcm.size() * 2);
    EXPECT_EQ(r.U32(), s.loopStart * 2);
    EXPECT_EQ(r.U32(), s.loopLength * 2);
    EXPECT_EQ(r.U8(), uint32_t(s.volume));
    const int finetune = int8_t(r.U8());
    EXPECT_EQ(r.U8(), s.loopLength ? 0x11u : 0x10u);
    EXPECT_EQ(r.U8(), uint32_t(s.pan));
    const int relative = int8_t(r.U8());
    r.U8();
    EXPECT_EQ(r.Text(22), s.name);
    // C-4 at relative note 0 plays at 8363 Hz; MIDI 60 must sound at its pitch.
    const double playedHz = 8363.0 * std::exp2((relative + finetune / 128.0) / 12.0);
    // The tolerance is half a finetune step of 1/128 semitone, the largest error that rounding to
    // the nearest step can leave.
    EXPECT_NEAR(12 * std::log2(playedHz / s.rate), 60 - s.pitch, 1.0 / 256);
    // Each stored number is the difference from the sample before, starting from 0. The sum is cut
    // to 16 bits at every step so that wrapped differences come out right.
    int16_t value = 0;
    for (float x : s.pcm) {
      value = int16_t(value + int16_t(r.U16()));
      EXPECT_EQ(value, int16_t(std::lround(x * 32767.0f)));
    }
  }
  // Nothing may follow the last sample.
  EXPECT_EQ(r.at, bytes.size());
}

TEST(XmWriter, RefusesWhatTheFormatCannotHold) {
  const std::vector<std::pair<const char*, std::function<void(Module&)>>> cases = {
      {"note below C-0", [](Module& m) { m.patterns[0].At(2, 0) = {11, 1, -1, 0, 0}; }},
      {"note above B-7", [](Module& m) { m.patterns[0].At(2, 0) = {108, 1, -1, 0, 0}; }},
      {"33 channels", [](Module& m) { m.channels = 33; }},
      {"pattern of other width", [](Module& m) { m.patterns[1] = Pattern(32, 4); }},
      {"13 envelope points",
       [](Module& m) {
         // Ten points join the three there are. Their ticks run from 43 to 52, after the last one
         // at 30, so the count alone is wrong.
         for (int i = 3; i < 13; ++i) m.instruments[0].volume.points.push_back({40 + i, 0});
       }},
      {"envelope not from tick 0", [](Module& m) { m.instruments[0].volume.points[0].tick = 5; }},
      {"envelope going back", [](Module& m) { m.instruments[0].volume.points[2].tick = 4; }},
      {"loop past the end", [](Module& m) { m.instruments[0].sample.loopLength = 250; }},
      {"unknown instrument", [](Module& m) { m.patterns[0].At(2, 0) = {60, 3, -1, 0, 0}; }},
  };
  TempDir dir;
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    Module m = XmFixture();
    spoil(m);
    std::string error;
    EXPECT_FALSE(WriteXm(m, dir.path() + "t.xm", error));
    EXPECT_FALSE(error.empty());
  }
}

// ---- Both, through the mixer ---------------------------------------------------------------

// A looped sine of whole cycles: its exact pitch is known.
Sample Sine(double rate, double hz) {
  const int cycles = 64;
  // Rounded to an even length, as MOD counts in words of two samples. At 22050 Hz and 440 Hz,
  // 3207.27 becomes 3208.
  const size_t length = 2 * size_t(std::lround(cycles * rate / hz / 2));
  Sample s;
  s.name = "sine";
  s.rate = rate;
  // The pitch is taken from the rounded length, not from the wanted frequency: 64 x 22050 / 3208
  // is about 439.90 Hz. This keeps the rounding error out of the tuning measurement.
  s.pitch = HzNote(cycles * rate / double(length));
  for (size_t i = 0; i < length; ++i)
    s.pcm.push_back(float(0.8 * std::sin(kTwoPi * cycles * double(i) / double(length))));
  s.loopLength = length;
  return s;
}

// Positive-going zero crossings, interpolated, over [from, to) seconds of the left channel.
double MeasureHz(const MusicRender& r, int rate, double from, double to) {
  // Crossing times cannot be negative, so -1 marks that none has been found yet.
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = size_t(from * rate); i + 1 < size_t(to * rate); ++i) {
    const double a = r.stereo[2 * i], b = r.stereo[2 * i + 2];
    if (a < 0 && b >= 0) {
      // Places the crossing on the line between the two samples: from -0.25 to 0.75 it lies a
      // quarter of a sample after i.
      const double t = double(i) + a / (a - b);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  // n crossings span n - 1 periods. With fewer than two there is no period to measure, and the 0
  // returned makes the caller's ratio check fail, so silence does not pass.
  return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0;
}

TEST(ModuleTuning, NotesSoundAtTheirPitchAndTheSongEnds) {
  struct Case {
    const char* file;
    double rate;
    double tolerance;  // MOD periods are whole numbers: a few cents off at the top
    bool (*write)(const Module&, const std::string&, std::string&);
  };
  // The MOD sample's rate is chosen to leave room for the notes: 76 can be written here, while the
  // MOD fixture's tuning already refuses 72.
  const Case cases[] = {{"t.mod", ModRateForTopNote(81, 69), 0.006, WriteMod},
                        {"t.xm", 22050, 0.001, WriteXm}};
  constexpr int kRate = 44100;
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Module m;
    m.channels = 4;
    m.instruments.push_back(With(Sine(c.rate, 440.0)));
    Pattern p(64, 4);
    p.At(0, 0) = {69, 1, -1, 0, 0};
    p.At(32, 0) = {76, 1, -1, 0, 0};
    m.patterns = {p};
    m.order = {0};
    std::string error;
    ASSERT_TRUE(c.write(m, dir.path() + c.file, error)) << error;
    // The 20 seconds are only a limit. The song lasts 64 x 0.12 = 7.68 s, so an ended render shows
    // that the song stopped by itself.
    const MusicRender r = RenderMusic(dir.path() + c.file, kRate, 20.0, true);
    ASSERT_TRUE(r.loaded) << r.error;
    EXPECT_TRUE(r.ended);
    EXPECT_NEAR(r.seconds, ModuleSeconds(m), 0.25) << "the mixer buffers a few blocks ahead";
    // Speed 6 at tempo 125 gives 0.12 s a row, so the second note starts at 3.84 s. The windows,
    // 0.5 to 3.54 s and 4.34 to 7.38 s, keep clear of the note changes and of the song's end.
    const double row = 6 * 2.5 / 125;
    EXPECT_NEAR(MeasureHz(r, kRate, 0.5, 32 * row - 0.3) / 440.0, 1.0, c.tolerance);
    EXPECT_NEAR(MeasureHz(r, kRate, 32 * row + 0.5, 64 * row - 0.3) / NoteHz(76), 1.0,
                c.tolerance);
  }
}
}  // namespace
