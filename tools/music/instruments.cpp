#include "instruments.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace {
constexpr double kPeak = 0.9;

template <typename Voice>
std::vector<float> Render(double seconds, double rate, Voice voice) {
  std::vector<float> s(Samples(seconds, rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(voice(double(i) / rate));
  return s;
}

Sample Finish(const std::string& name, std::vector<float> pcm, double rate, double pitch) {
  HighPass(pcm, 25.0, rate);
  FadeEnds(pcm, rate, 0.0005, 0.01);
  Normalize(pcm, kPeak);
  Sample s;
  s.name = name;
  s.pcm = std::move(pcm);
  s.rate = rate;
  s.pitch = pitch;
  return s;
}

// Magnitude of a two-pole lowpass at hz.
double Lowpass(double hz, double cutoff, double q) {
  const double r = hz / cutoff;
  return 1.0 / std::sqrt((1.0 - r * r) * (1.0 - r * r) + (r / q) * (r / q));
}

// 1 at t = 0 falling smoothly to exactly 0 at `settle`: drives whatever must stop changing
// before a loop begins.
double Settling(double t, double settle) {
  if (t >= settle) return 0.0;
  const double u = 1.0 - t / settle;
  return u * u * u;
}

// A voice of an additive tone: its frequency makes `cycles` whole cycles over the loop.
struct Partials {
  int cycles;
  double gain;
};

// Additive synthesis on an exact loop grid. The loop is `refCycles` cycles of `hz` rounded
// to an even number of samples; every voice, and every harmonic of it, then repeats exactly
// after the loop, so a loop placed after the amplitudes settle is seamless. amp(k, hz, t)
// gives harmonic k's amplitude; it must not change once t reaches `settle`. Partials above
// maxHz are left out. With loop false the sample is `seconds` long and plays once.
template <typename Amp>
Sample Additive(const std::string& name, double rate, double hz, int refCycles,
                const std::vector<Partials>& voices, double settle, bool loop, double seconds,
                double maxHz, uint32_t seed, Amp amp) {
  const size_t period = 2 * size_t(std::lround(refCycles * rate / hz / 2.0));
  const double f0 = refCycles * rate / double(period);
  const size_t loopStart = 2 * size_t(std::ceil(settle * rate / 2.0));
  const size_t length = loop ? loopStart + period : Samples(seconds, rate);

  std::vector<float> table(period);
  for (size_t i = 0; i < period; ++i) table[i] = float(std::sin(kTwoPi * double(i) / period));

  struct Partial {
    int k;
    double hz, gain;
    size_t step, index;
  };
  std::vector<Partial> partials;
  Noise phases(seed);
  for (const Partials& v : voices)
    for (int k = 1; double(k) * v.cycles * rate / period < std::min(maxHz, 0.45 * rate); ++k) {
      const size_t offset = size_t((0.5 + 0.5 * phases.Next()) * double(period)) % period;
      partials.push_back({k, k * v.cycles * rate / period, v.gain,
                          (size_t(k) * size_t(v.cycles)) % period, offset});
    }

  std::vector<float> pcm(length);
  std::vector<double> steady;
  for (const Partial& p : partials) steady.push_back(p.gain * amp(p.k, p.hz, settle));
  for (size_t n = 0; n < length; ++n) {
    const double t = double(n) / rate;
    double v = 0;
    for (size_t i = 0; i < partials.size(); ++i) {
      Partial& p = partials[i];
      const double a = t < settle ? p.gain * amp(p.k, p.hz, t) : steady[i];
      v += a * table[p.index];
      p.index += p.step;
      if (p.index >= period) p.index -= period;
    }
    pcm[n] = float(v);
  }
  // Only the first samples fade in; a loop must reach its end at full level.
  FadeEnds(pcm, rate, 0.001, loop ? 0.0 : 0.01);
  Normalize(pcm, kPeak);
  Sample s;
  s.name = name;
  s.pcm = std::move(pcm);
  s.rate = rate;
  s.pitch = HzNote(f0);
  if (loop) {
    s.loopStart = loopStart;
    s.loopLength = period;
  }
  return s;
}

double Saw(int k) { return 1.0 / k; }
double SquareIsh(int k, double evenShare) { return (k % 2 ? 1.0 : evenShare) / k; }
}  // namespace

double MaxPartialHz(double semitonesUp) { return 10000.0 / std::exp2(semitonesUp / 12.0); }

Sample MakeKick(double rate) {
  Noise n(101);
  Svf click;
  click.Set(2500, 0.7, rate);
  auto pcm = Render(0.5, rate, [&, body = Osc(Osc::kSine)](double t) mutable {
    const double hz = 46.0 + 120.0 * std::exp(-t / 0.028);
    return body.Step(hz, rate) * Decay(t, 0.5) + 0.35 * click.Step(n.Next()).high * Decay(t, 0.006);
  });
  Saturate(pcm, 1.7);
  return Finish("kick", pcm, rate, 60);
}

Sample MakeSnare(double rate) {
  Noise n(202);
  Svf hp, lp;
  hp.Set(1200, 0.7, rate);
  lp.Set(std::min(9000.0, 0.45 * rate), 0.7, rate);
  auto pcm = Render(0.3, rate, [&, body = Osc(Osc::kSine)](double t) mutable {
    const double tone = body.Step(180.0 + 90.0 * std::exp(-t / 0.015), rate) * Decay(t, 0.14);
    const double noise = lp.Step(hp.Step(n.Next()).high).low * Decay(t, 0.24);
    return 0.6 * tone + 0.8 * noise;
  });
  Saturate(pcm, 1.3);
  return Finish("snare", pcm, rate, 60);
}

Sample MakeClap(double rate) {
  Noise n(303);
  Svf bp;
  bp.Set(1200, 1.2, rate);
  // Three short bursts a few milliseconds apart (the hands), then the room's tail.
  auto pcm = Render(0.35, rate, [&](double t) {
    double env = Decay(t - 0.032, 0.25) * Rise(t, 0.031, 0.002);
    for (double at : {0.0, 0.010, 0.021})
      if (t < at + 0.011) env += Decay(t - at, 0.025) * Rise(t, at, 0.001);
    return bp.Step(n.Next()).band * env;
  });
  return Finish("clap", pcm, rate, 60);
}

Sample MakeHat(double rate, bool open) {
  // Six detuned square waves, the classic metallic cluster, mixed with noise above 7 kHz.
  const double metal[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  std::vector<Osc> oscs(6, Osc(Osc::kSquare));
  Noise n(open ? 404 : 405);
  Svf hp, hp2;
  hp.Set(7000, 0.9, rate);
  hp2.Set(6000, 0.7, rate);
  const double decay = open ? 0.32 : 0.05;
  auto pcm = Render(open ? 0.4 : 0.08, rate, [&](double t) {
    double m = 0;
    for (int i = 0; i < 6; ++i) m += oscs[size_t(i)].Step(metal[i] * 3.2, rate);
    const double x = hp.Step(float(0.12 * m + 0.7 * n.Next())).high;
    return hp2.Step(float(x)).high * Decay(t, decay);
  });
  return Finish(open ? "open hat" : "closed hat", pcm, rate, 60);
}

Sample MakeCrash(double rate) {
  const double metal[] = {311.1, 427.3, 563.8, 711.4, 934.2, 1213.7};
  std::vector<Osc> oscs(6, Osc(Osc::kSquare));
  Noise n(505);
  Svf hp, lp;
  hp.Set(3500, 0.7, rate);
  lp.Set(std::min(10000.0, 0.45 * rate), 0.7, rate);
  auto pcm = Render(2.0, rate, [&](double t) {
    double m = 0;
    for (int i = 0; i < 6; ++i) m += oscs[size_t(i)].Step(metal[i] * 2.7, rate);
    const double x = hp.Step(float(0.1 * m + 0.8 * n.Next())).high;
    return lp.Step(float(x)).low * Decay(t, 1.9) * Rise(t, 0, 0.002);
  });
  return Finish("crash", pcm, rate, 60);
}

Sample MakeRiser(double rate, double seconds) {
  Noise n(606);
  Svf bp;
  auto pcm = Render(seconds, rate, [&](double t) {
    const double u = t / seconds;
    bp.Set(300.0 * std::exp2(4.3 * u), 2.5, rate);
    return bp.Step(n.Next()).band * (0.1 + 0.9 * u * u);
  });
  return Finish("riser", pcm, rate, 60);
}

Sample MakeBass(double rate, double pitch, double maxHz) {
  const double settle = 0.22;
  return Additive("bass", rate, NoteHz(pitch), 16, {{16, 1.0}}, settle, true, 0, maxHz, 707,
                  [=](int k, double hz, double t) {
                    const double f0 = hz / k;
                    const double open = Settling(t, settle);
                    const double cutoff = f0 * (2.5 + 10.0 * open);
                    const double level = 0.72 + 0.28 * open;
                    const double sub = k == 1 ? 1.6 : 1.0;
                    return level * sub * Saw(k) * Lowpass(hz, cutoff, 1.3) *
                           Lowpass(hz, cutoff, 0.7);
                  });
}

Sample MakeLead(double rate, double pitch, double maxHz) {
  const double settle = 0.12;
  return Additive("lead", rate, NoteHz(pitch), 200, {{200, 1.0}, {199, 0.7}, {201, 0.7}}, settle,
                  true, 0, maxHz, 808, [=](int k, double hz, double t) {
                    const double f0 = hz / k;
                    const double cutoff = f0 * (5.0 + 7.0 * Settling(t, settle));
                    return (Saw(k) + 0.6 * SquareIsh(k, 0.0)) * Lowpass(hz, cutoff, 0.9) *
                           Lowpass(hz, cutoff, 0.7);
                  });
}

Sample MakePluck(double rate, double pitch, double maxHz) {
  return Additive("pluck", rate, NoteHz(pitch), 100, {{100, 1.0}, {101, 0.5}}, 0.7, false, 0.7,
                  maxHz, 909, [](int k, double hz, double t) {
                    const double cutoff = (hz / k) * (1.5 + 14.0 * std::exp(-t / 0.06));
                    return SquareIsh(k, 0.3) * Lowpass(hz, cutoff, 1.4) * Rise(t, 0, 0.001) *
                           Decay(t, 0.7);
                  });
}

Sample MakePad(double rate, double pitch, bool minor, double maxHz) {
  // Just intonation keeps every chord tone on the loop grid: the root makes 100 cycles,
  // the others their exact ratios, each with two voices a cycle either side for the chorus.
  const int tones[2][4] = {{100, 125, 150, 200}, {100, 120, 150, 200}};
  std::vector<Partials> voices;
  for (int c : tones[minor ? 1 : 0]) {
    voices.push_back({c, 1.0});
    voices.push_back({c - 1, 0.6});
    voices.push_back({c + 1, 0.6});
  }
  const double root = NoteHz(pitch);
  return Additive(minor ? "pad minor" : "pad major", rate, root, 100, voices, 0.01, true, 0,
                  maxHz, minor ? 1001 : 1002, [=](int k, double hz, double) {
                    return Saw(k) * Lowpass(hz, 3.5 * root, 0.7) * Lowpass(hz, 5.0 * root, 0.7);
                  });
}
