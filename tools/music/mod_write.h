// ProTracker module writer: 4 channels, 31 samples, the "M.K." signature, 64-row patterns.
//
// Notes map onto the 36 ProTracker periods (C-1 .. B-3) per sample: a sample sounds at its
// own pitch when played at its own rate, so each sample gets the period offset (and the
// finetune, in eighths of a semitone) that makes its notes sound at their MIDI pitch.
// Samples become signed 8-bit, loops word-aligned. Volumes become Cxx, key-offs C00, both
// only where the cell has no effect of its own; panning becomes E8x; speed and tempo go on
// the first row.
#pragma once

#include <string>

#include "module.h"

// Rate of a sample that makes MIDI note `highest` land on the top period (B-3) with finetune
// 0, for content at `pitch`. Synthesising at this rate gives the best quality MOD can hold.
double ModRateForTopNote(int highest, double pitch);
// Rate at which the periods play a sample: PAL clock / (2 x period).
double ModPeriodRate(int period);

// False (with the reason in `error`) when the song does not fit the format: not 4 channels,
// over 31 samples or 128 orders or 64 patterns, a pattern not 64 rows, a note outside the
// period range, a loop not on even samples, or no room for the speed and tempo.
bool WriteMod(const Module& m, const std::string& path, std::string& error);
