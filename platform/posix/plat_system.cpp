// The parts of plat_system that a POSIX system gives: paths, files, folders, and the single
// running copy's lock and socket.
#include "plat_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

std::string PlatExecutablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string PlatUserDir(PlatUserDirKind kind) {
  static constexpr const char* kVariable[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
  static constexpr const char* kUnderHome[] = {"/.config/", "/.local/share/", "/.local/state/"};
  const int k = static_cast<int>(kind);
  auto withoutSlashes = [](std::string d) {
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
  };
  const char* x = std::getenv(kVariable[k]);
  if (x && *x == '/') return withoutSlashes(x) + "/";
  const char* home = std::getenv("HOME");
  struct stat st{};
  if (!home || *home != '/' || stat(home, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  std::string h = withoutSlashes(home);
  if (h == "/") h.clear();
  return h + kUnderHome[k];
}

bool PlatSetEnv(const char* name, const char* value) { return setenv(name, value, 1) == 0; }
void PlatUnsetEnv(const char* name) { unsetenv(name); }

const char* PlatUserFolderName() { return "vortiq-arena"; }

const char* PlatPlayerFilesHelp() {
  return "  settings  $XDG_CONFIG_HOME/vortiq-arena/default.cfg (else ~/.config/...)\n"
         "  scores    $XDG_DATA_HOME/vortiq-arena/top10.dat (else ~/.local/share/...)\n"
         "  game      $XDG_DATA_HOME/vortiq-arena/resume.dat\n"
         "  log       $XDG_STATE_HOME/vortiq-arena/log.txt (else ~/.local/state/...)\n";
}

std::FILE* PlatOpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool PlatAttachConsole() { return true; }  // a terminal's program has its streams already

std::vector<std::string> PlatArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

bool PlatDirWritable(const std::string& dir) {
  const std::string probe = dir + ".write-probe-" + std::to_string(getpid());
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

bool PlatMakeDirs(const std::string& dir) {
  for (size_t slash = dir.find('/', 1); ; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos || slash + 1 == dir.size()) break;
  }
  struct stat st{};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PlatMoveFile(const std::string& from, const std::string& to) {
  struct stat st{};
  if (lstat(to.c_str(), &st) == 0) return false;
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  std::error_code ec;
  if (!fs::copy_file(from, to, ec)) {
    if (ec != std::errc::file_exists) unlink(to.c_str());  // a partial copy of ours
    return false;
  }
  const int fd = open(to.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  if (!synced) {
    unlink(to.c_str());
    return false;
  }
  return unlink(from.c_str()) == 0;
}

namespace {
// One lock and the socket beside it.
struct TCopyFiles {
  const char* tmpPrefix;  // in /tmp: "<prefix><uid>-" goes before the names
  const char* name;       // of "<name>.lock" and "<name>.sock"
  int lockFd = -1;
  int listenFd = -1;
  std::string socketPath = {};
};
TCopyFiles current{"/tmp/vortiq-arena-", "vortiq-arena"};
// The names the last version used; its copies look for a running one only there. So for one
// version a new copy takes that lock too, and an old copy and a new one still find each other
// whichever started first. Goes in the next version.
TCopyFiles previous{"/tmp/CGE-", "CGE"};
std::string callPath;  // the socket of the copy that runs, for a second copy to call

std::string RuntimeDir(const TCopyFiles& f) {
  const char* x = std::getenv("XDG_RUNTIME_DIR");
  if (x && *x) return std::string(x) + "/";
  // /tmp is shared between users: keep one lock per user.
  return f.tmpPrefix + std::to_string(getuid()) + "-";
}

std::string PathOf(const TCopyFiles& f, const char* suffix) {
  return RuntimeDir(f) + f.name + suffix;
}

bool FillAddress(sockaddr_un& a, const std::string& path) {
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  if (path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, path.c_str(), path.size());
  return true;
}

// False when another process holds the lock. A lock that cannot be made at all counts as
// free: run rather than refuse to start.
bool TakeLock(TCopyFiles& f) {
  f.socketPath = PathOf(f, ".sock");
  f.lockFd = open(PathOf(f, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (f.lockFd < 0 || flock(f.lockFd, LOCK_EX | LOCK_NB) == 0) return true;
  close(f.lockFd);
  f.lockFd = -1;
  return false;
}

// Only the lock's holder may take the socket's name.
void Listen(TCopyFiles& f) {
  sockaddr_un a;
  if (f.lockFd < 0 || !FillAddress(a, f.socketPath)) return;
  unlink(f.socketPath.c_str());  // a stale socket of a copy that died; we hold the lock now
  f.listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (f.listenFd < 0) return;
  mode_t old = umask(0077);
  bool ok = bind(f.listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            listen(f.listenFd, 4) == 0;
  umask(old);
  if (ok) chmod(f.socketPath.c_str(), 0600);
  if (!ok) {
    close(f.listenFd);
    f.listenFd = -1;
  }
}

bool TakeCode(int listenFd) {
  if (listenFd < 0) return false;
  int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return false;
  // Only a peer of our own user may ask; the code is the whole message.
  ucred cred{};
  socklen_t len = sizeof cred;
  bool sameUser = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 &&
                  cred.uid == getuid();
  timeval tv{0, 200000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  uint32_t code = 0;
  bool ok = sameUser && read(fd, &code, sizeof code) == static_cast<ssize_t>(sizeof code) &&
            code == kPlatBringToFront;
  close(fd);
  return ok;
}

void Release(TCopyFiles& f) {
  if (f.listenFd >= 0) {
    close(f.listenFd);
    unlink(f.socketPath.c_str());
    f.listenFd = -1;
  }
  if (f.lockFd >= 0) {
    close(f.lockFd);
    f.lockFd = -1;
  }
}
}  // namespace

bool PlatAcquireSingleInstance() {
  if (!TakeLock(current)) {
    callPath = current.socketPath;
    return false;
  }
  if (!TakeLock(previous)) {  // a copy of the last version runs; goes in the next version
    Release(current);
    callPath = previous.socketPath;
    return false;
  }
  Listen(current);
  // A copy of the last version started after this one finds its lock held and calls only its
  // own socket. Answering there costs one descriptor and spares the player a copy that says
  // the running one did not answer. Goes in the next version.
  Listen(previous);
  return true;
}

bool PlatSignalRunningInstance() {
  sockaddr_un a;
  if (!FillAddress(a, callPath.empty() ? PathOf(current, ".sock") : callPath)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (ok) {
    uint32_t code = kPlatBringToFront;
    ok = write(fd, &code, sizeof code) == static_cast<ssize_t>(sizeof code);
  }
  close(fd);
  return ok;
}

bool PlatTakeBringToFront() {
  return TakeCode(current.listenFd) || TakeCode(previous.listenFd);
}

void PlatReleaseSingleInstance() {
  Release(current);
  Release(previous);
}

namespace {
// The file a path finally names, through any chain of symbolic links (a relative link counts
// from its own folder), so a save replaces the shared target and the link stays a link.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::error_code ec;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) break;
    path = to.is_absolute() ? to.string() : (fs::path(path).parent_path() / to).string();
  }
  return path;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The folder takes no new file but the file itself may be written: overwrite it, cut it to
// length and flush. Not atomic, but the only save there is.
bool WriteInPlace(const std::string& path, const std::string& data) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, data) && ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
                  fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

// Makes a finished rename survive a power cut; a failure changes nothing already done.
void SyncFolder(const std::string& file) {
  const std::string dir = fs::path(file).parent_path().string();
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
}  // namespace

bool PlatWriteFileAtomic(const std::string& path, const std::string& data) {
  const std::string target = FollowLinks(path);
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  // Read-only to everyone is the player's wish even where root could still write it.
  if (exists && (access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0)) return false;

  const std::string tmp = target + ".tmp";
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    const bool folderRefused = errno == EACCES || errno == EPERM;
    return exists && folderRefused && WriteInPlace(target, data);
  }
  bool ok = WriteAll(fd, data);
  if (ok && exists) {
    // The replacement is the same file to its owner and to everyone else.
    if (old.st_uid != geteuid() || old.st_gid != getegid())
      (void)!fchown(fd, old.st_uid, old.st_gid);
    ok = fchmod(fd, old.st_mode & 0777) == 0;
  }
  ok = ok && fsync(fd) == 0;
  if (close(fd) != 0 || !ok || rename(tmp.c_str(), target.c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  SyncFolder(target);
  return true;
}

TPlatPathKind PlatPathKind(const std::string& path) {
  // "file/" names a file that exists, just not as a folder.
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st)) return TPlatPathKind::Missing;
  return fs::is_directory(st) ? TPlatPathKind::Directory : TPlatPathKind::Other;
}

std::vector<std::string> PlatFindFiles(const std::string& dir, const std::string& mask) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    std::string name = it->path().filename().string();
    if (PlatWildcardMatch(mask, name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}
