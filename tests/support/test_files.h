// Small file helpers for tests: scratch directories, whole-file reads and writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh directory under the system temp dir, removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }  // ends with '/'

 private:
  std::string path_;
};

// A fresh directory under the system temp dir whose name starts with `prefix`, as UTF-8 with
// '/' and a trailing '/'; the caller removes it. Throws when none can be made.
std::string NewTempDir(const std::string& prefix);

std::string ReadFile(const std::string& path);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool FileExists(const std::string& path);
// Copies the built game (executable and data/) into dir, so a test may change its files.
// The configuration and lists are the committed ones; data/user/ starts empty.
void CopyGameTo(const std::string& dir);
// The same from another game folder (a Windows build), whose executable is exeName.
void CopyGameFrom(const std::string& gameDir, const std::string& exeName, const std::string& dir);
// Where tests keep screenshots for a look after the run: <build>/test-artifacts/ (or the
// folder `sub` in it), made when missing, with a trailing '/'.
std::string ArtifactDir(const std::string& sub = "");
