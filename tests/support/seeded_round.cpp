/*
 * Sets the random seed and clears ReseedFromClock before a round or game starts, since a start
 * that reseeds from the clock would discard the seed.
 */
#include "seeded_round.h"

#include "game_field.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genUtils.h"
#include "play_screen.h"

void SeedField(TField& field, uint32_t seed) {
  field.ReseedFromClock = false;
  RandSeed = seed;
}

void StartSeededRound(TField& field, uint32_t seed, uint8_t difficulty, uint8_t round) {
  SeedField(field, seed);
  GetReady = false;
  GameOverShown = false;
  Difficulty = difficulty;
  RoundNo = round;
  field.StartRound();
}

TField& StartSeededGame(uint32_t seed, uint8_t difficulty) {
  SetActiveScene(PlayScene);
  // GameField must already point to a field here.
  TField& field = *GameField;
  SeedField(field, seed);
  field.StartGame(difficulty);
  return field;
}
