#include "genUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

#include "plat_system.h"

bool LogEnabled = false;
std::string ProgramDir;
TGENUserFiles UserFiles;
uint32_t RandSeed = 0;

namespace {
FILE* logFile = nullptr;
// Scrambling constant of the high-score file; changing it makes old files unreadable.
// Below 32, so no character a name or a number can hold turns into a line end.
constexpr unsigned char kScramble = 0x15;
}  // namespace

void Log(const std::string& text) {
  PlatEchoLogLine(text);
  if (!LogEnabled) return;
  std::fwrite(text.data(), 1, text.size(), logFile);
  std::fwrite("\r\n", 1, 2, logFile);
  std::fflush(logFile);
}

void LogError(TErrorCode code, const std::string& comment) {
  Log("###################### ERROR: code = " + IntToStr(static_cast<uint8_t>(code)) +
      " comment: " + comment + " ###########################");
}

std::string ListReadErrorText(const std::string& path) { return "read " + path + " file error"; }

std::string GameDirOf(const std::string& exeDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(FilePath(exeDir + "data"), ec)) return exeDir;
  const fs::path installed =
      (FilePath(exeDir) / "../share/games/vortiq-arena/").lexically_normal();
  return fs::is_directory(installed / "data", ec) ? PathText(installed) : exeDir;
}

namespace {
const std::string kGameFolder = std::string(PlatUserFolderName()) + "/";

// The player's folder of one kind for this game, made if missing; empty when it cannot be had.
std::string PlayersFolder(PlatUserDirKind kind) {
  const std::string base = PlatUserDir(kind);
  if (base.empty() || !PlatMakeDirs(base + kGameFolder)) return {};
  return base + kGameFolder;
}
}  // namespace

TGENUserFiles ChooseUserFiles(const std::string& programDir, bool besideTheGame) {
  const TGENUserFiles beside{programDir + "data/default.cfg", programDir + "data/user/top10.dat",
                             programDir + "log.txt"};
  if (besideTheGame) return beside;
  TGENUserFiles files = beside;
  const std::string config = PlayersFolder(PlatUserDirKind::Config);
  const std::string data = PlayersFolder(PlatUserDirKind::Data);
  const std::string state = PlayersFolder(PlatUserDirKind::State);
  if (!config.empty()) files.settings = config + "default.cfg";
  if (!data.empty()) files.scores = data + "top10.dat";
  if (!state.empty()) files.log = state + "log.txt";

  // The last version kept all three under <data>/vortiq-arena/ as beside a game.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!data.empty()) {
    const TGENUserFiles old{data + "data/default.cfg", data + "data/user/top10.dat",
                            data + "log.txt"};
    for (auto part : {&TGENUserFiles::settings, &TGENUserFiles::scores, &TGENUserFiles::log})
      if (files.*part != beside.*part && fs::exists(FilePath(old.*part), ec))
        PlatMoveFile(old.*part, files.*part);
    fs::remove(FilePath(data + "data/user"), ec);  // only when emptied
    fs::remove(FilePath(data + "data"), ec);
  }
  // The player's settings start as the shipped ones; theirs survive updates of the game.
  const fs::path settings = FilePath(files.settings);
  if (files.settings != beside.settings && !fs::exists(settings, ec) &&
      fs::copy_file(FilePath(beside.settings), settings, ec))
    fs::permissions(settings, fs::perms::owner_write, fs::perm_options::add, ec);
  return files;
}

namespace {
void Startup(const std::string& dir, bool keepFilesBeside) {
  UtilsShutdown();
  ProgramDir = dir;
  UserFiles = ChooseUserFiles(ProgramDir, keepFilesBeside);
  logFile = OpenFile(UserFiles.log, "wb");
  LogEnabled = logFile != nullptr;
  const std::string trouble = PlatStorageTrouble();
  if (!trouble.empty())
    Log("The player's files cannot be kept after this page is closed: " + trouble);
}
}  // namespace

void UtilsStartup() {
  const std::string exeDir = ExtractDir(PlatExecutablePath());
  const std::string dir = GameDirOf(exeDir);
  // An installed game's folder is the system's even where it can be written (by root, or a
  // per-user install that its installer marks with installed.txt): an update would overwrite
  // the files kept there, and a purge or an uninstall would take them or leave them behind.
  std::error_code ec;
  const bool installed =
      dir != exeDir || std::filesystem::exists(FilePath(exeDir + "installed.txt"), ec);
  Startup(dir, !installed && PlatDirWritable(dir));
}

void UtilsStartup(const std::string& dir) { Startup(dir, PlatDirWritable(dir)); }

void UtilsShutdown() {
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  LogEnabled = false;
}

std::string NativePath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

void Randomize() { RandSeed = static_cast<uint32_t>(PlatPerformanceCounter()); }

uint32_t RandomInt(uint32_t n) {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(RandSeed) * n) >> 32);
}

float RandomFloat() {
  RandSeed = RandSeed * 134775813u + 1u;
  // Seeds from 2^32 - 128 up would round to 1.0f; keep the promise of [0, 1).
  const float f = static_cast<float>(RandSeed / 4294967296.0);
  return f < 1.0f ? f : 0.99999994f;
}

int32_t RoundEven(double v) {
  double r = std::floor(v);
  double diff = v - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return static_cast<int32_t>(r);
}

std::string IntToStr(int32_t v) { return std::to_string(v); }

