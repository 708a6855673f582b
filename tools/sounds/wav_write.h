// RIFF WAVE writer for the baked samples: 16-bit signed PCM, mono, little-endian.
#pragma once

#include <string>

#include "synth.h"

// Values beyond [-1, 1] are clamped (the recipes keep well inside). False when the file
// cannot be written.
bool WriteWav16(const std::string& path, const Signal& s, int rate);
