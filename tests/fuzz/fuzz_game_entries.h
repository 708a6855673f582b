// Entry points for the files the game reads and writes besides images and fonts: the
// configuration, the top-10 file, the saved game, samples and tracker modules. Each takes the whole content
// of one file, runs it through the game's own code the way the game does, and checks what
// that code promises; a broken promise aborts, so the fuzzers and the replay test report it.
#pragma once

#include <cstddef>
#include <cstdint>

// Call once before any entry: makes the scratch directory the entries write their files to.
// The sound entries open the mixer on first use (SDL_AUDIODRIVER=dummy unless one is set).
void FuzzGameSetup();

// default.cfg: LoadConfig, then SaveConfig merges the store back into the same file. The
// saved file must load again and save to the very same text.
int FuzzConfig(const uint8_t* data, size_t size);
// top10.dat: ParseHighScores, HighScoresText and back must keep every table; a game over
// entered into the damaged tables stays within them.
int FuzzTop10(const uint8_t* data, size_t size);
// resume.dat: ParseSavedGame. A file it takes is exactly what SavedGameText writes for the
// game read, and that game, restored into a field, plays through its countdown and a few
// seconds of play with every ball, wall and piece where the field allows them.
int FuzzSavedGame(const uint8_t* data, size_t size);
// A sample file through the platform's sample loader, as a sound list entry is loaded.
int FuzzSample(const uint8_t* data, size_t size);
// A music-directory file through the platform's module loader, started and freed.
int FuzzModule(const uint8_t* data, size_t size);
