#include "test_files.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "vortiq-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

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
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

void CopyGameTo(const std::string& dir) {
  // The executable and the baked data, but the text files as committed and no player files:
  // someone may have played from the build directory.
  const fs::path from = VORTIQ_GAME_DIR;
  const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::create_directories(dir);
  fs::copy(from / "vortiq-arena", fs::path(dir) / "vortiq-arena", opts);
  fs::copy(from / "data", fs::path(dir) / "data", opts);
  for (const char* name : {"default.cfg", "texs.cfg", "fonts.cfg", "sounds.cfg"}) {
    const fs::path src = fs::path(VORTIQ_SOURCE_DIR) / "data" / name;
    if (fs::exists(src)) fs::copy(src, fs::path(dir) / "data" / name, opts);
  }
  std::error_code ec;
  fs::remove_all(fs::path(dir) / "data" / "user", ec);
  fs::create_directories(fs::path(dir) / "data" / "user");
}

std::string ArtifactDir(const std::string& sub) {
  std::string dir = std::string(VORTIQ_GAME_DIR) + "/../test-artifacts/";
  if (!sub.empty()) dir += sub + "/";
  std::filesystem::create_directories(dir);
  return dir;
}
