#include "fuzz_game_entries.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <cmath>
#include <memory>

#include "game_ball.h"
#include "game_field.h"
#include "game_particles.h"
#include "game_pieces.h"
#include "game_resume.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genSettings.h"
#include "high_scores.h"
#include "plat_audio.h"
#include "saved_game.h"

namespace {
std::string scratch;  // ends with '/'

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

std::string Put(const char* name, const uint8_t* data, size_t size) {
  const std::string path = scratch + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Six CR LF lines and no other line break: what a reader of the file counts on.
bool SixLines(const std::string& text) {
  size_t lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      if (i == 0 || text[i - 1] != '\r') return false;
      ++lines;
    }
  }
  return lines == 6 && text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
}

bool TablesWellFormed() {
  for (int d = 1; d <= 3; ++d)
    for (const THighScoreEntry& e : HighScores[d])
      if (e.Name.size() > 255 || e.Name.find('|') != std::string::npos) return false;
  return true;
}

// The mixer runs a thread of its own: only the sound entries start it.
void OpenMixer() {
  static bool open = false;
  if (open) return;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Require(PlatAudioOpen(22500, 128), "mixer opens on the dummy driver");
  open = true;
}
}  // namespace

void FuzzGameSetup() {
  if (!scratch.empty()) return;
  std::string tmpl = (std::filesystem::temp_directory_path() / "vortiq-fuzz-XXXXXX").string();
  Require(mkdtemp(tmpl.data()) != nullptr, "scratch directory");
  scratch = tmpl + "/";
}

int FuzzConfig(const uint8_t* data, size_t size) {
  const std::string path = Put("default.cfg", data, size);
  ClearSettings();
  LoadConfig(path);
  SaveConfig(path);
  Require(std::filesystem::exists(path), "merge leaves a configuration");
  Require(!std::filesystem::exists(path + ".tmp"), "no temporary left behind");
  const std::string merged = Get(path);

  // What was written loads back to the same store: merging it again changes nothing.
  ClearSettings();
  LoadConfig(path);
  SaveConfig(path);
  Require(Get(path) == merged, "a merged file is stable under load and save");
  ClearSettings();
  return 0;
}

int FuzzTop10(const uint8_t* data, size_t size) {
  ResetHighScores();
  ParseHighScores(std::string(reinterpret_cast<const char*>(data), size));
  Require(TablesWellFormed(), "names within 255 characters and free of the separator");
  const std::array<THighScoreTable, 4> read = HighScores;
  const std::string text = HighScoresText();
  Require(SixLines(text), "six CR LF lines");

  ResetHighScores();
  ParseHighScores(text);
  for (int d = 1; d <= 3; ++d)
    for (size_t k = 0; k < 10; ++k)
      Require(HighScores[d][k].Name == read[d][k].Name &&
                  HighScores[d][k].Points == read[d][k].Points,
              "tables survive a save and load");

  // A game over entered into whatever the file held: the place found is a row or none.
  const int32_t points = size >= 4 ? static_cast<int32_t>(uint32_t{data[0]} << 24 |
                                                          uint32_t{data[1]} << 16 |
                                                          uint32_t{data[2]} << 8 | data[3])
                                    : 1;
  const uint8_t difficulty = static_cast<uint8_t>(size ? data[size - 1] % 5 : 2);
  BeginEntry(difficulty, points);
  Require(Place >= -1 && Place <= 9, "place is a row or none");
  CommitEntry("FUZZ", points);
  Require(TablesWellFormed() && SixLines(HighScoresText()), "tables after an entry");
  return 0;
}

int FuzzSavedGame(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TSavedGame game;
  std::string why;
  if (!ParseSavedGame(text, game, why)) {
    Require(!why.empty(), "a refused file says why");
    return 0;
  }
  Require(SavedGameText(game) == text, "a file taken is what the writer writes for it");

  // One field for every input, as the play screen keeps one for the whole run.
  static TGEN2DScene scene;
  static TParticleSystem particles(scene);
  static TField field;
  ParticleSys = &particles;
  field.ReseedFromClock = false;
  RestoreGame(field, game);
  Require(GetReady && field.ResumeAfterCountdown, "a restored game begins with the countdown");
  for (int frame = 0; frame < 300 && !GameOverShown; ++frame) {
    field.Update(166);
    particles.Update(166);
    for (const auto& b : field.Balls)
      Require(std::isfinite(b->X) && std::isfinite(b->Y) && std::fabs(b->X) < 100 &&
                  std::fabs(b->Y) < 100,
              "balls stay in the field");
    Require(field.GrowingLines.size() <= 1, "at most one growing line");
  }
  ResetGameState();
  return 0;
}

int FuzzSample(const uint8_t* data, size_t size) {
  // The mixer's own VOC reader leaks 16 bytes on damaged files, and no leak rule narrower
  // than the whole mixer would name it (library_leaks.supp): VOC is left out so that a
  // leak of ours anywhere else still stops the run.
  constexpr std::string_view kVoc = "Creative Voice File";
  if (size >= kVoc.size() && std::memcmp(data, kVoc.data(), kVoc.size()) == 0) return 0;
  OpenMixer();
  PlatSample* s = PlatLoadSample(Put("sample.wav", data, size));
  Require(s != nullptr || PlatAudioLastError() == kPlatAudioUnknownFormat,
          "a refused sample says why");
  PlatFreeSample(s);
  return 0;
}

int FuzzModule(const uint8_t* data, size_t size) {
  OpenMixer();
  PlatModule* m = PlatLoadModule(Put("song.xm", data, size));
  if (m) {
    if (PlatPlayModule(m)) Require(PlatModuleVolume(m) == 256, "a new song at full volume");
  } else {
    Require(PlatAudioLastError() == kPlatAudioUnknownFormat, "a refused module says why");
  }
  PlatFreeModule(m);
  return 0;
}
