// Long play: the real start-up and frame loop (offscreen GL, dummy audio) driven by random
// input for a given number of frames, with the field's invariants checked after every frame:
// each live ball inside the field, revealed pieces that never overlap, a revealed area that
// never exceeds the field. Pointer moves, presses and releases of both buttons, keys of the
// menus and the name entry, and frame times from one tick to five-second stalls; when the
// player ends up outside a game for long, a new one starts. When the random input quits (the
// menus' exit, or the window closed now and then), the program is shut down and started
// again from the same directory, as a player would, and the files it saved must read back.
//
// Usage: vortiq_soak [frames] [seed]    (defaults: 20000 frames, seed 1)
// Prints a summary; exits 1 at the first broken invariant, naming frame and seed.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game_ball.h"
#include "game_driver.h"
#include "game_field.h"
#include "game_pieces.h"
#include "play_screen.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genWindow.h"
#include "loading_screen.h"
#include "main_menu_screen.h"
#include "test_files.h"

namespace {
constexpr float kHalfWidth = 35, kHalfHeight = 44;  // the field, in field units
// A small window of the same shape: the world and every rule are the same, software GL has
// a sixteenth of the pixels to fill, so a million frames fit in a test run.
constexpr int kWindowW = 160, kWindowH = 120;
constexpr uint8_t kKeys[] = {27, 'p', 'P', 13, 8, 19, 'a', 'Z', '7', ' ', '|', 9};

struct Stats {
  long frames = 0, gameFrames = 0, gamesStarted = 0, restarts = 0, stalls = 0;
  size_t mostPieces = 0, mostBalls = 0;
  int highestRound = 0;
  float mostFilled = 0;
};

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Mesa unloads its driver when the GL context goes; what the driver still held then looks
// leaked, with no module named, and could not be told from a leak of ours. Kept loaded to the
// end, the driver's memory stays reachable and the leak check at exit sees only the game's.
void KeepGlLibrariesLoaded() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/dri/") != std::string::npos || name.find("mesa") != std::string::npos ||
            name.find("libLLVM") != std::string::npos || name.find("glapi") != std::string::npos)
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &names);
  for (const std::string& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

bool Overlap(const TFreePart& a, const TFreePart& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Bottom < b.Top && b.Bottom < a.Top;
}

// Empty when the field holds; else what broke.
std::string CheckField(const TField& f) {
  for (const auto& b : f.Balls)
    if (!b->Dead && !(b->X > -kHalfWidth && b->X < kHalfWidth && b->Y > -kHalfHeight &&
                      b->Y < kHalfHeight))
      return "live ball outside the field at (" + std::to_string(b->X) + ", " +
             std::to_string(b->Y) + ")";
  for (size_t i = 0; i < f.Pieces.size(); ++i)
    for (size_t j = i + 1; j < f.Pieces.size(); ++j)
      if (Overlap(*f.Pieces[i], *f.Pieces[j]))
        return "pieces " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
  if (!(FilledArea >= 0 && FilledArea <= kFieldArea))
    return "FilledArea " + std::to_string(FilledArea);
  return {};
}

// What a restarted program finds of the files the last one saved.
std::string CheckSavedFiles(const std::string& dir) {
  const std::string top10 = ReadFile(dir + "data/user/top10.dat");
  size_t lines = 0;
  for (size_t p = 0; (p = top10.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  if (lines != 6) return "top10.dat holds " + std::to_string(lines) + " lines";
  if (ReadFile(dir + "data/default.cfg").find("genAutochange") == std::string::npos)
    return "default.cfg lost the options";
  return {};
}
}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 20000;
  const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::atol(argv[2])) : 1;
  std::mt19937 rng(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
  auto below = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };

  TempDir dir;
  CopyGameTo(dir.path());
  std::ofstream(dir.path() + "data/default.cfg", std::ios::app)
      << "genWindowWidth " << kWindowW << "\r\ngenWindowHeight " << kWindowH << "\r\n";
  GameDriver::Options options;
  options.programDir = dir.path();
  options.seed = seed;
  auto game = std::make_unique<GameDriver>(options);
  KeepGlLibrariesLoaded();
  Stats st;
  long outsideGame = 0, rssWarm = 0;
  bool held[2] = {false, false};

  for (; st.frames < frames; ++st.frames) {
    if (!game->started()) {
      std::fprintf(stderr, "start-up failed at frame %ld\n", st.frames);
      return 1;
    }
    if (GameField) GameField->ReseedFromClock = false;  // a seed replays the whole run

    // Input: the pointer wanders, mostly over the field; buttons go down and come up.
    // Half the field moves go near a border, where a line often cuts off a strip without a
    // ball, so rounds fill up and are won instead of only lost.
    if (chance(0.3)) {
      auto unit = [&] { return std::uniform_real_distribution<float>(0, 1)(rng); };
      if (chance(0.4)) {
        game->MoveMouse(-25 + 70 * unit(), -44 + 88 * unit());
      } else if (chance(0.7)) {
        const float across = 8 * unit();
        const bool nearX = chance(0.5), low = chance(0.5);
        const float x = nearX ? (low ? -25 + across : 45 - across) : -25 + 70 * unit();
        const float y = nearX ? -44 + 88 * unit() : (low ? -44 + across : 44 - across);
        game->MoveMouse(x, y);
      } else {
        game->MoveMousePixel(static_cast<int>(below(kWindowW)), static_cast<int>(below(kWindowH)));
      }
    }
    for (int b = 0; b < 2; ++b) {
      if (!held[b] && chance(0.04)) {
        game->Press(b);
        held[b] = true;
      } else if (held[b] && chance(0.3)) {
        game->Release(b);
        held[b] = false;
      }
    }
    if (chance(0.004)) game->Type(kKeys[below(sizeof kKeys)]);
    // Now and then the player closes the window; every run does so once halfway.
    if (chance(0.00001) || st.frames == frames / 2) {
      PlatEvent close;
      close.kind = PlatEventKind::Close;
      WindowProc(close);
    }

    uint32_t dt = 166;
    if (chance(0.001)) {
      dt = 10000 + below(40001);
      ++st.stalls;
    } else if (chance(0.05)) {
      dt = 1 + below(1000);
    }
    game->Frames(1, dt);

    // A player who wandered off into the menus comes back to play (once the loading screen
    // has built the game's scene: after a restart it is built anew).
    outsideGame = ActiveScene == PlayScene ? 0 : outsideGame + 1;
    if (outsideGame > 600 && PlayScene && ActiveScene != LoadingScene) {
      SetActiveScene(PlayScene);
      GameField->StartGame(static_cast<uint8_t>(1 + below(3)));
      ++st.gamesStarted;
      outsideGame = 0;
    }
    if (ActiveScene == PlayScene) ++st.gameFrames;

    if (GameField) {
      const std::string broken = CheckField(*GameField);
      if (!broken.empty()) {
        std::fprintf(stderr, "frame %ld, seed %u: %s\n", st.frames, seed, broken.c_str());
        return 1;
      }
      st.mostPieces = std::max(st.mostPieces, GameField->Pieces.size());
      st.mostBalls = std::max(st.mostBalls, GameField->Balls.size());
      st.mostFilled = std::max(st.mostFilled, FilledArea);
      if (GameRunning) st.highestRound = std::max<int>(st.highestRound, RoundNo);
    }

    if (game->quitRequested()) {
      game.reset();  // the normal shut-down saves both files
      const std::string lost = CheckSavedFiles(dir.path());
      if (!lost.empty()) {
        std::fprintf(stderr, "frame %ld, seed %u: after shut-down %s\n", st.frames, seed,
                     lost.c_str());
        return 1;
      }
      game = std::make_unique<GameDriver>(options);
      held[0] = held[1] = false;
      outsideGame = 0;
      ++st.restarts;
    }
    if (st.frames == frames / 10) rssWarm = ResidentKb();
    if (frames >= 100000 && st.frames % (frames / 10) == 0)
      std::fprintf(stderr, "frame %ld, resident %ld kB\n", st.frames, ResidentKb());
  }
  game.reset();

  std::printf(
      "soak: %ld frames (%ld in the game scene), seed %u: %ld games started by the soak, "
      "%ld restarts, %ld stalls; at most %zu pieces, %zu balls, %.1f revealed, round %d; "
      "resident %ld kB after a tenth, %ld kB at the end\n",
      st.frames, st.gameFrames, seed, st.gamesStarted, st.restarts, st.stalls, st.mostPieces,
      st.mostBalls, static_cast<double>(st.mostFilled), st.highestRound, rssWarm, ResidentKb());
  return 0;
}
