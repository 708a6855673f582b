// The baked soundtrack, checked as the player hears it: every song loads in SDL_mixer, ends
// by itself (so the playlist moves on) after 1.5 to 3 minutes, and neither clips nor whispers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "mixer_render.h"
#include "mod_write.h"
#include "songs.h"
#include "test_files.h"
#include "xm_write.h"

namespace {
const std::string kMusicDir = std::string(VORTIQ_GAME_DIR) + "/data/music/";

TEST(Soundtrack, BakesEverySongAndBothFormats) {
  std::set<std::string> baked, listed;
  for (const auto& f : std::filesystem::directory_iterator(kMusicDir))
    baked.insert(f.path().filename().string());
  std::set<std::string> formats;
  for (const Song& s : Songs()) {
    listed.insert(s.file);
    formats.insert(std::filesystem::path(s.file).extension().string());
  }
  EXPECT_EQ(baked, listed);
  EXPECT_GE(listed.size(), 4u);
  EXPECT_EQ(formats, (std::set<std::string>{".mod", ".xm"}));
}

// modplug never ends a song that jumps backwards: no song may hold a position jump, and each
// closes with a pattern break on its last row.
TEST(Soundtrack, SongsRunForwardToABreakAndLastTheirMinutes) {
  for (const Song& s : Songs()) {
    SCOPED_TRACE(s.file);
    const Module m = s.compose();
    for (const Pattern& p : m.patterns)
      for (const Cell& c : p.cells) ASSERT_NE(c.effect, 0xB) << "a position jump";
    const Pattern& last = m.patterns[size_t(m.order.back())];
    bool breaks = false;
    for (int ch = 0; ch < m.channels; ++ch)
      breaks |= last.At(last.rows - 1, ch).effect == kFxPatternBreak;
    EXPECT_TRUE(breaks);
    EXPECT_GE(ModuleSeconds(m), 90.0);
    EXPECT_LE(ModuleSeconds(m), 180.0);
  }
}

// A lead note that starts on a beat, or is held, must not grind against the bass: no minor
// second, tritone or major seventh above it. (Passing notes between beats may.)
TEST(Soundtrack, LeadNeverGrindsAgainstTheBass) {
  for (const Song& s : Songs()) {
    SCOPED_TRACE(s.file);
    const Module m = s.compose();
    auto named = [&](const Cell& c, const char* name) {
      return c.instrument > 0 && m.instruments[size_t(c.instrument - 1)].sample.name == name;
    };
    std::vector<std::vector<Cell>> rows;
    for (int o : m.order) {
      const Pattern& p = m.patterns[size_t(o)];
      for (int r = 0; r < p.rows; ++r)
        rows.emplace_back(p.cells.begin() + r * p.channels, p.cells.begin() + (r + 1) * p.channels);
    }
    std::vector<int> bass(size_t(m.channels), -1);  // per channel: the bass note it holds
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t ch = 0; ch < rows[r].size(); ++ch) {
        const Cell& c = rows[r][ch];
        if (c.note >= 0) bass[ch] = named(c, "bass") ? c.note : -1;
        if (c.note == kKeyOff) bass[ch] = -1;
      }
      const int sounding = *std::max_element(bass.begin(), bass.end());
      for (size_t ch = 0; ch < rows[r].size(); ++ch) {
        const Cell& c = rows[r][ch];
        if (!named(c, "lead") || c.note < 0 || sounding < 0) continue;
        size_t held = 1;
        while (r + held < rows.size() && rows[r + held][ch].note == kNoNote) ++held;
        if (r % 4 != 0 && held < 3) continue;
        const int interval = ((c.note - sounding) % 12 + 12) % 12;
        EXPECT_TRUE(interval != 1 && interval != 6 && interval != 11)
            << "bar " << r / 16 << " step " << r % 16 << ": lead " << c.note << " over bass "
            << sounding;
      }
    }
  }
}

TEST(Soundtrack, EverySongPlaysToItsEndThroughTheMixer) {
  constexpr int kGameRate = 22500;
  for (const Song& s : Songs()) {
    SCOPED_TRACE(s.file);
    const MusicRender r = RenderMusic(kMusicDir + s.file, kGameRate, 200.0, true);
    ASSERT_TRUE(r.loaded) << r.error;
    EXPECT_TRUE(r.ended) << "Mix_PlayingMusic never became 0";
    // The player rounds a tick to whole samples, so at the game's rate songs run a few
    // tenths of a second short; a song cut off or looping would miss by whole patterns.
    const double seconds = ModuleSeconds(s.compose());
    EXPECT_NEAR(r.seconds, seconds, 0.25 + 0.005 * seconds);
    double peak = 0, energy = 0;
    for (int16_t v : r.stereo) {
      peak = std::max(peak, std::fabs(v / 32768.0));
      energy += (v / 32768.0) * (v / 32768.0);
    }
    const double rmsDb = 10 * std::log10(energy / double(r.stereo.size()));
    EXPECT_LT(peak, 0.95) << "clips";
    EXPECT_GT(rmsDb, -30.0) << "too quiet";
  }
}

TEST(Soundtrack, BakingTwiceGivesTheSameFiles) {
  TempDir dir;
  for (const Song& s : Songs()) {
    SCOPED_TRACE(s.file);
    const bool mod = std::filesystem::path(s.file).extension() == ".mod";
    std::string error;
    auto write = mod ? WriteMod : WriteXm;
    ASSERT_TRUE(write(s.compose(), dir.path() + "a", error)) << error;
    ASSERT_TRUE(write(s.compose(), dir.path() + "b", error)) << error;
    EXPECT_EQ(ReadBytes(dir.path() + "a"), ReadBytes(dir.path() + "b"));
    EXPECT_EQ(ReadBytes(dir.path() + "a"), ReadBytes(kMusicDir + s.file)) << "stale bake";
  }
}
}  // namespace
