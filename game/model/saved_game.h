// saved_game: the game in progress kept on disk, so that a closed window, a logout, a kill or
// a crash never loses it. The file is resume.dat in the folder of the top-10 file, written
// through a temporary file and renamed (links followed, a read-only file left alone). The
// play screen saves at every round start and finished wall, when play pauses and when the
// program ends during a game; the game's end removes the file, so a saved game is played on
// once.
//
// The file is text: a heading line with the format's version, one line of game values, one
// line per wall, piece and ball, at most one growing line, and a CRC-32 of everything before
// it. Floats are written as the hexadecimal of their bits, so a game read back is the game
// that was written, to the last bit. A file that is damaged, cut short, from another program
// or from a newer version is set aside as resume.dat.bad with one log line, and no game is
// offered.
//
// Main thread only; the writes themselves happen on genSaveQueue's writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TSavedWall {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TSavedPiece {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool wholeField = false, pictureShown = false, done = false, borderFadingOut = false;
  float pictureAlpha = 0, borderAlpha = 0;
};

struct TSavedBall {
  float x = 0, y = 0, dirX = 1, dirY = 0;
  float speed = 10, cruiseSpeed = 1, decel = -50;
  float size = 4;  // width and height
  float angle = 0, spin = 1, glowScale = 1;
  bool glowShrinking = true, dead = false;
  uint8_t look = 0;  // which of the ball textures, 0..4
};

struct TSavedLine {
  bool horizontal = false, hit = false, upRightDone = false, downLeftDone = false;
  float startX = 0, startY = 0;
  float extRight = 0, extUp = 0, extLeft = 0, extDown = 0, stopA = 0, stopB = 0;
};

struct TSavedGame {
  uint8_t difficulty = 1;
  uint8_t roundNo = 1;
  uint8_t lives = 1;
  int32_t score = 0;
  int64_t timeLeft = 0;
  int32_t winPercent = 91;
  float lineSpeed = 5;
  int32_t frozenPercent = -1;
  bool waitForClick = false, continueClicked = false, pictureChangePending = false;
  uint32_t randSeed = 0;
  // The picture in play: a path of the player's folder, or a game's own picture by its path
  // below the game's folder.
  std::string picture;
  std::vector<TSavedWall> walls;  // in the field's order, newest first
  std::vector<TSavedPiece> pieces;
  std::vector<TSavedBall> balls;
  std::vector<TSavedLine> lines;  // at most one
};

constexpr int kSavedGameVersion = 1;

// The file's text, and its reader. The reader accepts only what the writer can write: false,
// with the reason in `why`, for anything else; `out` is then unspecified.
std::string SavedGameText(const TSavedGame& game);
bool ParseSavedGame(const std::string& text, TSavedGame& out, std::string& why);

// resume.dat beside UserFiles.scores.
std::string SavedGamePath();

// Start-up: reads the file. A good one is offered (SavedGameAvailable); a bad one is renamed
// resume.dat.bad with one log line.
void CheckSavedGame();
bool SavedGameAvailable();
// The game offered; only while SavedGameAvailable.
const TSavedGame& OfferedGame();
// Keeps this game as the one offered and queues its save.
void StoreSavedGame(const TSavedGame& game);
// The game ended or the player gave it up: nothing is offered and the file goes.
void DropSavedGame();
// Waits for the queued writes; logs a failed one (once a run).
void FlushSavedGame();
