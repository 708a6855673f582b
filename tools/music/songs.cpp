#include "songs.h"

#include "composer.h"
#include "instruments.h"
#include "mod_write.h"

namespace {
Instrument Use(Sample s, int volume, int pan = 128) {
  Instrument in;
  in.sample = std::move(s);
  in.sample.volume = volume;
  in.sample.pan = pan;
  return in;
}

// ---- Static Grid: ProTracker, four channels, 130 BPM, A minor ---------------------------
// Channels: 0 kick and snare, 1 hats and crash, 2 bass, 3 lead or arpeggio.
Module StaticGrid() {
  Arranger a(4);
  // Drums are hit at MIDI 60; each sample's rate puts that on a period it plays well at.
  const int kick = a.AddInstrument(Use(MakeKick(ModRateForTopNote(69, 60)), 64));
  const int snare = a.AddInstrument(Use(MakeSnare(ModRateForTopNote(69, 60)), 54));
  const int hat = a.AddInstrument(Use(MakeHat(ModRateForTopNote(64, 60), false), 34));
  const int open = a.AddInstrument(Use(MakeHat(ModRateForTopNote(64, 60), true), 30));
  const int crash = a.AddInstrument(Use(MakeCrash(ModRateForTopNote(64, 60)), 34));
  const int bass = a.AddInstrument(Use(MakeBass(ModRateForTopNote(56, 45), 45, MaxPartialHz(11)), 50));
  const int lead = a.AddInstrument(Use(MakeLead(ModRateForTopNote(84, 72), 72, MaxPartialHz(12)), 40));
  const int pluck = a.AddInstrument(Use(MakePluck(ModRateForTopNote(87, 72), 72, MaxPartialHz(15)), 38));

  const Kit beat = {{'k', kick, 64}, {'s', snare, 54}, {'g', snare, 22},
                    {'1', snare, 18}, {'2', snare, 28}, {'3', snare, 40}, {'4', snare, 54}};
  const Kit hats = {{'h', hat, 34}, {'g', hat, 18}, {'O', open, 28}, {'c', crash, 34}};
  const std::string groove =
      "k...s...k.k.s... k...s...k.k.s..k k...s...k.k.s... k...s...k.k.s.gs";
  const std::string ticks = "g.hgg.hgg.hgg.O.";
  const std::string roll = "k...s...k.k.s... k...s...k.k.s... k...s...k.k.s... 1.1.2.2.33334444";

  const auto verse = ParseChords("Am F G Am");
  const auto turn = ParseChords("Dm Am F E");
  const auto bridge = ParseChords("F F G G Am Am E E");
  const std::string melodyA =
      "E5:3 A4:3 C5:2 E5:2 D5:2 C5:2 B4:2  A4:3 F4:3 A4:2 C5:4 B4:2 A4:2 "
      "B4:3 G4:3 B4:2 D5:4 C5:2 B4:2  A4:6 r:2 E4:2 G4:2 A4:2 C5:2";
  const std::string melodyA2 =
      "E5:3 A4:3 C5:2 E5:2 D5:2 C5:2 B4:2  A4:3 F4:3 A4:2 C5:4 B4:2 A4:2 "
      "B4:3 G4:3 B4:2 D5:4 C5:2 B4:2  A4:4 C5:2 E5:2 A5:6 G5:2";
  const std::string melodyB =
      "F5:3 E5:3 D5:2 A4:4 D5:2 E5:2  C5:3 B4:3 A4:2 E4:4 A4:2 B4:2 "
      "C5:3 A4:3 F4:2 A4:2 C5:2 F5:2 E5:2  G#4:4 B4:4 E5:4 D5:2 B4:2";
  const std::string melodyB2 =
      "F5:3 E5:3 D5:2 A4:4 D5:2 E5:2  C5:3 B4:3 A4:2 E4:4 A4:2 B4:2 "
      "C5:3 A4:3 F4:2 A4:2 C5:2 F5:2 E5:2  B4:2 E5:2 G#5:4 E5:4 D5:2 B4:2";
  const std::string arp = "0232 4232 0232 5432";
  const std::string rolling = ".xxo.xxo.xxo.xxo";

  // The player pans MOD channels left, right, right, left; kick and bass belong centred.
  a.Pan(0, 0, 0, 0x80);
  a.Pan(2, 0, 0, 0x80);

  int bar = 0;
  // Intro: the arpeggio alone, then hats, bass and kick join.
  Arp(a, 3, bar, 8, verse, arp, pluck, 57);
  a.Fade(3, bar, 4, 0.3, 1.0);
  Drums(a, 1, bar + 4, 4, ticks, hats);
  Bass(a, 2, bar + 4, 4, verse, "x.......x.....o.", bass, 33);
  Drums(a, 0, bar + 6, 2, "k...k...k...k...", beat);
  bar += 8;
  // Verse: the full groove under the two themes.
  for (int part = 0; part < 2; ++part) {
    Drums(a, 0, bar, 16, groove, beat);
    Drums(a, 1, bar, 16, ticks, hats);
    Drums(a, 1, bar, 1, "c...............", hats);
    Bass(a, 2, bar, 8, verse, rolling, bass, 33);
    Bass(a, 2, bar + 8, 8, turn, rolling, bass, 33);
    Melody(a, 3, bar, 4, melodyA, lead);
    Melody(a, 3, bar + 4, 4, melodyA2, lead);
    Melody(a, 3, bar + 8, 4, melodyB, lead);
    Melody(a, 3, bar + 12, 4, melodyB2, lead);
    bar += 16;
    if (part == 1) break;
    // Break: bass drones under the arpeggio; a snare roll leads back in.
    Arp(a, 3, bar, 8, verse, arp, pluck, 57);
    Bass(a, 2, bar, 8, verse, "x...............", bass, 33);
    Drums(a, 1, bar, 8, "....h.......h...", hats);
    Drums(a, 0, bar + 4, 4, roll, beat);
    bar += 8;
  }
  // Bridge: new harmony, the arpeggio carries the tune.
  Drums(a, 0, bar, 8, groove, beat);
  Drums(a, 1, bar, 8, ticks, hats);
  Drums(a, 1, bar, 1, "c...............", hats);
  Bass(a, 2, bar, 8, bridge, rolling, bass, 33);
  Arp(a, 3, bar, 8, bridge, arp, pluck, 57);
  bar += 8;
  // Last theme, then the outro fades over the opening chords and lands on A.
  Drums(a, 0, bar, 8, groove, beat);
  Drums(a, 1, bar, 8, ticks, hats);
  Drums(a, 1, bar, 1, "c...............", hats);
  Bass(a, 2, bar, 8, turn, rolling, bass, 33);
  Melody(a, 3, bar, 4, melodyB, lead);
  Melody(a, 3, bar + 4, 4, melodyB2, lead);
  bar += 8;
  Drums(a, 0, bar, 7, groove, beat);
  Drums(a, 1, bar, 7, ticks, hats);
  Bass(a, 2, bar, 7, verse, rolling, bass, 33);
  Arp(a, 3, bar, 7, verse, arp, pluck, 57);
  for (int ch = 0; ch < 4; ++ch) a.Fade(ch, bar, 7, 1.0, 0.25);
  bar += 7;
  Drums(a, 0, bar, 1, "k...............", beat);
  Drums(a, 1, bar, 1, "c...............", hats);
  a.Note(2, bar, 0, 33, bass, 40);
  a.Note(3, bar, 0, 69, pluck, 40);
  a.Off(2, bar, 12);
  return a.Build("Static Grid", 6, 130);
}
}  // namespace

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {
      {"static_grid.mod", StaticGrid},
  };
  return songs;
}
