// The composer's notations, the arranger's editing and cutting into patterns, and the
// instrument samples' loops.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "composer.h"
#include "instruments.h"
#include "synth.h"

namespace {
// Middle C, C4, is 60 and an octave is 12 semitones. The octave number changes at C, so B3 is 59,
// one below C4. A sharp adds one and a flat takes one away: Bb5 is 72 + 11 - 1 = 82.
TEST(Notation, NoteNamesAndChords) {
  const std::pair<const char*, int> notes[] = {{"C4", 60}, {"A4", 69}, {"B3", 59},
                                               {"F#2", 42}, {"Bb5", 82}, {"C#6", 85}};
  for (const auto& [name, midi] : notes) EXPECT_EQ(ParseNote(name), midi) << name;

  const std::vector<Chord> chords = ParseChords("Am F C#m Bb Ebm");
  ASSERT_EQ(chords.size(), 5u);
  // Roots count semitones up from C, without an octave: Eb is 4 - 1 = 3. The b in "Bb" is a flat,
  // and a closing m marks a minor chord.
  const int roots[] = {9, 5, 1, 10, 3};
  const bool minor[] = {true, false, true, false, true};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(chords[i].root, roots[i]) << i;
    EXPECT_EQ(chords[i].minor, minor[i]) << i;
  }
}

// The notes a channel holds, as (row, note, volume), in row order.
struct Placed {
  int row, note, volume;
  bool operator==(const Placed&) const = default;
};
// Walks the play order, not the pattern list, so a shared pattern is listed once for each time it
// plays. Key-offs are listed too, since only kNoNote is skipped.
std::vector<Placed> Notes(const Module& m, int channel) {
  std::vector<Placed> out;
  int row = 0;
  for (int o : m.order) {
    const Pattern& p = m.patterns[size_t(o)];
    // The row count runs on across patterns and ignores effects, so a pattern break does not
    // shorten it.
    for (int r = 0; r < p.rows; ++r, ++row)
      if (p.At(r, channel).note != kNoNote)
        out.push_back({row, p.At(r, channel).note, p.At(r, channel).volume});
  }
  return out;
}

TEST(Arranger, WritesMelodyBassArpeggioAndPadsWhereTheNotationSays) {
  Arranger a(4);
  const int inst = a.AddInstrument(Instrument());
  // The numbers after the channel are the first bar and the count of bars, at 16 rows a bar. A
  // token is note:rows, with an optional volume. These tokens fill 3 + 2 + 2 + 1 + 8 = 16 rows; r
  // writes a key-off, while ~ writes nothing and just lets its rows pass.
  Melody(a, 0, 0, 2, "A4:3 r:2 ~:2 C5:1:40 E5:8", inst);
  // One chord lasts a bar, so the eight steps play twice per chord. x is the root, o its octave, f
  // the fifth and - a key-off. The root is the lowest one at or above the floor 33: A gives 33,
  // and F gives 41, 53 and 48.
  Bass(a, 1, 0, 2, ParseChords("Am F"), "x.o.f.-.", inst, 33);
  // Digits climb the chord tones from the floor: 0 to 4 give 57, 60, 64, 69 and 72. Spaces take no
  // row, so the 4 lands on row 4, not 5.
  Arp(a, 2, 0, 1, ParseChords("Am"), "0123 4... .... ....", inst, 57);
  // Starts at bar 4, row 64, with a chord a bar: the repeated Am is not struck again at row 80,
  // and F comes at row 96.
  Pads(a, 3, 2, 4, 3, ParseChords("Am Am F"), inst, inst, 57);
  const Module m = a.Build("t", 6, 125);

  EXPECT_EQ(Notes(m, 0), (std::vector<Placed>{{0, 69, -1}, {3, kKeyOff, -1}, {7, 72, 40},
                                              {8, 76, -1}, {16, 69, -1}, {19, kKeyOff, -1},
                                              {23, 72, 40}, {24, 76, -1}}))
      << "the line repeats to fill its bars";
  EXPECT_EQ(Notes(m, 1), (std::vector<Placed>{{0, 33, -1}, {2, 45, -1}, {4, 40, -1},
                                              {6, kKeyOff, -1}, {8, 33, -1}, {10, 45, -1},
                                              {12, 40, -1}, {14, kKeyOff, -1}, {16, 41, -1},
                                              {18, 53, -1}, {20, 48, -1}, {22, kKeyOff, -1},
                                              {24, 41, -1}, {26, 53, -1}, {28, 48, -1},
                                              {30, kKeyOff, -1}}));
  // Channel 2 holds the arpeggio, then the pads' F (F4 above the A3 floor) and its key-off.
  EXPECT_EQ(Notes(m, 2), (std::vector<Placed>{{0, 57, -1}, {1, 60, -1}, {2, 64, -1},
                                              {3, 69, -1}, {4, 72, -1}, {96, 65, -1},
                                              {112, kKeyOff, -1}}));
  // Pads: Am on one channel, held through the repeat; F swells on the other as Am is released.
  EXPECT_EQ(Notes(m, 3), (std::vector<Placed>{{64, 57, -1}, {96, kKeyOff, -1},
                                              {112, kKeyOff, -1}}));
}

