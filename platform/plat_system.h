// plat_system: process-level services the engine expects from the operating system: the
// program's own path, the high-resolution counter, the single-running-copy guard, the quit
// signals, error message boxes and wildcard directory search. Main thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The process environment, for the libraries that read it (the software GL's threads).
bool PlatSetEnv(const char* name, const char* value);
void PlatUnsetEnv(const char* name);

// Full path of the running executable (/proc/self/exe; on Windows GetModuleFileNameW), with
// '/' between folders as every path of the game has.
std::string PlatExecutablePath();
// The program's arguments after its name, in UTF-8 (on Windows from the wide command line,
// since argv holds only the letters of the ANSI code page).
std::vector<std::string> PlatArguments(int argc, char** argv);
// Where a program without a console of its own (Windows) was started from a console, its
// output goes there from now on. False when there is none to see it (then a message box is
// the only way to tell the player); elsewhere always true.
bool PlatAttachConsole();
// The player's base folders, with a trailing '/': $XDG_CONFIG_HOME, $XDG_DATA_HOME or
// $XDG_STATE_HOME when it holds an absolute path, else ~/.config, ~/.local/share or
// ~/.local/state. Empty when neither is usable (no variable and HOME unset, relative or not a
// directory): a folder shared with other users is never offered in their place.
// On Windows: %APPDATA% for the settings and the scores, %LOCALAPPDATA% for the log.
enum class PlatUserDirKind { Config, Data, State };
std::string PlatUserDir(PlatUserDirKind kind);
// The game's own folder in those: "vortiq-arena", on Windows "Vortiq Arena".
const char* PlatUserFolderName();
// Those places for --help: one indented line each for settings, scores, the saved game, log.
const char* PlatPlayerFilesHelp();
// True when a file can be created in dir (tried, not guessed from the mode bits).
bool PlatDirWritable(const std::string& dir);
// Creates dir and its missing parents, each new one private to the player (mode 0700).
// True when dir is a directory afterwards.
bool PlatMakeDirs(const std::string& dir);
// Moves a file, also to another file system (copied, flushed, then the original removed).
// Never replaces an existing `to`; false, with `from` left where it was, when it cannot.
bool PlatMoveFile(const std::string& from, const std::string& to);

int64_t PlatPerformanceCounter();
int64_t PlatPerformanceFrequency();
void PlatSleepSeconds(double seconds);

// SIGTERM, SIGHUP and SIGINT (on Windows the console's Ctrl+C, close and log-off events) only
// mark a quit until the process ends, so none cuts a save in the shut-down; PlatPollEvent
// hands it on as a Close. Ones ignored at start stay ignored.
void PlatCatchQuitSignals();
bool PlatQuitSignalsCaught();
bool PlatTakeQuitSignal();    // true once for the signals marked since the last take
bool PlatQuitSignalMarked();  // the same without taking it

// Modal error box with the given caption; the text also goes to stderr so a failure on a
// machine without a display is not silent.
void PlatMessageBox(const std::string& caption, const std::string& text);

// Single running copy. On Windows: a named mutex per session, and a registered message posted
// to the window that carries the game's window property. Elsewhere: an flock on
// vortiq-arena.lock in $XDG_RUNTIME_DIR (else in /tmp, per user:
// /tmp/vortiq-arena-<uid>-vortiq-arena.lock). The owner listens on an AF_UNIX socket
// beside it, vortiq-arena.sock (mode 0600), for the "come to the front" code. The last version
// named them CGE.lock and CGE.sock (/tmp/CGE-<uid>-...); for this version a copy also holds
// that lock and listens on that socket, so either version finds the other.
constexpr uint32_t kPlatBringToFront = 0x4FF;
// Takes the locks; false when another copy holds either (a copy of the last version only
// holds the old one), and then holds none.
bool PlatAcquireSingleInstance();
// From a second copy: sends kPlatBringToFront to the running copy, on the socket of the
// version whose lock was found held; false if nobody answered.
bool PlatSignalRunningInstance();
// From the running copy: true once for each valid "come to the front" message received, on
// either socket. Never blocks; anything other than the one code is dropped.
bool PlatTakeBringToFront();
void PlatReleaseSingleInstance();

// Replaces the file at path with data: written to a ".tmp" beside it, flushed to disk and
// renamed over the old file, so a crash, a kill or a full disk leaves either the old or the
// new file whole. A symbolic link is followed and its target replaced; the old file's mode
// (and, where allowed, its owner) carries over. A file its user may not write, or that is
// read-only to everyone, is left alone. When the folder takes no new file but the file may
// be written, it is overwritten in place and flushed. False when the save cannot happen: no
// temporary is left and the old file is untouched (unless an in-place write broke off).
bool PlatWriteFileAtomic(const std::string& path, const std::string& data);
// fopen of a UTF-8 path (on Windows through its UTF-16 form).
std::FILE* PlatOpenFile(const std::string& path, const char* mode);

// Files in `dir` whose names match `mask` ('*' and '?', ASCII case ignored), sorted by name so
// runs are repeatable. Names only, no directory part; directories are not returned.
std::vector<std::string> PlatFindFiles(const std::string& dir, const std::string& mask);
bool PlatWildcardMatch(const std::string& mask, const std::string& name);
// What is at `path` (links followed): nothing, a directory, or something else.
enum class TPlatPathKind : uint8_t { Missing, Directory, Other };
TPlatPathKind PlatPathKind(const std::string& path);

// Files the player keeps were written or removed (any thread). Where the system keeps them in
// memory until told (a browser page, whose storage is the site's database), they are sent on
// to lasting storage soon after; elsewhere the write was already lasting and nothing happens.
void PlatFilesChanged();
// Why the player's files cannot be kept after this run (a browser without usable storage:
// private mode, a full quota), as one phrase; empty where they can.
std::string PlatStorageTrouble();
// Every log line, also shown where the system shows a program's messages (a browser's
// console); elsewhere the log file is the only place.
void PlatEchoLogLine(const std::string& line);
// Pictures the player handed to the program while it runs (a browser page's picture button or
// a drop on the page) since the last call: true with the folder they were put in, each a new
// folder. Only a browser has them; elsewhere the pictures come from the command line.
bool PlatTakeGivenPictures(std::string& folder);
