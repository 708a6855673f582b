// The single running copy: its lock and socket named after the game, in $XDG_RUNTIME_DIR or
// per user in /tmp, and a copy of the last version (CGE.lock, CGE.sock) found whichever of the
// two started first. The other copy is played by this process (TCopyHolder), whose own open of
// a lock file conflicts with the one the platform layer holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "copy_holder.h"
#include "plat_system.h"
#include "test_files.h"

namespace {
// Sets or unsets XDG_RUNTIME_DIR for one test and puts the process's own back afterwards.
class ScopedRuntimeDir {
 public:
  explicit ScopedRuntimeDir(const char* value) {
    if (const char* was = std::getenv("XDG_RUNTIME_DIR")) saved_ = was;
    if (value)
      setenv("XDG_RUNTIME_DIR", value, 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  ~ScopedRuntimeDir() {
    if (saved_)
      setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }

 private:
  std::optional<std::string> saved_;
};

bool IsPrivateSocket(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && (st.st_mode & 0777) == 0600;
}
}  // namespace

// The running copy holds both locks, so a copy of either version sees it running, and takes
// the one code on both sockets, once per call; released, it leaves neither lock nor socket.
TEST(SingleCopy, RunningCopyHoldsBothNamesAndAnswersOnBoth) {
  TempDir dir;
  ScopedRuntimeDir env(dir.path().c_str());
  ASSERT_TRUE(PlatAcquireSingleInstance());
  EXPECT_FALSE(PlatTakeBringToFront());  // nobody called yet
  for (const char* name : {kCopyName, kLastVersionCopyName}) {
    SCOPED_TRACE(name);
    const std::string lock = dir.path() + name + ".lock", sock = dir.path() + name + ".sock";
    EXPECT_FALSE(LockFree(lock));
    EXPECT_TRUE(IsPrivateSocket(sock));
    ASSERT_TRUE(CallCopy(sock, kBringToFrontCode));
    EXPECT_TRUE(PlatTakeBringToFront());
    EXPECT_FALSE(PlatTakeBringToFront());
    ASSERT_TRUE(CallCopy(sock, kBringToFrontCode + 1));
    EXPECT_FALSE(PlatTakeBringToFront());  // any other code is dropped
  }
  PlatReleaseSingleInstance();
  for (const char* name : {kCopyName, kLastVersionCopyName}) {
    EXPECT_TRUE(LockFree(dir.path() + name + ".lock")) << name;
    EXPECT_FALSE(FileExists(dir.path() + name + ".sock")) << name;
  }
}

// A copy that finds either lock held does not start: it holds nothing, takes no socket's
// name, and calls the socket of the version whose lock it found.
TEST(SingleCopy, SecondCopyCallsTheCopyWhoseLockItFinds) {
  const struct {
    const char* runs;  // the name of the running copy's lock and socket
    bool listening;
  } cases[] = {
      {kCopyName, true},             // a copy of this version
      {kLastVersionCopyName, true},  // a copy of the last version, which listens only there
      {kLastVersionCopyName, false},  // one that does not answer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.runs) + (c.listening ? " listening" : " not listening"));
    TempDir dir;
    ScopedRuntimeDir env(dir.path().c_str());
    TCopyHolder running(dir.path(), c.runs, c.listening);
    ASSERT_TRUE(running.ok());
    EXPECT_FALSE(PlatAcquireSingleInstance());
    for (const char* name : {kCopyName, kLastVersionCopyName}) {
      if (std::string(name) == c.runs) continue;
      EXPECT_TRUE(LockFree(dir.path() + name + ".lock")) << name;
      EXPECT_FALSE(FileExists(dir.path() + name + ".sock")) << name;
    }
    EXPECT_EQ(PlatSignalRunningInstance(), c.listening);
    EXPECT_EQ(running.TakeCall(), c.listening ? int64_t{kBringToFrontCode} : int64_t{-1});
    EXPECT_FALSE(PlatTakeBringToFront());  // a copy that did not start listens nowhere
    PlatReleaseSingleInstance();
  }
}

// Without a runtime folder the files go into /tmp, which other users share: one of each per
// user, named after the game (and, for this version, after the last one too).
TEST(SingleCopy, WithoutRuntimeDirTheFilesArePerUserInTmp) {
  const std::string uid = std::to_string(getuid());
  const std::string base[] = {"/tmp/vortiq-arena-" + uid + "-vortiq-arena",
                              "/tmp/CGE-" + uid + "-CGE"};
  for (const std::string& b : base)
    if (!LockFree(b + ".lock")) GTEST_SKIP() << "a copy of the game runs for this user";
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(value ? "XDG_RUNTIME_DIR empty" : "XDG_RUNTIME_DIR unset");
    ScopedRuntimeDir env(value);
    bool existed[2];
    for (int i = 0; i < 2; ++i) existed[i] = FileExists(base[i] + ".lock");
    ASSERT_TRUE(PlatAcquireSingleInstance());
    for (const std::string& b : base) {
      EXPECT_FALSE(LockFree(b + ".lock")) << b;
      EXPECT_TRUE(IsPrivateSocket(b + ".sock")) << b;
    }
    PlatReleaseSingleInstance();
    for (int i = 0; i < 2; ++i)
      if (!existed[i]) unlink((base[i] + ".lock").c_str());
  }
}
