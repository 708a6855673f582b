/*
 * Keeps the top-10 tables in memory and in their file. LoadHighScores fills them through
 * ParseHighScores, and SaveHighScores writes what HighScoresText builds. A finished game goes
 * through BeginEntry, which opens a gap in a working copy, and then CommitEntry, which fills the
 * gap and copies the table back; the two share Top10Copy, Place and EntryDifficulty, so their
 * order matters.
 */
#include "high_scores.h"

#include <cstdio>

#include "game_state.h"
#include "genSounds.h"
#include "genUtils.h"

std::array<THighScoreTable, 4> HighScores;
THighScoreTable Top10Copy;
int32_t Place = -1;
uint8_t EntryDifficulty = 2;

namespace {
constexpr size_t kMaxName = 255;

std::string FilePath() { return UserFiles.scores; }

std::string Joined(const THighScoreTable& t, bool names) {
  std::string s;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i) s += '|';
    s += names ? t[i].Name : IntToStr(t[i].Points);
  }
  return s;
}

// Next line of text from pos (CR LF or LF ended); a line missing at the end reads as empty.
std::string NextLine(const std::string& text, size_t& pos) {
  if (pos >= text.size()) return {};
  size_t end = text.find('\n', pos);
  if (end == std::string::npos) end = text.size();
  std::string line = text.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // May pass the end of the text; the test at the top then returns an empty line.
  pos = end + 1;
  return line;
}
}  // namespace

void ResetHighScores() {
  for (THighScoreTable& t : HighScores) t.fill(THighScoreEntry{});
}

std::string HighScoresText() {
  std::string out;
  for (int d = 1; d <= 3; ++d) {
    // ParseHighScores reads this back with the same ScrambleText call, so that function has to be
    // its own inverse.
    out += ScrambleText(Joined(HighScores[d], true)) + "\r\n";
    out += ScrambleText(Joined(HighScores[d], false)) + "\r\n";
  }
  return out;
}

void ParseHighScores(const std::string& text) {
  size_t pos = 0;
  for (int d = 1; d <= 3; ++d) {
    TDynStrings names, points;
    SplitString(ScrambleText(NextLine(text, pos)), '|', names);
    SplitString(ScrambleText(NextLine(text, pos)), '|', points);
    // Never beyond the ten rows nor the fields read: surplus names are dropped, a missing
    // points field reads as 0.
    for (size_t k = 0; k < names.size() && k < HighScores[d].size(); ++k) {
      HighScores[d][k].Name = names[k].substr(0, kMaxName);
      HighScores[d][k].Points = k < points.size() ? ParseInt(points[k]) : 0;
    }
  }
}

void LoadHighScores() {
  // Rows the file does not supply keep these defaults.
  ResetHighScores();
  FILE* f = OpenFile(FilePath(), "rb");
  if (!f) {
    LogError(TErrorCode::HighScores, "top10 file not found");
    SaveHighScores();
    return;
  }
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  ParseHighScores(text);
}

void SaveHighScores() {
  if (!WriteFileAtomic(FilePath(), HighScoresText()))
    LogError(TErrorCode::HighScores, "can not open top10 file");
}

int32_t FindPlace(const THighScoreTable& table, int32_t points) {
  // Default rows hold 0, so a score of 0 would otherwise take a place in an unfilled table.
  if (points == 0) return -1;
  // Because equal points qualify, a tie goes above the older result.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].Points <= points) return static_cast<int32_t>(i);
  return -1;
}

void BeginEntry(uint8_t difficulty, int32_t points) {
  EntryDifficulty = difficulty >= 1 && difficulty <= 3 ? difficulty : 2;
  Top10Copy = HighScores[EntryDifficulty];
  Place = FindPlace(Top10Copy, points);
  // Works from the bottom up so no row is overwritten before it is copied. For place index 3, rows
  // 8 to 3 move to 9 to 4 and the old row 9 drops out; for index 9 nothing moves.
  if (Place >= 0)
    for (int32_t i = 8; i >= Place; --i) Top10Copy[i + 1] = Top10Copy[i];
  NameEntry = Place >= 0;
  if (Place >= 0 && Place <= 2) PlaySound("cheer", false);
  PlaceInTop = Place >= 0 ? Place + 1 : 11;
}

void CommitEntry(const std::string& name, int32_t points) {
  NameEntry = false;
  if (Place < 0) return;
  Top10Copy[Place] = THighScoreEntry{name.empty() ? "Unknown" : name.substr(0, kMaxName), points};
  HighScores[EntryDifficulty] = Top10Copy;
  SaveHighScores();
}
