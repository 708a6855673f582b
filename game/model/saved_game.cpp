/*
 * Writes a game in progress as checksummed text, reads it back under strict limits, and keeps the
 * one game that can be offered for resuming. Writing builds each line with TLine and closes with a
 * CRC-32; reading checks heading, version and checksum before TFields takes the lines apart, so
 * field order must agree on both sides. CheckSavedGame, StoreSavedGame and DropSavedGame share the
 * offered game and its available flag, which decides whether that game means anything. Saves and
 * removals go through a queue, so a failure may only be reported by a later call.
 */
#include "saved_game.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

#include "genSaveQueue.h"
#include "genUtils.h"

namespace {
// A float as the bits it is stored in, and back (every library the game is built with has
// memcpy; not all have std::bit_cast yet).
uint32_t FloatBits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
float BitsFloat(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The trailing space belongs to the heading: the version digits start right after it and run to
// the end of the line.
constexpr std::string_view kHeading = "VORTIQ ARENA SAVED GAME ";
// Far beyond any real game, so a damaged count cannot make the reader build millions of
// objects; a round holds a few balls and some dozens of walls and pieces.
constexpr size_t kMaxWalls = 4096, kMaxPieces = 4096, kMaxBalls = 64;
constexpr size_t kMaxPictureLength = 4096;
// Checked against the file's size before any of it is read into memory.
constexpr size_t kMaxFileSize = 1 << 20;

// The common reflected CRC-32, as in zip and PNG: the text 123456789 gives cbf43926.
uint32_t Crc32(std::string_view data) {
  // Built on the first call and kept. Entry i is what byte i becomes after eight single-bit steps,
  // so the loop below handles a whole byte with one lookup.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : data) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Eight digits and the terminator fill the nine bytes. The zero padding matters because ParseHex32
// takes exactly eight digits.
std::string Hex32(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

// ---- Writing ----

class TLine {
 public:
  explicit TLine(const char* tag) : s_(tag) {}
  // Bits rather than decimals, so nothing is rounded: 1.0f is written as 3f800000.
  TLine& operator<<(float v) { return Add(Hex32(FloatBits(v))); }
  TLine& operator<<(bool v) { return Add(v ? "1" : "0"); }
  // to_string widens the byte to int, so 3 is written as the digit 3, not as character code 3.
  TLine& operator<<(uint8_t v) { return Add(std::to_string(v)); }
  TLine& operator<<(int32_t v) { return Add(std::to_string(v)); }
  TLine& operator<<(uint32_t v) { return Add(std::to_string(v)); }
  TLine& operator<<(int64_t v) { return Add(std::to_string(v)); }
  std::string Done() const { return s_ + "\n"; }

 private:
  // Exactly one space goes before each field, because TFields splits at every single space and
  // would see a doubled one as an empty field.
  TLine& Add(const std::string& field) {
    s_ += ' ';
    s_ += field;
    return *this;
  }
  std::string s_;
};

// ---- Reading ----

bool ParseDecimal(std::string_view t, int64_t lo, int64_t hi, int64_t& out) {
  size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) i = 1;
  // Refuses an empty field and a lone minus. Nineteen digits are at most 9999999999999999999,
  // which still fits in uint64_t, so the sum below cannot wrap.
  if (i >= t.size() || t.size() - i > 19) return false;
  uint64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + static_cast<uint64_t>(t[i] - '0');
  }
  // Keeps the cast and the negation below within int64_t.
  if (v > static_cast<uint64_t>(INT64_MAX)) return false;
  const int64_t s = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  if (s < lo || s > hi) return false;
  out = s;
  return true;
}

// Takes only what Hex32 writes: eight digits, lower case.
bool ParseHex32(std::string_view t, uint32_t& out) {
  if (t.size() != 8) return false;
  uint32_t v = 0;
  for (char c : t) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return false;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  out = v;
  return true;
}

// The fields of one line after its tag, read left to right; any field that is missing, not
// of its kind or out of its range fails the whole line.
class TFields {
 public:
  // The fields are views into the line, so the text must outlive this object. The loop also runs
  // at p equal to the line's length, so a trailing space yields one last empty field, which is
  // then refused instead of being overlooked.
  TFields(std::string_view line, std::string& why) : why_(why) {
    size_t p = 0;
    while (p <= line.size()) {
      const size_t q = line.find(' ', p);
      const size_t end = q == std::string_view::npos ? line.size() : q;
      fields_.push_back(line.substr(p, end - p));
      p = end + 1;
    }
  }
  std::string_view Tag() const { return fields_.empty() ? std::string_view() : fields_[0]; }

  // Both bounds are allowed; infinities and NaN are refused whatever the bounds. After a first
  // failure the later calls in a chain leave their targets untouched, so callers need to test only
  // End.
  TFields& Float(float& out, float lo, float hi) {
    uint32_t bits = 0;
    const std::string_view f = Next();
    if (ok_ && ParseHex32(f, bits)) {
      const float v = BitsFloat(bits);
      if (std::isfinite(v) && v >= lo && v <= hi) {
        out = v;
        return *this;
      }
    }
    return Fail();
  }
  // The bounds must fit T, since the value is cast without a further check.
  template <class T>
  TFields& Int(T& out, int64_t lo, int64_t hi) {
    int64_t v = 0;
    const std::string_view f = Next();
    if (ok_ && ParseDecimal(f, lo, hi, v)) {
      out = static_cast<T>(v);
      return *this;
    }
    return Fail();
  }
  TFields& Bool(bool& out) {
    const std::string_view f = Next();
    if (ok_ && (f == "0" || f == "1")) {
      out = f == "1";
      return *this;
    }
    return Fail();
  }
  // All fields taken, none left over.
  bool End() {
    if (ok_ && next_ != fields_.size()) Fail();
    return ok_;
  }

 private:
  // Starts after the tag. Past the last field it gives an empty view, which Float, Int and Bool
  // all refuse, so a missing field fails like a malformed one.
  std::string_view Next() { return next_ < fields_.size() ? fields_[next_++] : ""; }
  TFields& Fail() {
    // Only the first failure sets the reason.
    if (ok_) why_ = "bad " + std::string(Tag()) + " line";
    ok_ = false;
    return *this;
  }

  std::string& why_;
  std::vector<std::string_view> fields_;
  size_t next_ = 1;
  bool ok_ = true;
};

// Room around the field that a ball may stand in while it is pushed off a wall.
constexpr float kFieldX = 35, kFieldY = 44, kSlack = 8;

// Exact float comparison works here because coordinates come back bit for bit. Slanted walls and
// walls of no length are refused.
bool ParseWall(std::string_view line, TSavedWall& w, std::string& why) {
  TFields f(line, why);
  f.Float(w.x1, -kFieldX, kFieldX).Float(w.y1, -kFieldY, kFieldY);
  f.Float(w.x2, -kFieldX, kFieldX).Float(w.y2, -kFieldY, kFieldY);
  if (!f.End()) return false;
  // Walls are stored as the field makes them: vertical top end first, horizontal left end
  // first.
  const bool ok = (w.x1 == w.x2 && w.y1 > w.y2) || (w.y1 == w.y2 && w.x1 < w.x2);
  if (!ok) why = "bad wall line";
  return ok;
}

bool ParsePiece(std::string_view line, TSavedPiece& p, std::string& why) {
  TFields f(line, why);
  f.Float(p.left, -kFieldX, kFieldX).Float(p.top, -kFieldY, kFieldY);
  f.Float(p.right, -kFieldX, kFieldX).Float(p.bottom, -kFieldY, kFieldY);
  f.Bool(p.wholeField).Bool(p.pictureShown).Bool(p.done).Bool(p.borderFadingOut);
  f.Float(p.pictureAlpha, -2, 2).Float(p.borderAlpha, -2, 2);
  if (!f.End()) return false;
  // y grows upwards, so top must be the larger; a piece without area is refused.
  const bool ok = p.left < p.right && p.bottom < p.top;
  if (!ok) why = "bad piece line";
  return ok;
}

bool ParseBall(std::string_view line, TSavedBall& b, std::string& why) {
  TFields f(line, why);
  // The slack widens the limits to 43 in x and 52 in y.
  f.Float(b.x, -kFieldX - kSlack, kFieldX + kSlack).Float(b.y, -kFieldY - kSlack, kFieldY + kSlack);
  f.Float(b.dirX, -1.01f, 1.01f).Float(b.dirY, -1.01f, 1.01f);
  f.Float(b.speed, 0, 100).Float(b.cruiseSpeed, 0, 100).Float(b.decel, -1000, 0);
  f.Float(b.size, 1, 16).Float(b.angle, -1e7f, 1e7f).Float(b.spin, -1, 1);
  f.Float(b.glowScale, 0, 4).Bool(b.glowShrinking).Bool(b.dead).Int(b.look, 0, 4);
  return f.End();
}

bool ParseGrowingLine(std::string_view line, TSavedLine& l, std::string& why) {
  TFields f(line, why);
  f.Bool(l.horizontal).Bool(l.hit).Bool(l.upRightDone).Bool(l.downLeftDone);
  // Growing lines hold world coordinates: field x + 10.
  f.Float(l.startX, -kFieldX + 10, kFieldX + 10).Float(l.startY, -kFieldY, kFieldY);
  // Same order as the writer: right, up, left, down.
  for (float* ext : {&l.extRight, &l.extUp, &l.extLeft, &l.extDown}) f.Float(*ext, 0, 200);
  f.Float(l.stopA, -100, 100).Float(l.stopB, -100, 100);
  return f.End();
}

// Takes the fields in the order SavedGameText writes them; a field added or moved there must be
// added or moved here too.
bool ParseGameLine(std::string_view line, TSavedGame& g, std::string& why) {
  TFields f(line, why);
  f.Int(g.difficulty, 1, 3).Int(g.roundNo, 0, 255).Int(g.lives, 1, 5);
  f.Int(g.score, INT32_MIN, INT32_MAX).Int(g.timeLeft, -100000000, 1010000);
  f.Int(g.winPercent, 0, 100).Float(g.lineSpeed, 0, 10).Int(g.frozenPercent, -1, 100);
  f.Bool(g.waitForClick).Bool(g.continueClicked).Bool(g.pictureChangePending);
  f.Int(g.randSeed, 0, UINT32_MAX);
  return f.End();
}

// ---- The offered game ----
TSavedGame offered;
// The offered game counts only while this is true: a failed parse can leave it half filled.
bool available = false;
// Never cleared, so at most one failure is logged in a run, naming the first file of its batch.
bool failureLogged = false;

void LogFailedSaves() {
  const std::vector<std::string> failed = TakeFailedFileSaves();
  if (failed.empty() || failureLogged) return;
  failureLogged = true;
  Log("The game in progress could not be saved in " + failed.front());
}
}  // namespace

std::string SavedGameText(const TSavedGame& g) {
  std::string s = std::string(kHeading) + std::to_string(kSavedGameVersion) + "\n";
  s += (TLine("game") << g.difficulty << g.roundNo << g.lives << g.score << g.timeLeft
                      << g.winPercent << g.lineSpeed << g.frozenPercent << g.waitForClick
                      << g.continueClicked << g.pictureChangePending << g.randSeed)
           .Done();
  // Written as it is and read to the end of the line, so the path may contain spaces.
  s += "picture " + g.picture + "\n";
  for (const TSavedWall& w : g.walls) s += (TLine("wall") << w.x1 << w.y1 << w.x2 << w.y2).Done();
  for (const TSavedPiece& p : g.pieces)
    s += (TLine("piece") << p.left << p.top << p.right << p.bottom << p.wholeField
                         << p.pictureShown << p.done << p.borderFadingOut << p.pictureAlpha
                         << p.borderAlpha)
             .Done();
  for (const TSavedBall& b : g.balls)
    s += (TLine("ball") << b.x << b.y << b.dirX << b.dirY << b.speed << b.cruiseSpeed << b.decel
                        << b.size << b.angle << b.spin << b.glowScale << b.glowShrinking
                        << b.dead << b.look)
             .Done();
  for (const TSavedLine& l : g.lines)
    s += (TLine("line") << l.horizontal << l.hit << l.upRightDone << l.downLeftDone << l.startX
                        << l.startY << l.extRight << l.extUp << l.extLeft << l.extDown << l.stopA
                        << l.stopB)
             .Done();
  // The sum is taken before this line is appended, so it covers the text up to and including the
  // newline in front of crc32.
  s += "crc32 " + Hex32(Crc32(s)) + "\n";
  return s;
}

// The reason must be empty on entry, because below an empty one means that no line parser has
// failed. Heading and version come before the checksum, so a file from a newer format is reported
// as such even if its ending differs.
bool ParseSavedGame(const std::string& text, TSavedGame& out, std::string& why) {
  out = TSavedGame{};
  if (text.compare(0, kHeading.size(), kHeading) != 0) {
    why = "not a saved game";
    return false;
  }
  const size_t headingEnd = text.find('\n');
  int64_t version = 0;
  if (headingEnd == std::string::npos ||
      !ParseDecimal(std::string_view(text).substr(kHeading.size(),
                                                  headingEnd - kHeading.size()),
                    1, 1000000, version)) {
    why = "not a saved game";
    return false;
  }
  if (version > kSavedGameVersion) {
    why = "saved by a newer version (format " + std::to_string(version) + ")";
    return false;
  }
  // The checksum line is the last; everything before it is what it covers.
  const size_t crcAt = text.rfind("\ncrc32 ");
  uint32_t crc = 0;
  // The marker is 7 characters long and the final newline 1, hence +7 and -8; what lies between
  // must be exactly eight digits, so nothing can follow the checksum.
  if (crcAt == std::string::npos || text.back() != '\n' ||
      !ParseHex32(std::string_view(text).substr(crcAt + 7, text.size() - crcAt - 8), crc)) {
    why = "cut short";
    return false;
  }
  // Keeps the newline before crc32, as the writer's sum does.
  const std::string_view body = std::string_view(text).substr(0, crcAt + 1);
  if (Crc32(body) != crc) {
    why = "damaged (checksum)";
    return false;
  }

  // Lines in their order: game, picture, walls, pieces, balls, growing lines.
  std::vector<std::string_view> lines;
  // The body ends in a newline, so find succeeds for every line.
  for (size_t p = headingEnd + 1; p < body.size();) {
    const size_t q = body.find('\n', p);
    lines.push_back(body.substr(p, q - p));
    p = q + 1;
  }
  size_t i = 0;
  if (i >= lines.size() || !ParseGameLine(lines[i++], out, why)) {
    if (why.empty()) why = "no game line";
    return false;
  }
  constexpr std::string_view kPicture = "picture ";
  if (i >= lines.size() || lines[i].substr(0, kPicture.size()) != kPicture ||
      lines[i].size() - kPicture.size() > kMaxPictureLength) {
    why = "bad picture line";
    return false;
  }
  out.picture = std::string(lines[i++].substr(kPicture.size()));
  // The space after the tag is part of the match, so a bare tag without fields is not taken and
  // ends up as an unknown line.
  auto tagged = [&](std::string_view tag) {
    return i < lines.size() && lines[i].substr(0, tag.size() + 1) == std::string(tag) + " ";
  };
  while (tagged("wall")) {
    // The limit is tested before an element is added. A reason still empty afterwards means the
    // limit was hit, not that the line was bad.
    if (out.walls.size() == kMaxWalls || !ParseWall(lines[i++], out.walls.emplace_back(), why))
      return why.empty() ? (why = "too many walls", false) : false;
  }
  while (tagged("piece")) {
    if (out.pieces.size() == kMaxPieces ||
        !ParsePiece(lines[i++], out.pieces.emplace_back(), why))
      return why.empty() ? (why = "too many pieces", false) : false;
  }
  while (tagged("ball")) {
    if (out.balls.size() == kMaxBalls || !ParseBall(lines[i++], out.balls.emplace_back(), why))
      return why.empty() ? (why = "too many balls", false) : false;
  }
  // Taken at most once; a second growing line is left over and fails the check below.
  if (tagged("line") && !ParseGrowingLine(lines[i++], out.lines.emplace_back(), why))
    return false;
  if (i != lines.size()) {
    why = "unknown line " + std::to_string(i + 2);
    return false;
  }
  return true;
}

std::string SavedGamePath() {
  // Without the player's files (a test of the field alone) nothing goes to disk.
  return UserFiles.scores.empty() ? std::string() : ExtractDir(UserFiles.scores) + "resume.dat";
}

void CheckSavedGame() {
  available = false;
  const std::string path = SavedGamePath();
  std::error_code ec;
  // No file is the ordinary case and is not logged.
  if (path.empty() || !std::filesystem::exists(FilePath(path), ec)) return;
  std::string text, why;
  const auto size = std::filesystem::file_size(FilePath(path), ec);
  if (ec || size > kMaxFileSize) {
    why = ec ? "unreadable" : "too large";
  } else {
    std::ifstream in(FilePath(path), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has failed without reaching its end.
    if (!in && !in.eof()) why = "unreadable";
  }
  if (why.empty() && ParseSavedGame(text, offered, why)) {
    available = true;
    return;
  }
  // Replaces an earlier .bad file. The error code of this rename picks the wording of the log
  // line.
  std::filesystem::rename(FilePath(path), FilePath(path + ".bad"), ec);
  Log("Saved game " + path + " " + why + (ec ? "; left where it is" : "; set aside as resume.dat.bad"));
}

bool SavedGameAvailable() { return available; }

// Refers to the single stored game, so the next StoreSavedGame changes what the caller sees.
const TSavedGame& OfferedGame() { return offered; }

// The copy in memory is offered at once, even when there is no path to save to.
void StoreSavedGame(const TSavedGame& game) {
  offered = game;
  available = true;
  if (SavedGamePath().empty()) return;
  QueueFileSave(SavedGamePath(), SavedGameText(game));
  LogFailedSaves();
}

void DropSavedGame() {
  // A game offered in this run may still be waiting in the queue with no file on disk yet, so its
  // removal is queued without looking for the file.
  const bool wasOffered = std::exchange(available, false);
  std::error_code ec;
  if (SavedGamePath().empty() || (!wasOffered && !std::filesystem::exists(FilePath(SavedGamePath()), ec)))
    return;
  QueueFileRemoval(SavedGamePath());
  LogFailedSaves();
}

void FlushSavedGame() {
  // Waiting comes first, so that failures of the last writes are included.
  FlushFileSaves();
  LogFailedSaves();
}
