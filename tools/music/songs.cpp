#include "songs.h"

#include <algorithm>
#include <functional>

#include "composer.h"
#include "instruments.h"
#include "mod_write.h"

namespace {
constexpr double kXmRate = 22050;

Instrument Use(Sample s, int volume, int pan = 128) {
  Instrument in;
  in.sample = std::move(s);
  in.sample.volume = volume;
  in.sample.pan = pan;
  return in;
}

Instrument Shell(int volume, int pan = 128) { return Use(Sample(), volume, pan); }

using Synth = std::function<Sample(double rate, double pitch, double maxHz)>;

// Pitched samples sit in the middle of the notes they play and keep every partial below the
// mixer's Nyquist at the top one. XM samples are made at one rate; a MOD sample at the rate
// that puts its top note on the top period, the best the format can do.
SampleMaker ForXm(Synth make) {
  return [make](NoteRange r) {
    const double pitch = 0.5 * (r.low + r.high);
    return make(kXmRate, pitch, MaxPartialHz(r.high - pitch));
  };
}

SampleMaker ForMod(Synth make) {
  return [make](NoteRange r) {
    const double pitch = 0.5 * (r.low + r.high);
    return make(ModRateForTopNote(r.high, pitch), pitch, MaxPartialHz(r.high - pitch));
  };
}

Synth Pad(bool minor) {
  return [minor](double rate, double pitch, double maxHz) {
    return MakePad(rate, pitch, minor, maxHz);
  };
}

// ---- Static Grid: ProTracker, four channels, 130 BPM, A minor ---------------------------
// Channels: 0 kick and snare, 1 hats and crash, 2 bass, 3 lead or arpeggio.
Module StaticGrid() {
  Arranger a(4);
  // Drums are hit at MIDI 60; each sample's rate puts that on a period it plays well at.
  const int kick = a.AddInstrument(Use(MakeKick(ModRateForTopNote(69, 60)), 64));
  const int snare = a.AddInstrument(Use(MakeSnare(ModRateForTopNote(69, 60)), 54));
  const int hat = a.AddInstrument(Use(MakeHat(ModRateForTopNote(64, 60), false), 40));
  const int open = a.AddInstrument(Use(MakeHat(ModRateForTopNote(64, 60), true), 34));
  const int crash = a.AddInstrument(Use(MakeCrash(ModRateForTopNote(64, 60)), 34));
  const int bass = a.AddPitched(Shell(40), ForMod(MakeBass));
  const int lead = a.AddPitched(Shell(44), ForMod(MakeLead));
  const int pluck = a.AddPitched(Shell(38), ForMod(MakePluck));

  const Kit beat = {{'k', kick, 64}, {'s', snare, 54}, {'g', snare, 22},
                    {'1', snare, 18}, {'2', snare, 28}, {'3', snare, 40}, {'4', snare, 54}};
  const Kit hats = {{'h', hat, 40}, {'g', hat, 22}, {'O', open, 32}, {'c', crash, 34}};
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
  const std::string rolling = "-xxo-xxo-xxo-xxo";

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

// ---- The XM songs share one palette and one channel plan ---------------------------------

// Drums, bass, lead and its echo, arpeggio, two pad channels to cross-fade chords, effects.
enum XmChannel {
  kKick, kSnare, kHats, kBassCh, kLeadCh, kEcho, kArpCh, kPadA, kPadB, kFx, kXmChannels
};

struct Palette {
  int kick, snare, clap, hat, open, crash, riser, bass, lead, pluck, padMinor, padMajor;
  Kit drums;  // k kick; s snare, g ghost snare, c clap; 1-4 a rising snare roll
  Kit hats;   // h closed, g soft closed, O open
  Kit fx;     // C crash
};

// Envelopes: a key-off releases over a few ticks instead of clicking.
Envelope Release(int attackTicks, int releaseTicks) {
  Envelope e;
  e.points = {{0, attackTicks ? 0 : 64}, {std::max(1, attackTicks), 64},
              {std::max(1, attackTicks) + releaseTicks, 0}};
  e.sustain = 1;
  return e;
}

Instrument WithEnvelope(Instrument in, Envelope e) {
  in.volume = std::move(e);
  return in;
}

// `barSeconds` sizes the riser to two bars of the song.
Palette AddPalette(Arranger& a, double barSeconds) {
  Palette p;
  p.kick = a.AddInstrument(Use(MakeKick(kXmRate), 64));
  p.snare = a.AddInstrument(Use(MakeSnare(kXmRate), 54));
  p.clap = a.AddInstrument(Use(MakeClap(kXmRate), 52, 120));
  p.hat = a.AddInstrument(Use(MakeHat(kXmRate, false), 34, 160));
  p.open = a.AddInstrument(Use(MakeHat(kXmRate, true), 28, 160));
  p.crash = a.AddInstrument(Use(MakeCrash(kXmRate), 30, 96));
  p.riser = a.AddInstrument(Use(MakeRiser(kXmRate, 2 * barSeconds), 28));
  p.bass = a.AddPitched(WithEnvelope(Shell(40), Release(0, 5)), ForXm(MakeBass));
  Instrument lead = WithEnvelope(Shell(44), Release(0, 12));
  lead.vibrato = {40, 3, 12};  // creeps in on held notes
  p.lead = a.AddPitched(lead, ForXm(MakeLead));
  p.pluck = a.AddPitched(Shell(32, 96), ForXm(MakePluck));
  p.padMinor = a.AddPitched(WithEnvelope(Shell(30), Release(24, 36)), ForXm(Pad(true)));
  p.padMajor = a.AddPitched(WithEnvelope(Shell(30), Release(24, 36)), ForXm(Pad(false)));
  p.drums = {{'k', p.kick, 64}, {'s', p.snare, 54}, {'g', p.snare, 22}, {'c', p.clap, 52},
             {'1', p.snare, 18}, {'2', p.snare, 28}, {'3', p.snare, 40}, {'4', p.snare, 54}};
  p.hats = {{'h', p.hat, 34}, {'g', p.hat, 18}, {'O', p.open, 26}};
  p.fx = {{'C', p.crash, 30}};
  return p;
}

double BarSeconds(int tempo) { return kStepsPerBar * 6 * 2.5 / tempo; }

// A crash on the first beat of a section.
void Crash(Arranger& a, const Palette& p, int bar) {
  Drums(a, kFx, bar, 1, "C...............", p.fx);
}
// A riser over the two bars before `bar`.
void Riser(Arranger& a, const Palette& p, int bar) { a.Note(kFx, bar - 2, 0, 60, p.riser); }

// ---- Voltage Run: 136 BPM, D minor: the fast one ------------------------------------------
Module VoltageRun() {
  constexpr int kTempo = 136;
  Arranger a(kXmChannels);
  const Palette p = AddPalette(a, BarSeconds(kTempo));
  const auto verse = ParseChords("Dm Bb F C");
  const auto chorus = ParseChords("Gm Dm Bb A");
  const std::string riff =
      "A4:2 D5:2 r:2 D5:2 E5:2 F5:4 E5:2  D5:2 Bb4:2 r:2 Bb4:2 C5:2 D5:4 F5:2 "
      "C5:2 F5:2 r:2 F5:2 G5:2 A5:4 G5:2  E5:6 D5:2 C5:2 E5:2 G5:4 "
      "A4:2 D5:2 r:2 D5:2 E5:2 F5:4 E5:2  D5:2 Bb4:2 r:2 Bb4:2 C5:2 D5:4 F5:2 "
      "C5:2 F5:2 r:2 F5:2 G5:2 A5:4 G5:2  E5:4 G5:4 C6:4 Bb5:2 A5:2";
  const std::string soar =
      "Bb5:6 A5:2 G5:4 D5:4  F5:6 E5:2 D5:4 A4:4  D5:4 F5:4 Bb5:4 A5:2 G5:2 "
      "E5:4 A5:4 G5:2 F5:2 E5:2 C#5:2 "
      "Bb5:6 A5:2 G5:4 D5:4  F5:6 E5:2 D5:4 A4:4  D5:4 F5:4 Bb5:4 A5:2 G5:2 "
      "C#5:4 E5:4 A5:6 r:2";
  const std::string four = "k...k...k...k...";
  const std::string fill = "k...k...k...k... k...k...k...k... k...k...k...k... k...k...k.k.k.kk";
  const std::string claps = "....c.......c... ....c.......c.g.";
  const std::string hats = "h.O.h.O.h.O.h.Og";
  const std::string arp = "0232 1234 0232 4321";
  const std::string rolling = "-xxx-xxx-xxx-xxx";
  const std::string pumping = "-xxo-xxo-xxo-xxf";

  int bar = 0;
  // Intro: pads and arpeggio rise out of nothing; the beat arrives on bar 4.
  Pads(a, kPadA, kPadB, bar, 8, verse, p.padMinor, p.padMajor, 50);
  Arp(a, kArpCh, bar, 8, verse, arp, p.pluck, 62);
  a.Fade(kArpCh, bar, 4, 0.2, 1.0);
  Drums(a, kKick, bar + 4, 4, four, p.drums);
  Drums(a, kHats, bar + 4, 4, hats, p.hats);
  Bass(a, kBassCh, bar + 4, 4, verse, "x.......x.......", p.bass, 38);
  Riser(a, p, bar + 8);
  bar += 8;
  auto groove = [&](int at, int bars, const std::vector<Chord>& chords, const std::string& bass) {
    Drums(a, kKick, at, bars, fill, p.drums);
    Drums(a, kSnare, at, bars, claps, p.drums);
    Drums(a, kHats, at, bars, hats, p.hats);
    Bass(a, kBassCh, at, bars, chords, bass, p.bass, 38);
    Crash(a, p, at);
  };
  for (int round = 0; round < 2; ++round) {
    // Verse: the riff over the driving groove, echoed a dotted eighth later.
    groove(bar, 16, verse, rolling);
    Melody(a, kLeadCh, bar, 16, riff, p.lead);
    a.Echo(kLeadCh, kEcho, bar, 16, 3, 0.4);
    Arp(a, kArpCh, bar, 16, verse, arp, p.pluck, 62, 20);
    bar += 16;
    // Chorus: the long line over pads.
    groove(bar, round == 0 ? 16 : 8, chorus, pumping);
    Melody(a, kLeadCh, bar, round == 0 ? 16 : 8, soar, p.lead);
    a.Echo(kLeadCh, kEcho, bar, round == 0 ? 16 : 8, 3, 0.4);
    Pads(a, kPadA, kPadB, bar, round == 0 ? 16 : 8, chorus, p.padMinor, p.padMajor, 50);
    Arp(a, kArpCh, bar, round == 0 ? 16 : 8, chorus, arp, p.pluck, 62);
    bar += round == 0 ? 16 : 8;
    if (round == 1) break;
    // Break: no drums; the bass holds roots, a snare roll and a riser lead back in.
    Pads(a, kPadA, kPadB, bar, 8, verse, p.padMinor, p.padMajor, 50);
    Arp(a, kArpCh, bar, 8, verse, arp, p.pluck, 62);
    Bass(a, kBassCh, bar, 8, verse, "x...............", p.bass, 38);
    Drums(a, kSnare, bar + 6, 2, "1.1.1.1.2.2.2.2. 3.3.3333 44444444", p.drums);
    Riser(a, p, bar + 8);
    bar += 8;
  }
  // Outro: the verse groove thins and fades; the last Dm rings out.
  Drums(a, kKick, bar, 7, four, p.drums);
  Drums(a, kHats, bar, 7, hats, p.hats);
  Bass(a, kBassCh, bar, 7, verse, rolling, p.bass, 38);
  Arp(a, kArpCh, bar, 7, verse, arp, p.pluck, 62);
  Pads(a, kPadA, kPadB, bar, 7, verse, p.padMinor, p.padMajor, 50);
  for (int ch : {kKick, kHats, kBassCh, kArpCh}) a.Fade(ch, bar, 7, 1.0, 0.3);
  bar += 7;
  Crash(a, p, bar);
  Drums(a, kKick, bar, 1, "k...............", p.drums);
  a.Note(kBassCh, bar, 0, 38, p.bass, 40);
  a.Off(kBassCh, bar, 8);
  a.Note(kPadA, bar, 0, 50, p.padMinor);
  a.Off(kPadA, bar, 6);
  return a.Build("Voltage Run", 6, kTempo);
}

// ---- Dark Current: 122 BPM, E minor: the heavy, brooding one ------------------------------
// Half-time drums under the first theme; the second doubles up to four on the floor.
Module DarkCurrent() {
  constexpr int kTempo = 122;
  Arranger a(kXmChannels);
  const Palette p = AddPalette(a, BarSeconds(kTempo));
  const auto main = ParseChords("Em C Am B");
  const auto dark = ParseChords("Em F Em D");
  const std::string haunt =
      "B4:6 G4:2 E4:4 F#4:2 G4:2  E5:6 D5:2 C5:4 G4:2 A4:2  C5:6 B4:2 A4:4 E4:4 "
      "D#5:8 F#5:4 B4:4 "
      "B4:6 G4:2 E4:4 F#4:2 G4:2  E5:6 D5:2 C5:4 G4:2 A4:2  C5:6 B4:2 A4:4 E5:2 D#5:2 "
      "B4:8 r:8";
  const std::string rise =
      "E5:4 G5:4 F#5:4 E5:4  F5:6 E5:2 C5:4 A4:4  G5:6 F#5:2 E5:4 B4:4  A4:4 D5:4 F#5:4 A5:4 "
      "B5:6 A5:2 G5:4 E5:4  A5:6 G5:2 F5:4 C5:4  G5:6 F#5:2 E5:4 B4:4  F#5:8 D5:4 r:4";
  const std::string halfKick = "k.........k.....";
  const std::string halfSnare = "........s....... ........s.....g.";
  const std::string four = "k...k...k...k...";
  const std::string backbeat = "....s.......s... ....s.......s.gg";
  const std::string hats = "ghgh ghgh ghgh ghgO";
  const std::string arp = "0..2..3..2..4.3.";
  const std::string arpFast = "0232 0232 0242 3232";
  const std::string heavy = "x..x..x.x..x..o.";

  int bar = 0;
  // Intro: the phrygian pads alone, a slow arpeggio and a riser into the beat.
  Pads(a, kPadA, kPadB, bar, 8, dark, p.padMinor, p.padMajor, 52);
  Arp(a, kArpCh, bar + 2, 6, dark, arp, p.pluck, 64);
  a.Fade(kArpCh, bar + 2, 4, 0.3, 1.0);
  Bass(a, kBassCh, bar + 4, 4, dark, "x...............", p.bass, 40);
  Riser(a, p, bar + 8);
  bar += 8;
  for (int round = 0; round < 2; ++round) {
    // First theme over half-time drums.
    Crash(a, p, bar);
    Drums(a, kKick, bar, 16, halfKick, p.drums);
    Drums(a, kSnare, bar, 16, halfSnare, p.drums);
    Drums(a, kHats, bar, 16, hats, p.hats);
    Bass(a, kBassCh, bar, 16, main, heavy, p.bass, 40);
    Melody(a, kLeadCh, bar, 16, haunt, p.lead);
    a.Echo(kLeadCh, kEcho, bar, 16, 6, 0.35);
    Arp(a, kArpCh, bar, 16, main, arp, p.pluck, 64, 22);
    Pads(a, kPadA, kPadB, bar + 8, 8, main, p.padMinor, p.padMajor, 52, 22);
    bar += 16;
    // Second theme: the drums double up.
    const int bars = round == 0 ? 16 : 8;
    Crash(a, p, bar);
    Drums(a, kKick, bar, bars, four, p.drums);
    Drums(a, kSnare, bar, bars, backbeat, p.drums);
    Drums(a, kHats, bar, bars, hats, p.hats);
    Bass(a, kBassCh, bar, bars, dark, "-xxo-xxo-xxo-xxo", p.bass, 40);
    Melody(a, kLeadCh, bar, bars, rise, p.lead);
    a.Echo(kLeadCh, kEcho, bar, bars, 3, 0.35);
    Arp(a, kArpCh, bar, bars, dark, arpFast, p.pluck, 64, 24);
    Pads(a, kPadA, kPadB, bar, bars, dark, p.padMinor, p.padMajor, 52);
    bar += bars;
    if (round == 1) break;
    // Break: pads and a lone arpeggio; the snare rolls back in.
    Pads(a, kPadA, kPadB, bar, 8, main, p.padMinor, p.padMajor, 52);
    Arp(a, kArpCh, bar, 8, main, arp, p.pluck, 64);
    Bass(a, kBassCh, bar + 4, 4, main, "x.......x.......", p.bass, 40);
    Drums(a, kSnare, bar + 6, 2, "1...1...2...2... 3.3.3.3.4444 4444", p.drums);
    Riser(a, p, bar + 8);
    bar += 8;
  }
  // Outro: half-time again, fading under the pads, ending on E minor.
  Drums(a, kKick, bar, 7, halfKick, p.drums);
  Drums(a, kSnare, bar, 7, halfSnare, p.drums);
  Drums(a, kHats, bar, 7, hats, p.hats);
  Bass(a, kBassCh, bar, 7, main, heavy, p.bass, 40);
  Arp(a, kArpCh, bar, 7, main, arp, p.pluck, 64);
  Pads(a, kPadA, kPadB, bar, 7, main, p.padMinor, p.padMajor, 52);
  for (int ch : {kKick, kSnare, kHats, kBassCh, kArpCh}) a.Fade(ch, bar, 7, 1.0, 0.3);
  bar += 7;
  Crash(a, p, bar);
  Drums(a, kKick, bar, 1, "k...............", p.drums);
  a.Note(kBassCh, bar, 0, 40, p.bass, 40);
  a.Off(kBassCh, bar, 8);
  a.Note(kPadA, bar, 0, 52, p.padMinor);
  a.Off(kPadA, bar, 6);
  return a.Build("Dark Current", 6, kTempo);
}

// ---- Split Horizon: 140 BPM, C minor: the finale, driven by arpeggios ---------------------
Module SplitHorizon() {
  constexpr int kTempo = 140;
  Arranger a(kXmChannels);
  const Palette p = AddPalette(a, BarSeconds(kTempo));
  const auto verse = ParseChords("Cm Ab Eb Bb");
  const auto chorus = ParseChords("Fm Ab Bb Cm");
  const std::string run =
      "G5:2 Eb5:2 C5:2 Eb5:2 G5:2 C6:2 Bb5:2 G5:2  Ab5:2 Eb5:2 C5:2 Eb5:2 Ab5:2 C6:2 Bb5:2 Ab5:2 "
      "G5:2 Eb5:2 Bb4:2 Eb5:2 G5:2 Bb5:2 Ab5:2 G5:2  F5:4 D5:4 Bb4:4 D5:2 F5:2";
  const std::string wide =
      "C6:6 Ab5:2 F5:4 G5:2 Ab5:2  Eb5:6 C5:2 Ab4:4 Bb4:2 C5:2  D5:6 F5:2 Bb5:4 Ab5:2 G5:2 "
      "G5:8 Eb5:4 C5:4 "
      "C6:6 Ab5:2 F5:4 G5:2 Ab5:2  Eb5:6 C5:2 Ab4:4 Bb4:2 C5:2  D5:6 F5:2 Bb5:4 C6:2 D6:2 "
      "C6:8 r:8";
  const std::string four = "k...k...k...k...";
  const std::string fill = "k...k...k...k... k...k...k...k... k...k...k...k... k...k...k...kkkk";
  const std::string claps = "....c.......c...";
  const std::string hats = "hhOh hhOh hhOh hhOh";
  const std::string arp = "0123 4321 0123 4543";
  const std::string octaves = "x.o.x.o.x.o.x.o.";

  int bar = 0;
  // Intro: the arpeggio alone, then kick and octave bass; a riser into the first run.
  Arp(a, kArpCh, bar, 8, verse, arp, p.pluck, 60);
  a.Fade(kArpCh, bar, 4, 0.2, 1.0);
  Drums(a, kKick, bar + 4, 4, four, p.drums);
  Drums(a, kHats, bar + 6, 2, "..O...O...O...O.", p.hats);
  Bass(a, kBassCh, bar + 4, 4, verse, "x.......x.......", p.bass, 36);
  Riser(a, p, bar + 8);
  bar += 8;
  auto groove = [&](int at, int bars, const std::vector<Chord>& chords) {
    Crash(a, p, at);
    Drums(a, kKick, at, bars, fill, p.drums);
    Drums(a, kSnare, at, bars, claps, p.drums);
    Drums(a, kHats, at, bars, hats, p.hats);
    Bass(a, kBassCh, at, bars, chords, octaves, p.bass, 36);
  };
  for (int round = 0; round < 2; ++round) {
    groove(bar, 16, verse);
    Melody(a, kLeadCh, bar, 16, run, p.lead);
    a.Echo(kLeadCh, kEcho, bar, 16, 3, 0.4);
    Arp(a, kArpCh, bar, 16, verse, arp, p.pluck, 60, 20);
    bar += 16;
    groove(bar, 16, chorus);
    Melody(a, kLeadCh, bar, 16, wide, p.lead);
    a.Echo(kLeadCh, kEcho, bar, 16, 3, 0.4);
    Pads(a, kPadA, kPadB, bar, 16, chorus, p.padMinor, p.padMajor, 53);
    Arp(a, kArpCh, bar, 16, chorus, arp, p.pluck, 60);
    bar += 16;
    if (round == 1) break;
    // Break: pads over a held bass; claps gather into a roll.
    Pads(a, kPadA, kPadB, bar, 8, verse, p.padMinor, p.padMajor, 53);
    Arp(a, kArpCh, bar, 8, verse, arp, p.pluck, 60, 24);
    Bass(a, kBassCh, bar, 8, verse, "x...............", p.bass, 36);
    Drums(a, kSnare, bar + 6, 2, "1.1.1.1.2.2.2.2. 3333333344444444", p.drums);
    Riser(a, p, bar + 8);
    bar += 8;
  }
  // Outro: the verse groove fades; a last C minor.
  Drums(a, kKick, bar, 7, four, p.drums);
  Drums(a, kHats, bar, 7, hats, p.hats);
  Bass(a, kBassCh, bar, 7, verse, octaves, p.bass, 36);
  Arp(a, kArpCh, bar, 7, verse, arp, p.pluck, 60);
  for (int ch : {kKick, kHats, kBassCh, kArpCh}) a.Fade(ch, bar, 7, 1.0, 0.3);
  bar += 7;
  Crash(a, p, bar);
  Drums(a, kKick, bar, 1, "k...............", p.drums);
  a.Note(kBassCh, bar, 0, 36, p.bass, 40);
  a.Off(kBassCh, bar, 8);
  a.Note(kPadA, bar, 0, 48, p.padMinor);
  a.Off(kPadA, bar, 6);
  return a.Build("Split Horizon", 6, kTempo);
}
}  // namespace

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {
      {"static_grid.mod", StaticGrid},
      {"voltage_run.xm", VoltageRun},
      {"dark_current.xm", DarkCurrent},
      {"split_horizon.xm", SplitHorizon},
  };
  return songs;
}
