#include "effects.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double R = kEffectRate;

// Calls voice(t) for every sample of a signal `seconds` long.
template <typename Voice>
Signal Render(double seconds, Voice voice) {
  Signal s(Samples(seconds, R));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(voice(double(i) / R));
  return s;
}

double Db(double db) { return std::pow(10.0, db / 20.0); }

// The common end of every one-shot: no DC, nothing the mixer would alias, silent ends, and
// a peak level chosen per effect (the frequent ones sit lower).
Signal Finish(Signal s, double peakDb, double fadeOut) {
  HighPass(s, 30.0, R);
  LowPass(s, 9000.0, R);
  FadeEnds(s, R, 0.001, fadeOut);
  Normalize(s, Db(peakDb));
  return s;
}

// A struck FM bell or electric-piano tone added into s.
void AddBell(Signal& s, double start, double midi, double gain, double ratio, double decay) {
  const double hz = NoteHz(midi);
  Signal v = Render(decay, [fm = Fm(), hz, ratio, decay](double t) mutable {
    return fm.Step(hz, ratio, 2.4 * Decay(t, 0.35 * decay), R) * Rise(t, 0, 0.002) *
           Decay(t, decay);
  });
  MixInto(s, v, Samples(start, R), float(gain));
}

// A brassy stab: three detuned saws under a lowpass that opens fast and closes slowly,
// with delayed vibrato for held notes.
void AddBrass(Signal& s, double start, double dur, double midi, double gain) {
  const double hz = NoteHz(midi);
  const double tail = 0.12;
  Signal v = Render(dur + tail, [a = Osc(Osc::kSaw, 0.0), b = Osc(Osc::kSaw, 0.33),
                                 c = Osc(Osc::kSaw, 0.71), f = Svf(), hz, dur,
                                 tail](double t) mutable {
    const double vib = 1.0 + 0.006 * Rise(t, 0.35, 0.3) * std::sin(kTwoPi * 5.5 * t);
    const double x = a.Step(hz * vib, R) + b.Step(hz * vib * 1.0046, R) +
                     c.Step(hz * vib * 0.9954, R);
    f.Set(700.0 + 4200.0 * Decay(t, 0.5) * Rise(t, 0, 0.03), 1.2, R);
    const double env = Rise(t, 0, 0.012) * (1.0 - Rise(t, dur, tail));
    return f.Step(float(x / 3.0)).low * env;
  });
  MixInto(s, v, Samples(start, R), float(gain));
}

// ---- the effects -----------------------------------------------------------------------

Signal MenuClick() {  // le: two bright FM blips, C6 then G6, a short "confirm"
  Signal s = Render(0.17, [a = Fm(), b = Fm()](double t) mutable {
    double v = a.Step(NoteHz(84) * (1 + 0.06 * Decay(t, 0.02)), 2.0, 2.0 * Decay(t, 0.05), R) *
               Decay(t, 0.07);
    const double tb = t - 0.035;
    if (tb >= 0)
      v += 0.75 * b.Step(NoteHz(91), 2.0, 1.6 * Decay(tb, 0.05), R) * Rise(tb, 0, 0.002) *
           Decay(tb, 0.13);
    return v * Rise(t, 0, 0.001);
  });
  return Finish(s, -5.0, 0.01);
}

Signal MenuHover() {  // bon: a soft glassy tick, quiet because the cursor sweeps menus
  Signal s = Render(0.08, [fm = Fm()](double t) mutable {
    return fm.Step(NoteHz(88) * (1 + 0.03 * Decay(t, 0.01)), 1.0, 0.7 * Decay(t, 0.03), R) *
           Rise(t, 0, 0.002) * Decay(t, 0.06);
  });
  return Finish(s, -12.0, 0.01);
}

