// Saves on the player's own file system, as a player who is not root: links, modes, read-only
// files and folders. Run as root, the cases run in a child that has become "nobody" in a
// folder of its own, since root writes through every mode and would hide what a player sees.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "plat_system.h"
#include "test_files.h"

namespace fs = std::filesystem;

// What a save does on any system: a whole new text in place of the old, nothing left beside
// it, and a read-only file or a folder in the file's place left alone.
TEST(AtomicSave, ReplacesTheWholeFileOrLeavesItAlone) {
  TempDir tmp;
  const std::string d = tmp.path();
  WriteFile(d + "old", std::string(100000, 'x'));
  EXPECT_TRUE(PlatWriteFileAtomic(d + "old", "new text"));
  EXPECT_EQ(ReadFile(d + "old"), "new text");
  EXPECT_TRUE(PlatWriteFileAtomic(d + "made", "made"));
  EXPECT_EQ(ReadFile(d + "made"), "made");

  WriteFile(d + "ro", "old");
  fs::permissions(d + "ro", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(PlatWriteFileAtomic(d + "ro", "new text"));
  EXPECT_EQ(ReadFile(d + "ro"), "old");
  fs::permissions(d + "ro", fs::perms::owner_write, fs::perm_options::add);

  fs::create_directory(d + "folder");
  EXPECT_FALSE(PlatWriteFileAtomic(d + "folder", "new text"));
  EXPECT_TRUE(fs::is_directory(d + "folder"));

  for (const auto& e : fs::directory_iterator(d))
    EXPECT_NE(e.path().extension(), ".tmp") << "temporary left: " << e.path();
}

// The rest is POSIX: modes, owners and symbolic links as a player who is not root meets them.
// Windows has a read-only attribute instead of modes, and links there need rights a player
// seldom has.
#ifndef _WIN32
namespace {
struct Case {
  const char* name;
  // Makes the files in dir (ends with '/'); returns the path handed to the save.
  std::function<std::string(const std::string& dir)> setUp;
  bool saved;
  // Where the text must be afterwards (saved: the new one, else the old one) and its mode.
  const char* file;
  mode_t mode;
};

std::string Put(const std::string& path, mode_t mode) {
  WriteFile(path, "old");
  chmod(path.c_str(), mode);
  return path;
}

std::string Link(const std::string& target, const std::string& link) {
  fs::create_symlink(target, link);
  return link;
}

// d + "ro/f" in a folder that takes no new file; the file itself only when fileMode is set.
std::string InReadOnlyFolder(const std::string& d, mode_t fileMode) {
  fs::create_directory(d + "ro");
  if (fileMode) Put(d + "ro/f", fileMode);
  chmod((d + "ro").c_str(), 0555);
  return d + "ro/f";
}

const Case kCases[] = {
    {"plain file keeps its mode", [](const std::string& d) { return Put(d + "f", 0600); }, true,
     "f", 0600},
    {"group-readable file stays so", [](const std::string& d) { return Put(d + "f", 0640); },
     true, "f", 0640},
    {"new file", [](const std::string& d) { return d + "f"; }, true, "f", 0644},
    {"link to a shared file: the target is replaced",
     [](const std::string& d) {
       fs::create_directory(d + "shared");
       Put(d + "shared/f", 0664);
       return Link(d + "shared/f", d + "f");
     },
     true, "shared/f", 0664},
    {"chain of relative links",
     [](const std::string& d) {
       fs::create_directory(d + "a");
       Put(d + "a/real", 0600);
       Link("real", d + "a/mid");
       return Link("a/mid", d + "f");
     },
     true, "a/real", 0600},
    {"read-only file is left alone", [](const std::string& d) { return Put(d + "f", 0444); },
     false, "f", 0444},
    {"read-only target of a link is left alone",
     [](const std::string& d) { return Link(Put(d + "t", 0400), d + "f"); }, false, "t", 0400},
    {"writable file in a read-only folder is written in place",
     [](const std::string& d) { return InReadOnlyFolder(d, 0644); }, true, "ro/f", 0644},
    {"link into a read-only folder: its file is written in place",
     [](const std::string& d) { return Link(InReadOnlyFolder(d, 0600), d + "f"); }, true, "ro/f",
     0600},
    {"read-only file in a read-only folder",
     [](const std::string& d) { return InReadOnlyFolder(d, 0444); }, false, "ro/f", 0444},
    {"no new file in a read-only folder",
     [](const std::string& d) { return InReadOnlyFolder(d, 0); }, false, "ro/f", 0},
};

// Runs every case in base (a folder this user owns); returns what went wrong, one line each.
std::string RunCases(const std::string& base) try {
  std::string faults;
  umask(022);
  int n = 0;
  for (const Case& c : kCases) {
    const std::string dir = base + std::to_string(n++) + "/";
    fs::create_directory(dir);
    const std::string path = c.setUp(dir);
    const std::string file = dir + c.file;
    struct stat before {};
    const bool existed = stat(file.c_str(), &before) == 0;
    std::error_code ec;
    const bool wasLink = fs::is_symlink(path, ec);
    const bool saved = PlatWriteFileAtomic(path, "new text");
    auto fault = [&](const std::string& what) { faults += c.name + (": " + what) + "\n"; };
    if (saved != c.saved) fault(saved ? "saved" : "not saved");
    struct stat after {};
    if (stat(file.c_str(), &after) != 0) {
      if (c.mode != 0) fault("the file is gone");
    } else {
      const std::string want = c.saved ? "new text" : "old";
      if (ReadFile(file) != want) fault("holds \"" + ReadFile(file) + "\", not \"" + want + "\"");
      char mode[8];
      std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(after.st_mode & 0777));
      if ((after.st_mode & 0777) != c.mode) fault(std::string("mode ") + mode);
      if (c.mode == 0) fault("a file was made");
    }
    if (wasLink && !fs::is_symlink(path, ec)) fault("the link was replaced by a file");
    if (existed && c.saved && std::string(c.file).rfind("ro/", 0) == 0 &&
        after.st_ino != before.st_ino)
      fault("not written in place");
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.path().extension() == ".tmp") fault("temporary left: " + e.path().string());
    chmod((dir + "ro").c_str(), 0755);  // so the folder can be removed
  }
  return faults;
} catch (const std::exception& e) {
  return std::string("setting up: ") + e.what() + "\n";
}
}  // namespace

TEST(AtomicSave, RespectsTheFileSystemAsAPlayerWithoutRoot) {
  TempDir tmp;
  const std::string base = tmp.path() + "player/";
  fs::create_directory(base);
  if (geteuid() != 0) {
    const std::string faults = RunCases(base);
    EXPECT_EQ(faults, "");
    return;
  }
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "running as root and there is no user \"nobody\" to run as";
  // The child must reach its folder: every folder above it opens for others.
  chmod(tmp.path().c_str(), 0755);
  if (chown(base.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
    GTEST_SKIP() << "running as root and cannot give a folder to \"nobody\"";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(out[0]);
    std::string faults;
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
      faults = "skip";
    else if (access(base.c_str(), W_OK) != 0)
      faults = "skip";
    else
      faults = RunCases(base);
    (void)!write(out[1], faults.data(), faults.size());
    _exit(0);
  }
  close(out[1]);
  std::string faults;
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
    faults.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  chmod(tmp.path().c_str(), 0700);
  if (faults == "skip") GTEST_SKIP() << "running as root and cannot become \"nobody\" here";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(faults, "") << "as nobody";
}
#endif  // _WIN32
