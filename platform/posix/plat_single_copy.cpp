// The single running copy on a POSIX desktop: a lock file and a socket beside it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "plat_system.h"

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

