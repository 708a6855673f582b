// The parts of plat_system that Windows gives: paths, files, folders, the single running copy
// (a named mutex, and a registered message to the first copy's window) and the console's quit
// events. Strings are UTF-8 inside and UTF-16 at every call (win32_text.h).
#include "plat_system.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "win32_text.h"

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), s.data(), n,
                      nullptr, nullptr);
  return s;
}

std::string GamePath(const std::wstring& wide) {
  std::string s = Utf8(wide);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

namespace {
DWORD Attributes(const std::string& path) {
  std::string p = path;
  while (p.size() > 3 && p.back() == '/') p.pop_back();  // "C:/" keeps its slash
  return GetFileAttributesW(Wide(p).c_str());
}

bool IsFolder(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteAll(HANDLE h, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(h, data.data() + done, chunk, &wrote, nullptr) || wrote == 0) return false;
    done += wrote;
  }
  return true;
}
}  // namespace

std::string PlatExecutablePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) {
      buf.resize(n);
      return GamePath(buf);
    }
    buf.resize(buf.size() * 2);  // a long path: try a bigger buffer
  }
}

std::string PlatUserDir(PlatUserDirKind kind) {
  // Settings and scores roam with the player; the log stays on this machine.
  const KNOWNFOLDERID& id =
      kind == PlatUserDirKind::State ? FOLDERID_LocalAppData : FOLDERID_RoamingAppData;
  PWSTR path = nullptr;
  std::string out;
  if (SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path) == S_OK && path)
    out = GamePath(path) + "/";
  CoTaskMemFree(path);
  return out;
}

// The C library's copy of the environment is the one getenv and the libraries read.
bool PlatSetEnv(const char* name, const char* value) { return _putenv_s(name, value) == 0; }
void PlatUnsetEnv(const char* name) { _putenv_s(name, ""); }  // an empty value removes it

const char* PlatUserFolderName() { return "Vortiq Arena"; }

const char* PlatPlayerFilesHelp() {
  return "  settings  %APPDATA%\\Vortiq Arena\\default.cfg\n"
         "  scores    %APPDATA%\\Vortiq Arena\\top10.dat\n"
         "  game      %APPDATA%\\Vortiq Arena\\resume.dat\n"
         "  log       %LOCALAPPDATA%\\Vortiq Arena\\log.txt\n";
}

