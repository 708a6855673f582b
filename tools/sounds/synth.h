// synth: the small DSP kit the sound and music bakers share.
//
// A Signal is a mono float buffer, nominally in [-1, 1], at a sample rate the caller keeps.
// Randomness only ever comes from a seeded Noise, so every bake is byte-for-byte repeatable.
// Filters are zero-delay-feedback designs that stay stable while their cutoff moves every
// sample, which the sweeps in the effects rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Signal = std::vector<float>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Equal temperament on MIDI numbers: 69 is A at 440 Hz, 60 middle C.
double NoteHz(double midi);
double HzNote(double hz);

// Number of samples in `seconds`, rounded.
size_t Samples(double seconds, double rate);

// White noise, uniform in [-1, 1), from a 32-bit xorshift generator.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next();
  float Uniform(float lo, float hi);  // for jitter in recipes

 private:
  uint32_t state_;
};

// State-variable filter, all three outputs from one step.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  // q 0.707 is flat; higher rings. The cutoff is held below 0.49 x rate.
  void Set(double cutoffHz, double q, double rate);
  Out Step(float x);

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1.41421356;
  double ic1_ = 0, ic2_ = 0;
};

// Band-limited oscillator (PolyBLEP edges) whose pitch may change every sample.
class Osc {
 public:
  enum Shape { kSine, kSaw, kSquare, kTriangle };
  explicit Osc(Shape shape, double phase = 0.0) : shape_(shape), phase_(phase) {}
  float Step(double hz, double rate);

 private:
  Shape shape_;
  double phase_;  // 0..1
};

// Two-operator FM: a sine carrier phase-modulated by a sine at `ratio` x its frequency;
// `index` is the modulation depth in radians.
class Fm {
 public:
  float Step(double hz, double ratio, double index, double rate);

 private:
  double carrier_ = 0, mod_ = 0;  // phases, 0..1
};

// Envelope shapes, t in seconds.
// Falls from 1 to -60 dB over `seconds` (exponential).
double Decay(double t, double seconds);
// 0 before `start`, then a raised-cosine rise over `rise` seconds to 1.
double Rise(double t, double start, double rise);

// Whole-signal tools.
void HighPass(Signal& s, double hz, double rate);  // 2-pole; 20 Hz or so removes DC drift
void LowPass(Signal& s, double hz, double rate);   // 2-pole, flat
// Raised-cosine fades at both ends so a one-shot starts and stops at silence.
void FadeEnds(Signal& s, double rate, double inSeconds, double outSeconds);
// Scales so the largest magnitude is `peak` (a silent signal stays silent).
void Normalize(Signal& s, double peak);
double Peak(const Signal& s);
double Mean(const Signal& s);
// Adds src x gain into dst from sample `at`, growing dst as needed.
void MixInto(Signal& dst, const Signal& src, size_t at, float gain);
// Feedback echo, lowpassed a little per repeat; the signal grows by the tail.
void Echo(Signal& s, double rate, double delaySeconds, double feedback, int repeats);
// tanh saturation with the given drive; full scale stays full scale.
void Saturate(Signal& s, double drive);