TEST(Arranger, FadesAndEchoesScaleTheNotesOwnVolume) {
  Arranger a(2);
  Instrument quiet;
  quiet.sample.volume = 40;
  const int inst = a.AddInstrument(quiet);
  Melody(a, 0, 0, 1, "C4:8 D4:8:60", inst);
  // The factor falls in a straight line over the bar's 16 rows: 1.0 at row 0 and 0.75 at row 8, so
  // D4 gets 60 * 0.75 = 45. C4 has no volume of its own and starts from its sample's 40.
  a.Fade(0, 0, 1, 1.0, 0.5);
  // Must follow the fade, because it copies the volumes as they stand: three rows later, 40
  // becomes 20 and 45 becomes 22.5, rounded to 23.
  a.Echo(0, 1, 0, 1, 3, 0.5);
  const Module m = a.Build("t", 6, 125);
  EXPECT_EQ(Notes(m, 0), (std::vector<Placed>{{0, 60, 40}, {8, 62, 45}}));
  EXPECT_EQ(Notes(m, 1), (std::vector<Placed>{{3, 60, 20}, {11, 62, 23}}));
}

TEST(Arranger, BuildSharesPatternsEndsWithABreakAndSizesPitchedSamples) {
  Arranger a(4);
  const int drum = a.AddInstrument(Instrument());
  // Both start at 0, a value no expectation below accepts, so a maker that is never called fails
  // the test.
  NoteRange seen{0, 0}, unused{0, 0};
  const int lead = a.AddPitched(Instrument(), [&](NoteRange r) {
    seen = r;
    return Sample();
  });
  a.AddPitched(Instrument(), [&](NoteRange r) {
    unused = r;
    return Sample();
  });
  Drums(a, 0, 0, 12, "k...k...k...k...", {{'k', drum, 64}});
  Melody(a, 1, 0, 4, "E4:16 G5:16", lead);
  Melody(a, 1, 4, 8, "C4:64 C4:64", lead);  // rows 64-191 hold the same C4 twice
  const Module m = a.Build("t", 6, 125);

  // The second and third patterns hold the same notes, yet they stay apart because the last one
  // carries the break.
  EXPECT_EQ(m.order, (std::vector<int>{0, 1, 2}));
  Arranger b(4);
  // Twelve bars are 192 rows, or three patterns of 64 with identical drums.
  Drums(b, 0, 0, 12, "k...k...k...k...", {{'k', b.AddInstrument(Instrument()), 64}});
  const Module shared = b.Build("t", 6, 125);
  EXPECT_EQ(shared.order, (std::vector<int>{0, 0, 1})) << "the last differs by its break";
  EXPECT_EQ(shared.patterns.size(), 2u);
  bool breaks = false;
  // The break may sit on any channel of the last row, so the four are searched.
  for (int ch = 0; ch < 4; ++ch) breaks |= shared.patterns[1].At(63, ch).effect == kFxPatternBreak;
  EXPECT_TRUE(breaks);
  // A tick lasts 2.5 / 125 = 0.02 s and a row 6 ticks, so 192 rows take 23.04 s.
  EXPECT_DOUBLE_EQ(ModuleSeconds(shared), 12 * 16 * 6 * 2.5 / 125);

  // The range spans both melodies: C4 from the second, G5 from the first.
  EXPECT_EQ(seen.low, 60);
  EXPECT_EQ(seen.high, 79);
  EXPECT_EQ(unused.low, 60) << "an instrument that never plays is made at middle C";
  EXPECT_EQ(unused.high, 60);
}