bool PlatDirWritable(const std::string& dir) {
  const std::string probe = dir + ".write-probe-" + std::to_string(GetCurrentProcessId());
  const HANDLE h = CreateFileW(Wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool PlatMakeDirs(const std::string& dir) {
  // Past the drive ("C:/") or the server and share ("//server/share/") nothing is made.
  size_t start = 1;
  if (dir.size() > 2 && dir[1] == ':') start = 3;
  if (dir.compare(0, 2, "//") == 0) {
    const size_t share = dir.find('/', 2);
    start = share == std::string::npos ? dir.size() : dir.find('/', share + 1);
  }
  for (size_t slash = dir.find('/', start);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (!part.empty() && !CreateDirectoryW(Wide(part).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
    if (slash == std::string::npos || slash + 1 >= dir.size()) break;
  }
  return IsFolder(dir);
}

bool PlatMoveFile(const std::string& from, const std::string& to) {
  // Never over an existing file; across volumes the file is copied and flushed first.
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                     MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != 0;
}

bool PlatWriteFileAtomic(const std::string& path, const std::string& data) {
  const std::wstring target = Wide(path);
  const DWORD old = GetFileAttributesW(target.c_str());
  const bool exists = old != INVALID_FILE_ATTRIBUTES;
  if (exists && ((old & FILE_ATTRIBUTE_READONLY) || (old & FILE_ATTRIBUTE_DIRECTORY)))
    return false;

  const std::wstring tmp = target + L".tmp";
  HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // The folder takes no new file: the file itself, overwritten in place, is the only save.
    // A folder in the temporary's place gives the same error, yet the folder takes files.
    if (!exists || GetLastError() != ERROR_ACCESS_DENIED) return false;
    const DWORD inTheWay = GetFileAttributesW(tmp.c_str());
    if (inTheWay != INVALID_FILE_ATTRIBUTES && (inTheWay & FILE_ATTRIBUTE_DIRECTORY)) return false;
    h = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = WriteAll(h, data) && SetEndOfFile(h) && FlushFileBuffers(h);
    CloseHandle(h);
    return ok;
  }
  const bool ok = WriteAll(h, data) && FlushFileBuffers(h);
  CloseHandle(h);
  if (!ok || !MoveFileExW(tmp.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(tmp.c_str());
    return false;
  }
  return true;
}

std::FILE* PlatOpenFile(const std::string& path, const char* mode) {
  return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

TPlatPathKind PlatPathKind(const std::string& path) {
  const DWORD a = Attributes(path);
  if (a == INVALID_FILE_ATTRIBUTES) return TPlatPathKind::Missing;
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? TPlatPathKind::Directory : TPlatPathKind::Other;
}

std::vector<std::string> PlatFindFiles(const std::string& dir, const std::string& mask) {
  std::vector<std::string> out;
  std::string pattern = dir.empty() ? std::string("./") : dir;
  if (pattern.back() != '/') pattern += '/';
  WIN32_FIND_DATAW found;
  const HANDLE h = FindFirstFileW(Wide(pattern + "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = Utf8(found.cFileName);
    if (PlatWildcardMatch(mask, name)) out.push_back(name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  std::sort(out.begin(), out.end());
  return out;
}

// ---- The single running copy ----

const wchar_t* const kWindowProperty = L"VortiqArena.Window";

unsigned BringToFrontMessage() {
  static const UINT message = RegisterWindowMessageW(L"VortiqArena.BringToFront");
  return message;
}

namespace {
// Per session: another player logged in on the same machine plays their own copy.
constexpr const wchar_t* kMutexName = L"Local\\VortiqArena.SingleCopy";
HANDLE copyMutex = nullptr;
std::atomic<bool> bringToFront{false};

BOOL CALLBACK FindGameWindow(HWND hwnd, LPARAM found) {
  if (!GetPropW(hwnd, kWindowProperty)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}
}  // namespace

void MarkBringToFront() { bringToFront = true; }

bool PlatAcquireSingleInstance() {
  copyMutex = CreateMutexW(nullptr, TRUE, kMutexName);
  if (!copyMutex) return true;  // no mutex at all: run rather than refuse to start
  if (GetLastError() != ERROR_ALREADY_EXISTS) return true;
  CloseHandle(copyMutex);
  copyMutex = nullptr;
  return false;
}

bool PlatSignalRunningInstance() {
  // The first copy may still be loading; its window comes within a few seconds.
  for (int tries = 0; tries < 50; ++tries) {
    HWND window = nullptr;
    EnumWindows(FindGameWindow, reinterpret_cast<LPARAM>(&window));
    if (window) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      AllowSetForegroundWindow(owner);  // only we, the copy the player just started, may
      return PostMessageW(window, BringToFrontMessage(), 0, 0) != 0;
    }
    Sleep(100);
  }
  return false;
}

bool PlatTakeBringToFront() { return bringToFront.exchange(false); }

void PlatReleaseSingleInstance() {
  if (!copyMutex) return;
  ReleaseMutex(copyMutex);
  CloseHandle(copyMutex);
  copyMutex = nullptr;
}

// ---- Quit events of a console the game was started from ----

namespace {
std::atomic<bool> quitMarked{false};
bool caught = false;

BOOL WINAPI MarkQuit(DWORD) {
  quitMarked = true;
  return TRUE;  // handled: the loop ends the game through its shut-down
}
}  // namespace

void PlatCatchQuitSignals() {
  SetConsoleCtrlHandler(MarkQuit, TRUE);
  caught = true;
}

bool PlatQuitSignalsCaught() { return caught; }
bool PlatTakeQuitSignal() { return quitMarked.exchange(false); }
bool PlatQuitSignalMarked() { return quitMarked; }

// ---- The console of --help and --version ----

bool PlatAttachConsole() {
  // A GUI program has no console of its own: print to the one it was started from, if any.
  // Output already going somewhere (a pipe, a file: tests, scripts) stays there.
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN) return true;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
  return true;
}

std::vector<std::string> PlatArguments(int, char**) {
  // The narrow argv is in the ANSI code page; the wide command line holds every letter.
  std::vector<std::string> out;
  int n = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!args) return out;
  for (int i = 1; i < n; ++i) out.push_back(Utf8(args[i]));
  LocalFree(args);
  return out;
}