Signal LineStart() {  // dstart: an electric zap that rises as the line springs out
  Signal s = Render(0.3, [saw = Osc(Osc::kSaw), sq = Osc(Osc::kSquare), f = Svf(),
                          n = Noise(7)](double t) mutable {
    const double hz = 220.0 * std::exp2(1.6 * std::min(t / 0.12, 1.0));
    const double x = 0.6 * saw.Step(hz, R) + 0.4 * sq.Step(hz * 1.006, R) +
                     0.25 * n.Next() * Decay(t, 0.04);
    f.Set(500.0 + 3500.0 * Rise(t, 0, 0.12), 3.0, R);
    return f.Step(float(x)).band * Rise(t, 0, 0.003) * Decay(t, 0.28);
  });
  return Finish(s, -5.0, 0.02);
}

Signal BallBounce() {  // bo: a soft round "bop" that stays pleasant many times a second
  Signal s = Render(0.09, [fm = Fm()](double t) mutable {
    const double hz = NoteHz(76) * (1.0 + 0.22 * Decay(t, 0.03));
    return fm.Step(hz, 1.0, 1.1 * Decay(t, 0.04), R) * Rise(t, 0, 0.0015) * Decay(t, 0.085);
  });
  LowPass(s, 3500.0, R);
  return Finish(s, -11.0, 0.012);
}

Signal LineBreak() {  // ob: a harsh falling zap with crackle, the line shorting out
  Signal s = Render(0.5, [a = Osc(Osc::kSaw), b = Osc(Osc::kSaw), f = Svf(), g = Svf(),
                          n = Noise(11), gate = 0.0, hold = 0](double t) mutable {
    const double hz = 880.0 * std::exp2(-3.0 * std::min(t / 0.35, 1.0));
    double x = a.Step(hz, R) + b.Step(hz * 1.5 * 1.012, R);
    x *= 0.65 + 0.35 * std::sin(kTwoPi * 31.0 * t);  // the buzz of a bad contact
    f.Set(220.0 + 4200.0 * Decay(t, 0.35), 2.5, R);
    if (--hold <= 0) {  // crackle: noise switched on and off in random short bursts
      gate = n.Next() > 0.1 ? 1.0 : 0.0;
      hold = 30 + int(120.0 * (0.5 + 0.5 * n.Next()));
    }
    g.Set(3000.0, 1.0, R);
    const double crackle = g.Step(n.Next() * float(gate)).band * Decay(t, 0.3);
    return (0.55 * f.Step(float(x)).low + 0.9 * crackle) * Rise(t, 0, 0.002) * Decay(t, 0.5);
  });
  Saturate(s, 2.0);
  return Finish(s, -3.0, 0.04);
}

// dgo: the growing line's hum. It loops, so it is built from partials that each make a whole
// number of cycles over the sample: the seam is then no seam at all. Every partial starts at
// sine phase zero, so the first sample is silent too.
Signal LineHum() {
  constexpr int kLoop = 9000;  // 0.4 s; 44 cycles of 110 Hz
  Signal s(kLoop);
  auto formant = [](double hz) { return 0.3 + 1.0 / (1.0 + std::pow((hz - 700.0) / 450.0, 2)); };
  for (int i = 0; i < kLoop; ++i) {
    const double u = double(i) / kLoop;  // position in the loop, 0..1
    double buzz = 0;
    for (int k = 1; k <= 24; ++k) {
      buzz += formant(k * 44 * R / kLoop) / k * std::sin(kTwoPi * 44 * k * u);
      buzz += 0.5 * formant(k * 45 * R / kLoop) / k * std::sin(kTwoPi * 45 * k * u);
    }
    const double whine = 0.3 * std::sin(kTwoPi * 352 * u + 0.8 * std::sin(kTwoPi * 5 * u));
    const double tremolo = 1.0 - 0.2 * (0.5 - 0.5 * std::cos(kTwoPi * 2 * u));
    s[i] = static_cast<float>((buzz + whine) * tremolo);
  }
  Normalize(s, Db(-8.0));
  return s;
}

Signal RoundWon() {  // ma: a rising A major bell arpeggio with echo
  Signal s;
  const double notes[] = {69, 73, 76, 81, 85};
  for (int i = 0; i < 5; ++i) AddBell(s, 0.075 * i, notes[i], 1.0, 2.0, 0.9);
  AddBell(s, 0.375, 88, 0.6, 3.0, 1.1);
  Echo(s, R, 0.15, 0.33, 4);
  return Finish(s, -3.0, 0.08);
}

