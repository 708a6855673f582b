// The real program plays its music: started from a copy of the built game with SDL's disk
// output, it writes the mixed signal to a file that must hold sound, not silence.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>

#include "audio_fixtures.h"
#include "game_process.h"
#include "test_env.h"
#include "test_files.h"

namespace {
namespace fs = std::filesystem;

constexpr size_t kBytesPerSecond = 22500 * 2 * 2;  // 16-bit stereo at the mixing rate

bool HasModules(const std::string& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (ext == ".xm" || ext == ".mod" || ext == ".it" || ext == ".s3m") return true;
  }
  return false;
}

// Tenths of a second of `pcm` whose peak passes `level`.
int LoudTenths(const std::vector<int16_t>& pcm, int level) {
  const size_t tenth = kBytesPerSecond / 2 / 10;
  int loud = 0;
  for (size_t at = 0; at + tenth <= pcm.size(); at += tenth)
    loud += Peak({pcm.begin() + static_cast<long>(at), pcm.begin() + static_cast<long>(at + tenth)}) >
            level;
  return loud;
}
}  // namespace

TEST(MusicOutput, TheRunningGamePlaysMusic) {
  TempDir dir;
  CopyGameTo(dir.path());
  // The baked soundtrack when there is one; otherwise a song of about eight seconds.
  const std::string music = dir.path() + "data/music/";
  if (!HasModules(music)) WriteFile(music + "fixture.mod", ModBytes(64, 6));
  const std::string out = dir.path() + "out.raw";

  GameProcess game(dir.path(),
                   OffscreenEnv({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", out}}));
  ASSERT_TRUE(game.WaitForLog("Begin program loop...")) << game.Log();
  const size_t loopFrom = ReadFile(out).size();
  SleepSeconds(2);
  game.Signal(SIGTERM);
  ASSERT_EQ(game.Wait(), 0) << game.Log();

  const std::string log = game.Log();
  EXPECT_NE(log.find("Sound engine started\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" music: " + music), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR: code = 16"), std::string::npos) << log;

  const std::vector<int16_t> pcm = ReadPcm(out, loopFrom);
  ASSERT_GT(pcm.size() * 2, kBytesPerSecond * 3 / 2) << "the mixer wrote too little output";
  EXPECT_GE(LoudTenths(pcm, 500), 10) << "peak " << Peak(pcm);
}
