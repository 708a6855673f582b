// high_scores: the three top-10 tables (EASY, NORMAL, HARD), their scrambled file
// data/user/top10.dat, and the entry of a finished game's result. Loaded once at start-up,
// saved whenever a name is committed and at shut-down, so a kill or a crash after the name
// loses nothing; the game changes them only through BeginEntry / CommitEntry.
// Failures write banner 15 and play goes on with the tables in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct THighScoreEntry {
  std::string Name = "EMPTY";  // at most 255 characters
  int32_t Points = 0;
};
using THighScoreTable = std::array<THighScoreEntry, 10>;  // index 0 the best

// Index 1 EASY, 2 NORMAL, 3 HARD (the Difficulty values); index 0 is unused.
extern std::array<THighScoreTable, 4> HighScores;

// Entry in progress: the working copy of one table, the place taken (-1 none) and its table.
extern THighScoreTable Top10Copy;
extern int32_t Place;
extern uint8_t EntryDifficulty;

void ResetHighScores();
// Reads UserFiles.scores; when it cannot be read, banner 15 and an immediate save of the
// defaults.
void LoadHighScores();
// Writes through a temporary file renamed over the old one, so a crash or a full disk never
// loses the tables that were saved before.
void SaveHighScores();

// First index whose Points <= points; -1 when points is 0 or no row qualifies.
int32_t FindPlace(const THighScoreTable& table, int32_t points);
// Game over: copies the table, shifts the rows below the place, sets NameEntry and
// PlaceInTop, plays "cheer" for places 1 to 3.
void BeginEntry(uint8_t difficulty, int32_t points);
// Name confirmed: an empty name is stored as "Unknown"; the table takes the working copy and
// the file is saved at once.
void CommitEntry(const std::string& name, int32_t points);

// The file's text (six scrambled lines, CR LF) and its reader; exposed for tests.
std::string HighScoresText();
void ParseHighScores(const std::string& text);
