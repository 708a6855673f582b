// Shared helpers of the screen tests: a started game brought to the main menu, sound-channel
// counting (a menu sound is seen as a channel that starts playing), and the scene objects by
// their place in the scene list.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "game_driver.h"
#include "gen2DScene.h"
#include "genGeneralObjects.h"
#include "genInput.h"
#include "genSounds.h"
#include "genUtils.h"
#include "main_menu_screen.h"
#include "plat_audio.h"
#include "test_files.h"

namespace screens_test {

// Sound probe. PlaySound sets the volume of the channel it plays on, and the mixer keeps a
// channel's volume after its sample ends; so after every channel is given a volume no sound
// uses, the channels whose volume changed are the sounds played since, however short.
constexpr int kProbeVolume = 7;
constexpr int kChannels = 128;
// The channel each sound had recorded when the probe was reset.
inline std::array<int32_t, kSoundChannelSlots> probeChannels{};
inline void ResetSoundProbe() {
  for (int c = 0; c < kChannels; ++c) PlatSetChannelVolume(c, kProbeVolume);
  for (int s = 0; s < kSoundChannelSlots; ++s) probeChannels[s] = SoundChannel(s);
}
// Whether the sound `key` started since the probe was reset: it recorded a new channel, or
// its old one changed volume while no other sound took that channel.
inline bool SoundPlayedSinceProbe(const std::string& key) {
  const TDynStrings& keys = SoundKeys();
  int slot = 0;
  while (slot < static_cast<int>(keys.size()) && keys[slot] != key) ++slot;
  if (slot >= kSoundChannelSlots || slot >= static_cast<int>(keys.size())) return false;
  const int32_t c = SoundChannel(slot);
  if (c == kNoChannel) return false;
  if (c != probeChannels[slot]) return true;
  if (PlatChannelVolume(c) == kProbeVolume) return false;
  for (int s = 0; s < kSoundChannelSlots; ++s)
    if (s != slot && SoundChannel(s) == c && probeChannels[s] != c) return false;
  return true;
}
inline int SoundsSinceProbe() {
  int n = 0;
  for (int c = 0; c < kChannels; ++c) n += PlatChannelVolume(c) != kProbeVolume ? 1 : 0;
  return n;
}

// The object at a place of the scene's drawing order.
template <class T = TStaticImage>
T* SceneObject(TGEN2DScene* scene, uint16_t index) {
  return static_cast<T*>(ListItemAt(scene->Objects, index));
}

// Where screenshots are kept for a look after the run.
inline std::string ArtifactPath(const std::string& name) { return ArtifactDir() + name; }

// A started game, run through the loading screen to the main menu.
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameDriver>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->FramesUntil([] { return ActiveScene == MainMenuScene; }, 200));
    game->Frames(2);
  }
  void TearDown() override { game.reset(); }

  // Cursor to (x, y) and one frame, so the mouse pass has seen it.
  void Hover(float x, float y) {
    game->MoveMouse(x, y);
    game->Frames(1);
  }
  // Press at one point and release at another, a frame after each step.
  void PressAndRelease(float x0, float y0, float x1, float y1) {
    Hover(x0, y0);
    game->Press();
    game->Frames(1);
    Hover(x1, y1);
    game->Release();
    game->Frames(1);
  }
  void PressKey(uint8_t ch) {
    game->Type(ch);
    game->Frames(1);
  }

  std::unique_ptr<GameDriver> game;
};

}  // namespace screens_test
