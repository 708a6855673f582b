/*
 * Makes and shapes sample buffers: generators yield one sample per call, envelopes are pure
 * functions of time, and the whole-signal tools edit a buffer in place. Noise, Svf, Osc and Fm
 * carry state between calls, so each voice needs its own instance, stepped once per sample in
 * order. Svf needs Set before Step, because its initial coefficients give zero low and band
 * outputs.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

double NoteHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }
double HzNote(double hz) { return 69.0 + 12.0 * std::log2(hz / 440.0); }

size_t Samples(double seconds, double rate) {
  return static_cast<size_t>(std::lround(std::max(0.0, seconds) * rate));
}

// These shifts never turn a nonzero state into zero, where the generator would stick; hence the
// constructor replaces a zero seed.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * 0.5f * (Next() + 1.0f); }

void Svf::Set(double cutoffHz, double q, double rate) {
  // The tangent below grows without bound towards half the rate, so the cutoff stops short of it.
  // The integrator states are left alone, which lets the cutoff move mid-signal.
  const double fc = std::clamp(cutoffHz, 1.0, 0.49 * rate);
  const double g = std::tan(kPi * fc / rate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Svf::Out Svf::Step(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Both states change only after v1 and v2 are found, since v2 still needs the old ic1_.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {static_cast<float>(v2), static_cast<float>(v1),
          static_cast<float>(x - k_ * v1 - v2)};
}

namespace {
// Correction around a step of the naive waveform; t is the phase, dt the phase step.
double PolyBlep(double t, double dt) {
  // Just after the step the result climbs from -1 at t = 0 to 0 at t = dt.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Just before the step it climbs from 0 to 1, so a saw's two sides both meet at 0.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

float Osc::Step(double hz, double rate) {
  // A step of at most half a cycle lets the single subtraction below wrap the phase.
  const double dt = std::clamp(hz / rate, 0.0, 0.5);
  double v = 0;
  switch (shape_) {
    case kSine:
      v = std::sin(kTwoPi * phase_);
      break;
    case kSaw:
      v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case kSquare:
      // The falling edge sits at phase 0.5, so its correction is shifted by half a cycle and
      // subtracted.
      v = (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, dt) -
          PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
      break;
    case kTriangle:
      // Its harmonics fall as 1/k^2, so the naive corner aliases too little to matter.
      v = 4.0 * std::fabs(phase_ - 0.5) - 1.0;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

float Fm::Step(double hz, double ratio, double index, double rate) {
  const double v = std::sin(kTwoPi * carrier_ + index * std::sin(kTwoPi * mod_));
  carrier_ = std::fmod(carrier_ + hz / rate, 1.0);
  mod_ = std::fmod(mod_ + ratio * hz / rate, 1.0);
  return static_cast<float>(v);
}

double Decay(double t, double seconds) {
  if (t <= 0) return 1.0;
  return std::exp(-t * 6.907755 / seconds);  // ln(1000): -60 dB at `seconds`
}

double Rise(double t, double start, double rise) {
  if (t <= start) return 0.0;
  // With a zero `rise` the two early returns cover every t, so the division is never reached.
  if (t >= start + rise) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * (t - start) / rise);
}

namespace {
template <typename Pick>
void Filter(Signal& s, double hz, double rate, Pick pick) {
  Svf f;
  f.Set(hz, 0.7071, rate);
  for (float& x : s) x = pick(f.Step(x));
}
}  // namespace

void HighPass(Signal& s, double hz, double rate) {
  Filter(s, hz, rate, [](Svf::Out o) { return o.high; });
}

void LowPass(Signal& s, double hz, double rate) {
  Filter(s, hz, rate, [](Svf::Out o) { return o.low; });
}

void FadeEnds(Signal& s, double rate, double inSeconds, double outSeconds) {
  const size_t n = s.size();
  const size_t in = std::min(n, Samples(inSeconds, rate));
  const size_t out = std::min(n, Samples(outSeconds, rate));
  // A 4-sample fade multiplies by 0, 0.15, 0.5 and 0.85; the end fade mirrors this, and
  // overlapping fades multiply.
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(Rise(double(i), 0.0, double(in)));
  for (size_t i = 0; i < out; ++i)
    s[n - 1 - i] *= static_cast<float>(Rise(double(i), 0.0, double(out)));
}

double Peak(const Signal& s) {
  double p = 0;
  for (float x : s) p = std::max(p, double(std::fabs(x)));
  return p;
}

double Mean(const Signal& s) {
  double sum = 0;
  for (float x : s) sum += x;
  return s.empty() ? 0.0 : sum / double(s.size());
}

void Normalize(Signal& s, double peak) {
  const double p = Peak(s);
  if (p <= 0) return;
  const float g = static_cast<float>(peak / p);
  for (float& x : s) x *= g;
}

void MixInto(Signal& dst, const Signal& src, size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void Echo(Signal& s, double rate, double delaySeconds, double feedback, int repeats) {
  // At least one sample of delay, so the loop below never reads the sample it is writing.
  const size_t d = std::max<size_t>(1, Samples(delaySeconds, rate));
  const size_t dry = s.size();
  s.resize(dry + d * size_t(std::max(0, repeats)), 0.0f);
  // A gentle lowpass in the loop makes each repeat darker, as a tape echo would.
  Svf tone;
  tone.Set(0.18 * rate, 0.7071, rate);
  // s[i - d] already holds earlier echoes, which makes this feedback: at 0.5, repeats come back
  // near 0.5, 0.25, 0.125, less what the lowpass removes.
  for (size_t i = d; i < s.size(); ++i)
    s[i] += static_cast<float>(feedback) * tone.Step(s[i - d]).low;
}

void Saturate(Signal& s, double drive) {
  // With drive 2, an input of 0.5 becomes tanh(1) / tanh(2), about 0.79.
  const double norm = 1.0 / std::tanh(drive);
  for (float& x : s) x = static_cast<float>(std::tanh(drive * x) * norm);
}
