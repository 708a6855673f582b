/*
 * Gives tests scratch folders, whole-file reads and writes, and a private copy of the game to run
 * and change. NewTempDir does the work for TempDir, whose destructor removes the folder with all
 * its content. CopyGameTo is CopyGameFrom with the folder and executable name of this build.
 */
#include "test_files.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "genUtils.h"

namespace fs = std::filesystem;

// The generator is static, so successive calls go on in one sequence; random device and clock
// together give parallel processes different sequences.
std::string NewTempDir(const std::string& prefix) {
  // create_directory is false for a name that exists: a name taken by a parallel test is
  // never shared, the next one is tried.
  static std::mt19937_64 names{std::random_device{}() ^
                               static_cast<uint64_t>(std::chrono::steady_clock::now()
                                                         .time_since_epoch().count())};
  const fs::path base = fs::temp_directory_path();
  for (int tries = 0; tries < 100; ++tries) {
    const fs::path dir = base / FilePath(prefix + std::to_string(names() % 1000000000));
    if (fs::create_directory(dir)) {
      fs::permissions(dir, fs::perms::owner_all);  // private, as mkdtemp makes it
      // Gives UTF-8 with forward slashes on every platform; the char8_t text is copied byte by
      // byte into a plain string.
      const std::u8string text = dir.generic_u8string();
      return std::string(text.begin(), text.end()) + "/";
    }
  }
  throw std::runtime_error("no temporary directory could be made");
}

TempDir::TempDir() : path_(NewTempDir("vortiq-test-")) {}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  const std::string bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

void WriteFile(const std::string& path, const std::string& content) {
  // An ofstream makes no folders, so the parents must exist first.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

void CopyGameFrom(const std::string& gameDir, const std::string& exeName,
                  const std::string& dir) {
  // The executable and the baked data, but the text files as committed and no player files:
  // someone may have played from the build directory.
  const fs::path from = gameDir;
  const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::create_directories(dir);
  fs::copy(from / exeName, fs::path(dir) / exeName, opts);
  fs::copy(from / "data", fs::path(dir) / "data", opts);
  // These overwrite the copies that came with data/ just above, so they must come after it. A name
  // missing in the source folder is skipped.
  for (const char* name : {"default.cfg", "texs.cfg", "fonts.cfg", "sounds.cfg"}) {
    const fs::path src = fs::path(VORTIQ_SOURCE_DIR) / "data" / name;
    if (fs::exists(src)) fs::copy(src, fs::path(dir) / "data" / name, opts);
  }
  std::error_code ec;
  // Must follow the copy of data/, which may have brought player files along.
  fs::remove_all(fs::path(dir) / "data" / "user", ec);
  fs::create_directories(fs::path(dir) / "data" / "user");
}

void CopyGameTo(const std::string& dir) {
  CopyGameFrom(VORTIQ_GAME_DIR, VORTIQ_GAME_EXE_NAME, dir);
}

std::string ArtifactDir(const std::string& sub) {
  std::string dir = std::string(VORTIQ_GAME_DIR) + "/../test-artifacts/";
  if (!sub.empty()) dir += sub + "/";
  std::filesystem::create_directories(dir);
  return dir;
}
