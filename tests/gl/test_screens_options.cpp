// The options screen: volume sliders that follow a held button inside their area, switches
// that toggle once per release over their row. Its ways back: test_screens_back.cpp.
#include <vector>

#include "game_options.h"
#include "genSounds.h"
#include "options_screen.h"
#include "test_screens_support.h"

using namespace screens_test;

namespace {

constexpr float kSoundY = 2, kMusicY = -7.4f;
constexpr float kAutochangeY = 13, kShowPointsY = 10;

class OptionsScreen : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game->Click(10, 6);
    ASSERT_EQ(ActiveScene, OptionsScene);
  }
};

TEST_F(OptionsScreen, TheSoundSliderTakesTheCursorWhileHeldAndClampsAtItsEnds) {
  struct Case {
    float press, release;
    uint8_t volume;
  };
  const Case cases[] = {
      {-8.5f, -8.5f, 0},  {0, 4.5f, 100},  // the ends of the bar
      {-2, -2, 50},       {0, 4.9f, 100},  // the middle; past the end, still in the area
      {0, -8.9f, 0},
  };
  for (const Case& c : cases) {
    GENSoundsVolume = 33;
    PressAndRelease(c.press, kSoundY, c.release, kSoundY);
    EXPECT_EQ(GENSoundsVolume, c.volume) << c.press << " -> " << c.release;
  }
}

TEST_F(OptionsScreen, LeavingTheSliderAreaWhileHeldStopsTheChange) {
  Hover(-2, kSoundY);
  game->Press();
  game->Frames(1);
  Hover(3, kSoundY);
  EXPECT_EQ(GENSoundsVolume, 88);
  Hover(7, kSoundY);  // right of the area
  Hover(-4, 4);       // above it
  game->Release();
  game->Frames(1);
  EXPECT_EQ(GENSoundsVolume, 88);
}

// Volumes of the channels started since the probe was reset.
std::vector<int> SoundVolumesSinceProbe() {
  std::vector<int> v;
  for (int c = 0; c < kChannels; ++c)
    if (PlatChannelVolume(c) != kProbeVolume) v.push_back(PlatChannelVolume(c));
  return v;
}

TEST_F(OptionsScreen, TheReleaseOnTheSoundSliderPlaysDstartAtTheNewVolume) {
  Hover(-2, kSoundY);
  game->Press();
  game->Frames(1);
  ResetSoundProbe();
  game->Frames(3);
  EXPECT_EQ(SoundsSinceProbe(), 0) << "nothing while held";
  game->Release();
  game->Frames(1);
  EXPECT_EQ(SoundVolumesSinceProbe(), std::vector<int>{112}) << "volume 50 is channel volume 112";

  Hover(-8.5f, kSoundY);
  game->Press();
  game->Frames(1);
  ResetSoundProbe();
  game->Release();
  game->Frames(1);
  for (int v : SoundVolumesSinceProbe()) EXPECT_EQ(v, 0) << "at volume 0 nothing is heard";
}

TEST_F(OptionsScreen, TheMusicSliderSetsTheMusicVolume) {
  const uint8_t sound = GENSoundsVolume;
  PressAndRelease(-2, kMusicY, -8.5f, kMusicY);
  EXPECT_EQ(GENMusicVolume, 0);
  PressAndRelease(0, kMusicY, 4.5f, kMusicY);
  EXPECT_EQ(GENMusicVolume, 100);
  EXPECT_EQ(GENSoundsVolume, sound);
}

TEST_F(OptionsScreen, ASwitchTogglesOncePerReleaseOverItsRow) {
  ASSERT_TRUE(AutoContinue);
  Hover(5, kAutochangeY);
  game->Press();
  game->Frames(5);
  EXPECT_TRUE(AutoContinue) << "holding the button changes nothing";
  game->Release();
  game->Frames(3);
  EXPECT_FALSE(AutoContinue);

  PressAndRelease(5, 20, 5, kAutochangeY);  // pressed outside, released over the row
  EXPECT_TRUE(AutoContinue);

  ASSERT_TRUE(ShowPopups);
  game->Click(5, kShowPointsY);
  EXPECT_FALSE(ShowPopups);
  EXPECT_TRUE(AutoContinue);
}

}  // namespace