// A looped sample repeats exactly: the sample just before the loop equals the loop's last,
// so the jump back from the end continues the wave as if nothing happened.
TEST(Instruments, LoopsAreSeamlessEvenAndInTune) {
  const double modRate = 15638.2;  // an awkward MOD rate
  const std::pair<const char*, std::function<Sample()>> looped[] = {
      {"bass", [] { return MakeBass(22050, 45, 5000); }},
      {"bass, MOD rate", [=] { return MakeBass(modRate, 41.5, 3000); }},
      {"lead", [] { return MakeLead(22050, 74, 5000); }},
      {"lead, MOD rate", [=] { return MakeLead(modRate, 72.3, 4000); }},
      {"pad minor", [] { return MakePad(22050, 60, true, 6000); }},
      {"pad major", [] { return MakePad(22050, 55.5, false, 6000); }},
  };
  for (const auto& [name, make] : looped) {
    SCOPED_TRACE(name);
    const Sample s = make();
    ASSERT_GT(s.loopLength, 0u);
    // Also guards the read at loopStart - 1 below.
    ASSERT_GT(s.loopStart, 0u);
    // A MOD file counts sample lengths and loop points in two-byte words, so odd values could not
    // be stored.
    EXPECT_EQ(s.loopStart % 2, 0u);
    EXPECT_EQ(s.loopLength % 2, 0u);
    EXPECT_EQ(s.loopStart + s.loopLength, s.pcm.size());
    EXPECT_NEAR(s.pcm[s.loopStart + s.loopLength - 1], s.pcm[s.loopStart - 1], 1e-3);
    EXPECT_LE(Peak(s.pcm), 0.9001);
  }
  // The finished sample must report the pitch asked for, fractions of a semitone included, or
  // notes played from it would be out of tune.
  EXPECT_NEAR(MakeLead(22050, 74, 5000).pitch, 74, 0.01);
  EXPECT_NEAR(MakeBass(modRate, 41.5, 3000).pitch, 41.5, 0.01);
}

TEST(Instruments, OneShotsStartAndEndSilent) {
  const std::pair<const char*, std::function<Sample()>> shots[] = {
      {"kick", [] { return MakeKick(22050); }},
      {"snare", [] { return MakeSnare(16574); }},
      {"clap", [] { return MakeClap(22050); }},
      {"hat", [] { return MakeHat(24803, false); }},
      {"open hat", [] { return MakeHat(22050, true); }},
      {"crash", [] { return MakeCrash(22050); }},
      {"riser", [] { return MakeRiser(22050, 3.5); }},
      {"pluck", [] { return MakePluck(22050, 72, 5000); }},
  };
  for (const auto& [name, make] : shots) {
    SCOPED_TRACE(name);
    const Sample s = make();
    EXPECT_EQ(s.loopLength, 0u);
    // A first or last value away from zero would be heard as a click.
    EXPECT_LT(std::fabs(s.pcm.front()), 1e-3);
    EXPECT_LT(std::fabs(s.pcm.back()), 1e-3);
    // One-shots must reach the 0.9 peak, while the looped samples above only have to stay under
    // it.
    EXPECT_NEAR(Peak(s.pcm), 0.9, 1e-3);
  }
}
}  // namespace
