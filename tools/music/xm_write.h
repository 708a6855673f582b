// FastTracker 2 extended module writer (format version 0x0104): linear frequency table,
// packed patterns, one 16-bit delta-encoded sample per instrument.
//
// Notes are MIDI numbers (60 is C-4 in the file); each sample's relative note and finetune
// make it sound at its MIDI pitch when played at its own rate, to 1/128 of a semitone.
#pragma once

#include <string>

#include "module.h"

// False (with the reason in `error`) when the song does not fit the format: 1 to 32
// channels, up to 128 instruments, 256 orders and patterns, 1 to 256 rows per pattern,
// notes that land inside the ten octaves, envelopes of at most 12 points starting at tick 0.
bool WriteXm(const Module& m, const std::string& path, std::string& error);
