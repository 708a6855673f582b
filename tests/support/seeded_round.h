// A round that replays from a seed: the game's random numbers seeded, and the field's round
// starts kept from reseeding them from the clock. For a field a test builds itself, or the
// driven game's own GameField once the loading screen has made it. Logs nothing.
#pragma once

#include <cstdint>

class TField;

// From here on the field's random numbers follow `seed`.
void SeedField(TField& field, uint32_t seed);
// SeedField, then round `round` on `difficulty` starts at once: no countdown, no end-of-game
// panel.
void StartSeededRound(TField& field, uint32_t seed, uint8_t difficulty, uint8_t round);
// In a started game: the play screen becomes active and a game on `difficulty` begins from
// `seed` with its countdown, as the difficulty screen starts one. Returns the game's field.
TField& StartSeededGame(uint32_t seed, uint8_t difficulty);
