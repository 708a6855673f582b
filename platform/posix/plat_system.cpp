// The parts of plat_system that a POSIX file system gives: files and folders (also in the
// browser, whose files are a POSIX file system in memory).
#include "plat_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

bool PlatSetEnv(const char* name, const char* value) { return setenv(name, value, 1) == 0; }
void PlatUnsetEnv(const char* name) { unsetenv(name); }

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
