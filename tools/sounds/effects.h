// The game's sound effects: one synthesis recipe per key that data/sounds.cfg lists.
//
// Every recipe returns a finished signal at kEffectRate: band-limited below the game's mixer
// Nyquist (it mixes at 22500 Hz), free of DC, peaking below full scale, and (one-shots) with
// short fades so it starts and stops at silence. The looping hum is instead exactly periodic
// over the whole sample, so the loop seam and the first sample are both silent joins.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

// The game's mixer rate: samples made at it play unconverted, so what is tested here is what
// is heard, and the looping hum stays exactly periodic (resampling would break its seam).
constexpr int kEffectRate = 22500;

struct SoundEffect {
  const char* key;  // the sound key the game plays, as data/sounds.cfg lists it
  bool loops;       // played looping: the sample is one seamless period
  Signal (*make)();
};

const std::vector<SoundEffect>& SoundEffects();
// The recipe for a key (exact match), or null.
const SoundEffect* FindSoundEffect(const std::string& key);
