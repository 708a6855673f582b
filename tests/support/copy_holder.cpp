/*
 * Plays either side of the single-copy handshake with flock and Unix sockets. The holder takes the
 * lock first and opens its socket only once it has it; CallCopy sends a raw 32-bit code, which
 * TakeCall reads back in the same byte order.
 */
#include "copy_holder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {
bool FillAddress(sockaddr_un& a, const std::string& path) {
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  // The path must leave room for the terminating zero that memset has put there.
  if (path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, path.c_str(), path.size());
  return true;
}
}  // namespace

TCopyHolder::TCopyHolder(const std::string& dir, const std::string& name, bool listening)
    : listening_(listening), socketPath_(dir + name + ".sock") {
  lockFd_ = open((dir + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    close(lockFd_);
    lockFd_ = -1;
  }
  sockaddr_un a;
  if (lockFd_ < 0 || !listening_ || !FillAddress(a, socketPath_)) return;
  // bind fails on a path that already exists, so a leftover socket file has to go first.
  unlink(socketPath_.c_str());
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ >= 0 && (bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
                         listen(listenFd_, 4) != 0)) {
    close(listenFd_);
    listenFd_ = -1;
  }
}

TCopyHolder::~TCopyHolder() {
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(socketPath_.c_str());
  }
  // Closing the descriptor drops the flock; the lock file itself stays on disk.
  if (lockFd_ >= 0) close(lockFd_);
}

int64_t TCopyHolder::TakeCall(double seconds) {
  if (listenFd_ < 0) return -1;
  pollfd p{listenFd_, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(seconds * 1000)) != 1) return -1;
  const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return -1;
  // A caller that connects but sends nothing holds the test up for two seconds at most.
  timeval tv{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  uint32_t code = 0;
  const bool got = read(fd, &code, sizeof code) == static_cast<ssize_t>(sizeof code);
  close(fd);
  // The wider type keeps code 0xFFFFFFFF (4294967295) distinct from -1.
  return got ? static_cast<int64_t>(code) : -1;
}

bool LockFree(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  // A separate open conflicts even with a lock held by this same process, so a test can probe its
  // own TCopyHolder.
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

bool CallCopy(const std::string& socketPath, uint32_t code) {
  sockaddr_un a;
  if (!FillAddress(a, socketPath)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            write(fd, &code, sizeof code) == static_cast<ssize_t>(sizeof code);
  close(fd);
  return ok;
}
