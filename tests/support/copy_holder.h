// Another running copy of the game, as the single-copy tests need it: a holder of a lock file
// (an flock, as every version takes it) listening on the socket beside it, and the call a
// second copy makes on such a socket. Names are "<dir><name>.lock" and "<dir><name>.sock".
#pragma once

#include <cstdint>
#include <string>

// The names of this version's lock and socket, and those of the last version.
inline constexpr const char* kCopyName = "vortiq-arena";
inline constexpr const char* kLastVersionCopyName = "CGE";
// What a second copy of any version sends to bring the running one to the front.
inline constexpr uint32_t kBringToFrontCode = 0x4FF;

class TCopyHolder {
 public:
  // Takes the lock and, when listening, the socket (a stale one is replaced).
  TCopyHolder(const std::string& dir, const std::string& name, bool listening = true);
  ~TCopyHolder();  // lets both go
  TCopyHolder(const TCopyHolder&) = delete;
  TCopyHolder& operator=(const TCopyHolder&) = delete;
  bool ok() const { return lockFd_ >= 0 && (!listening_ || listenFd_ >= 0); }
  // The code of the next call made on the socket, waiting up to `seconds` for one; -1 when
  // none came (or nothing listens).
  int64_t TakeCall(double seconds = 0);

 private:
  bool listening_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  std::string socketPath_;
};

// True when nobody holds the flock on the file at path (a missing file counts as free); the
// probe lets go at once.
bool LockFree(const std::string& path);
// Calls the socket at path as a second copy does: connects and sends code. False when nobody
// listens there.
bool CallCopy(const std::string& socketPath, uint32_t code);