Signal BallExplode() {  // bexp: a noise blast closing down over a falling sub thump
  Signal s = Render(1.0, [n = Noise(23), f = Svf(), g = Svf(), sub = Osc(Osc::kSine)](
                             double t) mutable {
    f.Set(180.0 + 5200.0 * Decay(t, 0.5), 0.9, R);
    const double blast = f.Step(n.Next()).low * Decay(t, 0.9);
    g.Set(2500.0, 0.8, R);
    const double crack = g.Step(n.Next()).high * Decay(t, 0.1);
    const double thump = sub.Step(40.0 + 110.0 * Decay(t, 0.15), R) * Decay(t, 0.4);
    return (blast + 0.5 * crack + 0.9 * thump) * Rise(t, 0, 0.002);
  });
  Saturate(s, 1.8);
  return Finish(s, -2.0, 0.06);
}

Signal TopThree() {  // cheer: a brass fanfare landing on a held chord, with sparkles
  Signal s;
  AddBrass(s, 0.00, 0.11, 76, 0.8);
  AddBrass(s, 0.12, 0.11, 81, 0.8);
  AddBrass(s, 0.24, 0.11, 85, 0.8);
  for (double m : {69.0, 73.0, 76.0, 88.0}) AddBrass(s, 0.36, 1.5, m, m > 80 ? 0.8 : 0.5);
  Noise n(31);
  const double pentatonic[] = {81, 83, 85, 88, 90, 93, 95, 97};
  for (int i = 0; i < 14; ++i) {
    const double at = 0.45 + 1.4 * (0.5 + 0.5 * n.Next());
    AddBell(s, at, pentatonic[int(4.0 * (n.Next() + 1.0)) % 8], 0.18, 3.0, 0.35);
  }
  Echo(s, R, 0.12, 0.25, 3);
  return Finish(s, -3.0, 0.25);
}

Signal RoundStart() {  // rgo: a rising whoosh into a power-chord stab: "go"
  Signal s = Render(0.4, [n = Noise(41), f = Svf()](double t) mutable {
    f.Set(300.0 * std::exp2(4.0 * t / 0.35), 2.0, R);
    return f.Step(n.Next()).band * Rise(t, 0, 0.3) * (1.0 - Rise(t, 0.3, 0.1));
  });
  for (double m : {45.0, 52.0, 57.0}) AddBrass(s, 0.3, 0.3, m, 0.9);
  AddBell(s, 0.3, 81, 0.5, 2.0, 0.5);
  return Finish(s, -3.0, 0.08);
}

Signal WallDone() {  // ladd: a solid thunk under a bright chime, a wall locking in place
  Signal s = Render(0.2, [sub = Osc(Osc::kSine), n = Noise(53), g = Svf()](double t) mutable {
    g.Set(4000.0, 0.7, R);
    const double click = g.Step(n.Next()).high * Decay(t, 0.004);
    return sub.Step(90.0 + 110.0 * Decay(t, 0.05), R) * Decay(t, 0.15) + 0.4 * click;
  });
  AddBell(s, 0.005, 88, 0.45, 3.0, 0.35);
  return Finish(s, -4.0, 0.04);
}
}  // namespace

const std::vector<SoundEffect>& SoundEffects() {
  static const std::vector<SoundEffect> effects = {
      {"le", false, MenuClick},   {"bon", false, MenuHover},  {"dstart", false, LineStart},
      {"bo", false, BallBounce},  {"ob", false, LineBreak},   {"dgo", true, LineHum},
      {"ma", false, RoundWon},    {"bexp", false, BallExplode}, {"cheer", false, TopThree},
      {"rgo", false, RoundStart}, {"ladd", false, WallDone},
  };
  return effects;
}

const SoundEffect* FindSoundEffect(const std::string& key) {
  for (const SoundEffect& e : SoundEffects())
    if (key == e.key) return &e;
  return nullptr;
}
