// Sound effects: every recipe makes a clean sample, the list gives every key the game plays a
// recipe and a baked file, and the files are what SDL's loader accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <numbers>

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio_fixtures.h"
#include "effects.h"
#include "plat_system.h"
#include "sound_list.h"
#include "test_files.h"
#include "wav_write.h"

namespace {
// Every key the game plays or stops by name (besides "test", which nothing plays).
const char* const kGameKeys[] = {"le", "bon", "dstart", "bo", "ob", "dgo",
                                 "ma", "bexp", "cheer", "rgo", "ladd"};

double LargestStep(const Signal& s) {
  double step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, double(std::fabs(s[i] - s[i - 1])));
  return step;
}

TEST(SoundEffects, EveryRecipeIsCleanShortAndUnclipped) {
  for (const SoundEffect& e : SoundEffects()) {
    SCOPED_TRACE(e.key);
    const Signal s = e.make();
    const double seconds = double(s.size()) / kEffectRate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 3.0);
    EXPECT_LT(Peak(s), 0.95) << "no headroom: it would clip";
    EXPECT_GT(Peak(s), 0.1) << "too quiet to hear over the music";
    EXPECT_LT(std::fabs(Mean(s)), 1e-3) << "DC offset";
    EXPECT_LT(std::fabs(s.front()), 1e-3) << "starts with a click";
    if (!e.loops) {
      EXPECT_LT(std::fabs(s.back()), 1e-3) << "stops with a click";
    }
  }
}

// Share of the energy of s (taken as one period) outside its `lines` strongest DFT bins.
// Content that makes whole cycles over the sample sits exactly on bins; anything that does
// not (a seam) leaks into all of them.
double EnergyOffLines(const Signal& s, size_t lines) {
  const size_t n = s.size();
  std::vector<double> cosines(n), sines(n), power;
  for (size_t i = 0; i < n; ++i) {
    cosines[i] = std::cos(2.0 * std::numbers::pi * double(i) / double(n));
    sines[i] = std::sin(2.0 * std::numbers::pi * double(i) / double(n));
  }
  for (size_t k = 1; k < n / 2; ++k) {
    double re = 0, im = 0;
    for (size_t i = 0, phase = 0; i < n; ++i) {
      re += s[i] * cosines[phase];
      im += s[i] * sines[phase];
      phase += k;
      if (phase >= n) phase -= n;
    }
    power.push_back(re * re + im * im);
  }
  std::sort(power.begin(), power.end(), std::greater<>());
  double total = 0, strongest = 0;
  for (size_t k = 0; k < power.size(); ++k) (k < lines ? strongest : total) += power[k];
  return total / (total + strongest);
}

// The hum loops: its end must run into its start as if the sample went on, which holds when
// every component makes a whole number of cycles over it.
TEST(SoundEffects, LoopingHumHasNoSeam) {
  const SoundEffect* hum = FindSoundEffect("dgo");
  ASSERT_NE(hum, nullptr);
  ASSERT_TRUE(hum->loops);
  const Signal s = hum->make();
  Signal twice = s;
  twice.insert(twice.end(), s.begin(), s.end());
  EXPECT_LE(LargestStep(twice), LargestStep(s) * 1.0001) << "a jump at the seam";
  EXPECT_LT(EnergyOffLines(s, 400), 1e-9) << "something does not make whole cycles";
}

// What the game's mixer holds after Mix_LoadWAV (opened as the game opens it) must still loop
// cleanly: a resampled chunk would not be a whole number of periods any more.
TEST(SoundEffects, LoopingHumStaysSeamlessInTheGamesMixer) {
  std::vector<SoundListEntry> list;
  ASSERT_TRUE(ReadSoundList(std::string(VORTIQ_SOURCE_DIR) + "/data/sounds.cfg", list));
  auto hum = std::find_if(list.begin(), list.end(),
                          [](const SoundListEntry& e) { return e.key == "dgo"; });
  ASSERT_NE(hum, list.end());
  PlatSetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
  ASSERT_EQ(Mix_OpenAudio(22500, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  Mix_Chunk* chunk = Mix_LoadWAV((std::string(VORTIQ_GAME_DIR) + "/" + hum->path).c_str());
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  const auto* frames = reinterpret_cast<const int16_t*>(chunk->abuf);
  Signal left(chunk->alen / 4);
  for (size_t i = 0; i < left.size(); ++i) left[i] = frames[2 * i] / 32768.0f;
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_Quit();
  Signal twice = left;
  twice.insert(twice.end(), left.begin(), left.end());
  EXPECT_LE(LargestStep(twice), LargestStep(left) * 1.0001) << "a jump at the seam";
}

TEST(SoundEffects, RecipesAreRepeatable) {
  for (const SoundEffect& e : SoundEffects()) {
    SCOPED_TRACE(e.key);
    EXPECT_EQ(e.make(), e.make());
  }
}

TEST(SoundList, GivesEveryGameKeyARecipeAndABakedFile) {
  std::vector<SoundListEntry> list;
  ASSERT_TRUE(ReadSoundList(std::string(VORTIQ_SOURCE_DIR) + "/data/sounds.cfg", list));
  for (const char* key : kGameKeys) {
    SCOPED_TRACE(key);
    auto entry = std::find_if(list.begin(), list.end(),
                              [&](const SoundListEntry& e) { return e.key == key; });
    ASSERT_NE(entry, list.end()) << "not in data/sounds.cfg";
    const SoundEffect* recipe = FindSoundEffect(key);
    ASSERT_NE(recipe, nullptr);
    const WavData wav = LoadWav(std::string(VORTIQ_GAME_DIR) + "/" + entry->path);
    ASSERT_TRUE(wav.ok) << entry->path;
    EXPECT_EQ(wav.rate, kEffectRate);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_TRUE(wav.signed16);
    EXPECT_EQ(wav.samples.size(), recipe->make().size());
  }
}

TEST(SoundList, ReadsTheResourceLineFormat) {
  TempDir dir;
  const std::string file = dir.path() + "sounds.cfg";
  std::ofstream(file) << "// comment line\n\n  le\t data/sounds/le.wav  \r\n"
                         "   // indented comment\nbo   data/sounds/bo.wav\n";
  std::vector<SoundListEntry> list;
  ASSERT_TRUE(ReadSoundList(file, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].key, "le");
  EXPECT_EQ(list[0].path, "data/sounds/le.wav");
  EXPECT_EQ(list[1].key, "bo");
  EXPECT_EQ(list[1].path, "data/sounds/bo.wav");

  std::ofstream(file) << "le data/sounds/le.wav\nbon\n";
  EXPECT_FALSE(ReadSoundList(file, list)) << "a key without its file";
  EXPECT_FALSE(ReadSoundList(dir.path() + "missing.cfg", list));
}

TEST(WavWriter, WritesMono16BitThatSdlReadsBackClamped) {
  TempDir dir;
  const Signal s = {0.0f, 0.5f, -0.5f, 2.0f, -2.0f};
  ASSERT_TRUE(WriteWav16(dir.path() + "t.wav", s, 22050));
  const WavData wav = LoadWav(dir.path() + "t.wav");
  ASSERT_TRUE(wav.ok);
  EXPECT_EQ(wav.rate, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_TRUE(wav.signed16);
  EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767}));
  EXPECT_FALSE(WriteWav16(dir.path() + "no/such/dir/t.wav", s, 22050));
}
}  // namespace