bool IsWhite(char c) { return c == 9 || c == 10 || c == 13 || c == 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void TrimWhite(std::string& s) {
  size_t b = 0;
  while (b < s.size() && IsWhite(s[b])) ++b;
  size_t e = s.size();
  while (e > b && IsWhite(s[e - 1])) --e;
  s = s.substr(b, e - b);
}

void NormalizeSpaces(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (IsWhite(c)) c = ' ';
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  s = std::move(out);
}

void ReplaceAll(const std::string& oldText, const std::string& newText, std::string& s) {
  if (oldText == newText || oldText.empty()) return;
  for (size_t p = s.find(oldText); p != std::string::npos; p = s.find(oldText))
    s.replace(p, oldText.size(), newText);
}

int SplitString(const std::string& text, char sep, TDynStrings& out) {
  out.clear();
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return static_cast<int>(out.size());
}

std::string UpperCaseAscii(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string ExtractDir(const std::string& path) {
  size_t p = path.find_last_of('/');
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ScrambleText(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScramble);
  return r;
}

bool IsIntegerText(const std::string& t) {
  if (t.empty()) return false;
  if (!(t[0] == '-' || t[0] == '+' || IsDigit(t[0]))) return false;
  for (size_t i = 1; i < t.size(); ++i)
    if (!IsDigit(t[i])) return false;
  return true;
}

bool IsFloatText(const std::string& t) {
  if (t.empty()) return false;
  bool point = t[0] == '.';
  if (!(t[0] == '-' || t[0] == '+' || IsDigit(t[0]) || point)) return false;
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i] == '.') {
      if (point) return false;
      point = true;
    } else if (!IsDigit(t[i])) {
      return false;
    }
  }
  return true;
}

int32_t ParseInt(const std::string& t) {
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && t[i] == '-') {
    neg = true;
    ++i;
  }
  // Wraps like the 32-bit original on overflow instead of invoking undefined behaviour.
  uint32_t v = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i) v = v * 10u + static_cast<uint32_t>(t[i] - '0');
  return static_cast<int32_t>(neg ? 0u - v : v);
}

namespace {
// Digits up to the first non-digit, in double precision: a part longer than nine digits must
// not wrap as ParseInt does, or a large value changes sign every time the configuration is
// saved and read again.
double DigitsValue(const std::string& t) {
  double v = 0;
  for (size_t i = 0; i < t.size() && IsDigit(t[i]); ++i) v = v * 10 + (t[i] - '0');
  return v;
}
// Fraction digits past this many cannot change a float.
constexpr size_t kFractionDigits = 18;
}  // namespace

float ParseFloat(const std::string& t) {
  size_t dot = t.find('.');
  std::string ip = dot == std::string::npos ? t : t.substr(0, dot);
  std::string fp = dot == std::string::npos ? std::string() : t.substr(dot + 1);
  bool neg = false;
  if (!ip.empty() && (ip[0] == '-' || ip[0] == '+')) {
    neg = ip[0] == '-';
    ip.erase(0, 1);
  }
  fp.resize(std::min(fp.size(), kFractionDigits));
  const double i = DigitsValue(ip);
  const double f = DigitsValue(fp) / std::pow(10.0, static_cast<double>(fp.size()));
  // Too many integer digits for a float: the largest float, so the text written back reads
  // back as the same value.
  const double v = std::min(i + f, static_cast<double>(std::numeric_limits<float>::max()));
  return static_cast<float>(neg ? -v : v);
}

void ListInit(TGENList& l) {
  while (l.head) {
    TGENListNode* n = l.head;
    l.head = n->next;
    delete n;
  }
}

void ListAppend(TGENList& l, void* item) {
  auto* node = new TGENListNode{item, nullptr};
  TGENListNode** p = &l.head;
  while (*p) p = &(*p)->next;
  *p = node;
}

void ListPrepend(TGENList& l, void* item) { l.head = new TGENListNode{item, l.head}; }

int32_t ListRemove(TGENList& l, void* item) {
  int32_t index = 0;
  for (TGENListNode** p = &l.head; *p; p = &(*p)->next, ++index) {
    if ((*p)->item == item) {
      TGENListNode* dead = *p;
      *p = dead->next;
      delete dead;
      return index;
    }
  }
  return -1;
}

int ListCount(const TGENList& l) {
  int n = 0;
  for (TGENListNode* p = l.head; p; p = p->next) ++n;
  return n;
}

void* ListItemAt(const TGENList& l, uint16_t index) {
  TGENListNode* p = l.head;
  for (uint16_t i = 0; p && i < index; ++i) p = p->next;
  return p ? p->item : nullptr;
}

void ListSort(TGENList& l, int8_t (*compare)(void* a, void* b)) {
  for (TGENListNode* p = l.head; p && p->next; p = p->next) {
    TGENListNode* best = p;
    for (TGENListNode* q = p->next; q; q = q->next)
      if (compare(best->item, q->item) > 0) best = q;
    std::swap(p->item, best->item);
  }
}

void ListShuffle(TGENList& l, uint16_t times) {
  const int n = ListCount(l);
  if (n == 0) return;
  for (uint16_t t = 0; t < times; ++t) {
    void* item = ListItemAt(l, static_cast<uint16_t>(RandomInt(static_cast<uint32_t>(n))));
    ListRemove(l, item);
    ListAppend(l, item);
  }
}

std::vector<std::string> FindFiles(const std::string& dir, const std::string& mask) {
  return PlatFindFiles(dir, mask);
}

TPathKind PathKind(const std::string& path) {
  switch (PlatPathKind(path)) {
    case TPlatPathKind::Directory: return TPathKind::Directory;
    case TPlatPathKind::Other: return TPathKind::Other;
    case TPlatPathKind::Missing: break;
  }
  return TPathKind::Missing;
}

bool WriteFileAtomic(const std::string& path, const std::string& data) {
  const bool ok = PlatWriteFileAtomic(path, data);
  if (ok) PlatFilesChanged();
  return ok;
}

std::filesystem::path FilePath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

std::FILE* OpenFile(const std::string& path, const char* mode) { return PlatOpenFile(path, mode); }
