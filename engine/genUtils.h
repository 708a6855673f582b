// genUtils: the lowest engine layer. Owns the log, the game's folder and the places of the
// player's files, the shared random generator, the untyped item list, and the string and
// number helpers every reader relies on.
// Nothing here depends on another engine unit. Main thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// ---- Log -----------------------------------------------------------------------------------
// UserFiles.log, recreated at every start, one CR LF line per call. Each line is flushed as
// written so a crash or a test watching the file never misses the last lines.
// When the file cannot be created logging is off for the whole run, silently.
extern bool LogEnabled;
void Log(const std::string& text);

// The subsystem an error banner names. The banner prints only the number, so the numbers are
// part of the log's text: never renumber one, and give a new subsystem a new number.
enum class TErrorCode : uint8_t {
  Settings = 1,
  WindowMode = 6,  // full screen refused; the game runs in a window
  Window = 7,
  WindowClass = 8,
  OpenGL = 9,
  Startup = 10,
  Input = 11,
  Textures = 13,  // pictures and the texture and font lists
  FontFile = 14,
  HighScores = 15,
  Sound = 16,
};
// "###################### ERROR: code = <code> comment: <comment> ###########################"
void LogError(TErrorCode code, const std::string& comment);
// The comment of a resource list (textures, fonts, sounds) that cannot be read.
std::string ListReadErrorText(const std::string& path);

// ---- Unit life cycle -----------------------------------------------------------------------
// Start-up: ProgramDir := the game's folder (or `dir` when given, for tests), UserFiles are
// chosen, then the log is created. Shut-down closes the log; it runs after every other unit.
void UtilsStartup();
void UtilsStartup(const std::string& dir);
void UtilsShutdown();

// Files and folders for the game, done by the platform layer (plat_system.h has the details).
// Files in `dir` whose names match `mask` ('*' and '?', ASCII case ignored), sorted by name.
std::vector<std::string> FindFiles(const std::string& dir, const std::string& mask);
enum class TPathKind : uint8_t { Missing, Directory, Other };
TPathKind PathKind(const std::string& path);  // links followed
// The whole file replaced, so that a crash leaves the old or the new one; false when it could
// not be saved (the old file is then untouched).
bool WriteFileAtomic(const std::string& path, const std::string& data);
// Paths are UTF-8. The standard library reads a plain string path in the system's own code
// page (Windows' ANSI one), so every path goes to it through these.
std::filesystem::path FilePath(const std::string& path);
std::string PathText(const std::filesystem::path& path);  // back to UTF-8
std::FILE* OpenFile(const std::string& path, const char* mode);  // fopen of a UTF-8 path

// The game's folder with a trailing '/'; every relative data path is built on it. It is the
// executable's folder when data/ is beside it (a build or an unpacked copy), else the
// installed data in ../share/games/vortiq-arena/ from the executable.
extern std::string ProgramDir;
std::string GameDirOf(const std::string& exeDir);

// The files the game writes. Beside the game (data/default.cfg, data/user/top10.dat,
// log.txt) when its folder can be written and is not an installed one; otherwise in the
// player's folders (PlatUserDir): <config>/vortiq-arena/default.cfg,
// <data>/vortiq-arena/top10.dat and <state>/vortiq-arena/log.txt. A kind whose folder cannot
// be had stays beside the game, whose folder then refuses the write: the log stays off and
// saves fail with their error lines.
struct TGENUserFiles {
  std::string settings;
  std::string scores;
  std::string log;
};
extern TGENUserFiles UserFiles;
// The choice for a game folder. Choosing the player's folders (besideTheGame false) creates
// them, moves what the last version kept in <data>/vortiq-arena/ (data/default.cfg,
// data/user/top10.dat, log.txt) to the new places unless a file is there already, and seeds
// the settings with the game's data/default.cfg.
TGENUserFiles ChooseUserFiles(const std::string& programDir, bool besideTheGame);

// Data files and settings write paths with '\'; on this platform they become '/'.
std::string NativePath(std::string path);

// ---- Random generator ----------------------------------------------------------------------
// One 32-bit LCG seed for the whole program (multiplier 0x08088405). Each draw first advances
// the seed. RandomInt(n) is in [0, n), RandomFloat in [0, 1).
extern uint32_t RandSeed;
void Randomize();  // seed from the performance counter's low 32 bits
uint32_t RandomInt(uint32_t n);
float RandomFloat();

// Round to nearest, halves to even (points, percentages).
int32_t RoundEven(double v);

// ---- Strings and characters ----------------------------------------------------------------
using TDynStrings = std::vector<std::string>;

std::string IntToStr(int32_t v);
bool IsWhite(char c);  // TAB, LF, CR, space
bool IsDigit(char c);
void TrimWhite(std::string& s);
void NormalizeSpaces(std::string& s);  // whitespace to spaces, runs collapsed; ends kept
void ReplaceAll(const std::string& oldText, const std::string& newText, std::string& s);
int SplitString(const std::string& text, char sep, TDynStrings& out);
std::string UpperCaseAscii(const std::string& s);
std::string ExtractDir(const std::string& path);  // up to and including the last '/'
std::string ScrambleText(const std::string& s);  // XOR with one constant; its own inverse

// ---- Numbers -------------------------------------------------------------------------------
bool IsIntegerText(const std::string& t);
bool IsFloatText(const std::string& t);
int32_t ParseInt(const std::string& t);  // optional '-', digits; stops at a non-digit
float ParseFloat(const std::string& t);  // no exponent; sign applies to the whole

// ---- TGENList: singly linked list of untyped item references --------------------------------
// The list owns its nodes, never its items. Passes that walk it fetch the next node after the
// current item's call returns, so items appended during a walk are visited by that walk.
struct TGENListNode {
  void* item;
  TGENListNode* next;
};
struct TGENList {
  TGENListNode* head = nullptr;
};

void ListInit(TGENList& l);  // forgets the nodes without touching items (frees the nodes)
void ListAppend(TGENList& l, void* item);
void ListPrepend(TGENList& l, void* item);
int32_t ListRemove(TGENList& l, void* item);  // index removed, or -1
int ListCount(const TGENList& l);
void* ListItemAt(const TGENList& l, uint16_t index);  // null past the end
// Selection sort swapping items between nodes; compare(a, b) > 0 when a belongs after b.
void ListSort(TGENList& l, int8_t (*compare)(void* a, void* b));
void ListShuffle(TGENList& l, uint16_t times);  // move a random item to the tail, `times` times
