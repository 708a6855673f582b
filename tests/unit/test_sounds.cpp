// Sound effects and music over the real mixer, with SDL's dummy output (or the disk output where
// the mixed signal is checked). Every test writes its own tiny samples and modules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "audio_fixtures.h"
#include "genSounds.h"
#include "genUtils.h"
#include "plat_audio.h"
#include "plat_system.h"
#include "test_files.h"

namespace {
// Polls `done` for up to `seconds`; true as soon as it holds.
bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    PlatSleepSeconds(0.005);
  }
  return done();
}

// Every line appears in `log`, in this order.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t p = log.find(line, at);
    ASSERT_NE(p, std::string::npos) << "missing or out of order: " << line << "\n" << log;
    at = p + line.size();
  }
}

std::string Banner(const std::string& comment) {
  return "###################### ERROR: code = 16 comment: " + comment +
         " ###########################\r\n";
}

class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatSetEnv("SDL_AUDIODRIVER", "dummy");
    UtilsStartup(dir.path());
    GENSoundsVolume = 100;
    GENMusicVolume = 100;
  }
  void TearDown() override {
    ShutdownSound();
    UtilsShutdown();
    GENSoundsVolume = 100;
    GENMusicVolume = 100;
  }
  // Writes the list and the named WAV files into the program directory and reads the list.
  uint16_t LoadList(const std::string& list) {
    WriteFile(dir.path() + "data/sounds.cfg", list);
    return LoadSoundList(dir.path() + "data/sounds.cfg");
  }
  void WriteWav(const std::string& name, double seconds = 0.05) {
    WriteFile(dir.path() + name, WavBytes(seconds));
  }
  std::string LogText() const { return ReadFile(dir.path() + "log.txt"); }
  std::string MusicDir() const { return dir.path() + "music/"; }
  TempDir dir;
};
}  // namespace

TEST_F(Sounds, StartsTheMixerAndLogsIt) {
  InitSound();
  EXPECT_TRUE(SoundReady);
  EXPECT_EQ(LogText(), "Init sound engine\r\nSound engine started\r\n");
}

// No output device: two banners, then everything refuses quietly and no song ever starts.
TEST_F(Sounds, WithoutADeviceTheGameRunsSilent) {
  PlatSetEnv("SDL_AUDIODRIVER", "no-such-driver");
  InitSound();
  EXPECT_FALSE(SoundReady);
  WriteWav("a.wav");
  EXPECT_EQ(LoadList("a a.wav\r\n"), 1);
  PlaySound("a", true);
  StopSound("a");
  WriteFile(MusicDir() + "s.mod", ModBytes(64, 6));
  ScanMusic(MusicDir());
  UpdateMusic();

  EXPECT_EQ(SoundChannel(0), kNoChannel);
  EXPECT_EQ(MusicIndex(), -1);
  EXPECT_FALSE(MusicPlaying());
  const std::string log = LogText();
  ExpectInOrder(log, {"Init sound engine\r\n", Banner("Sound engine Init failed"),
                      Banner("Error initializing output device"),
                      "compile sound information :a a.wav\r\n", Banner("Error! Opening file"),
                      Banner("This command failed because FSOUND_Init was not called")});
  EXPECT_EQ(log.find("Sound engine started"), std::string::npos);
}

TEST(SoundErrorText, CodesAndTheirTexts) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "No errors"},
      {1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first"},
      {6, "Soundcard does not support the features needed for this soundsystem (16bit stereo "
          "output)"},
      {9, "File not found"},
      {16, "Failed to allocate a new channel"},
      {18, "Required Mediaplayer codec is not installed"},
      {19, "Unknown error"},
      {-1, "Unknown error"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(SoundErrorText(code), text) << code;
}

// A missing file gives its slot to the next line; a file that is no sample keeps its key but
// plays nothing; the count is the number of used lines.
TEST_F(Sounds, SoundListFillsSlotsInFileOrder) {
  InitSound();
  WriteWav("a.wav");
  WriteWav("c.wav");
  WriteWav("sub/e.wav");
  WriteFile(dir.path() + "junk.wav", "not a sample at all");
  const std::string path = dir.path() + "data/sounds.cfg";
  EXPECT_EQ(LoadList("// effects\r\n\r\n  a\t  a.wav  \r\nb missing.wav\r\n"
                     "c c.wav extra words\r\ne sub\\e.wav\r\nd junk.wav\r\n"),
            5);
  EXPECT_EQ(SoundKeys(), (TDynStrings{"a", "c", "e", "d", ""}));
  EXPECT_EQ(SoundEntryCount(), 3);
  ExpectInOrder(LogText(),
                {"loading fonts sounds file " + path + "\r\n",
                 "compile sound information :a a.wav\r\n",
                 "compile sound information :b missing.wav\r\n", Banner("Error! Opening file"),
                 Banner("File not found"), "compile sound information :c c.wav extra words\r\n",
                 "compile sound information :e sub\\e.wav\r\n",
                 "compile sound information :d junk.wav\r\n", Banner("Error! Opening file"),
                 Banner("Unknown file format")});

  PlaySound("c", false);
  PlaySound("e", false);
  PlaySound("d", false);
  EXPECT_TRUE(PlatChannelPlaying(SoundChannel(1)));
  EXPECT_TRUE(PlatChannelPlaying(SoundChannel(2)));
  EXPECT_EQ(SoundChannel(3), kNoChannel);
}

TEST_F(Sounds, MissingListLeavesNoSounds) {
  InitSound();
  const std::string path = dir.path() + "data/sounds.cfg";
  EXPECT_EQ(LoadSoundList(path), 0);
  EXPECT_TRUE(SoundKeys().empty());
  PlaySound("a", false);
  ExpectInOrder(LogText(),
                {"loading fonts sounds file " + path + "\r\n", Banner("read " + path + " file error")});
}

TEST_F(Sounds, KeysIgnoreCaseAndTheFirstEntryWins) {
  InitSound();
  WriteWav("a.wav");
  WriteWav("b.wav");
  LoadList("le a.wav\nLE b.wav\nbon b.wav\n");
  const std::string logBefore = LogText();
  PlaySound("lE", false);
  PlaySound("BON", false);
  PlaySound("l", false);    // a prefix is no match
  PlaySound("lee", false);  // nor a longer key
  EXPECT_NE(SoundChannel(0), kNoChannel);
  EXPECT_EQ(SoundChannel(1), kNoChannel);
  EXPECT_NE(SoundChannel(2), kNoChannel);
  int playing = 0;
  for (int ch = 0; ch < 128; ++ch) playing += PlatChannelPlaying(ch);
  EXPECT_EQ(playing, 2);
  EXPECT_EQ(LogText(), logBefore);  // unknown keys are silent in the log too
}

TEST_F(Sounds, ChannelVolumeIsTheOptionTimesTwoPointTwoFiveRoundedToEven) {
  InitSound();
  WriteWav("a.wav");
  LoadList("a a.wav\n");
  const std::pair<uint8_t, int32_t> cases[] = {{100, 225}, {2, 4},    {6, 14},
                                               {1, 2},     {50, 112}, {255, 574}};
  for (const auto& [volume, expected] : cases) {
    EXPECT_EQ(SoundVolumeScale(volume), expected) << int(volume);
    GENSoundsVolume = volume;
    PlaySound("a", false);
    EXPECT_EQ(PlatChannelVolume(SoundChannel(0)), std::min(expected, 255)) << int(volume);
  }
}

TEST_F(Sounds, VolumeZeroPlaysNothingButStopStillStops) {
  InitSound();
  WriteWav("dgo.wav");
  LoadList("dgo dgo.wav\n");
  GENSoundsVolume = 0;
  PlaySound("dgo", true);
  EXPECT_EQ(SoundChannel(0), kNoChannel);
  for (int ch = 0; ch < 128; ++ch) EXPECT_FALSE(PlatChannelPlaying(ch)) << ch;

  GENSoundsVolume = 100;
  PlaySound("dgo", true);
  const int32_t channel = SoundChannel(0);
  ASSERT_TRUE(PlatChannelPlaying(channel));
  GENSoundsVolume = 0;
  StopSound("dgo");
  EXPECT_FALSE(PlatChannelPlaying(channel));
}

// Only the latest start is recorded; the loop flag belongs to each start, not to the sample.
TEST_F(Sounds, LoopingSoundStartedTwiceAndStoppedOnceKeepsOneLooping) {
  InitSound();
  WriteWav("dgo.wav", 0.05);
  LoadList("dgo dgo.wav\n");
  PlaySound("dgo", true);
  const int32_t first = SoundChannel(0);
  PlaySound("dgo", true);
  const int32_t second = SoundChannel(0);
  ASSERT_NE(first, second);
  StopSound("dgo");
  PlaySound("dgo", false);
  const int32_t once = SoundChannel(0);

  EXPECT_TRUE(WaitUntil([&] { return !PlatChannelPlaying(once); }, 2));
  PlatSleepSeconds(0.15);  // three lengths of the sample
  EXPECT_TRUE(PlatChannelPlaying(first));
  EXPECT_FALSE(PlatChannelPlaying(second));
}

// The mixer's channel 0 is a real channel: a sound never started, or whose channel has since
// been taken by another sound, must not stop what plays there now.
TEST_F(Sounds, StopTouchesOnlyTheSoundsOwnChannel) {
  InitSound();
  WriteWav("a.wav");
  WriteWav("b.wav", 0.02);
  LoadList("a a.wav\nb b.wav\n");
  PlaySound("a", true);
  ASSERT_EQ(SoundChannel(0), 0);
  StopSound("b");
  EXPECT_TRUE(PlatChannelPlaying(0));

  StopSound("a");
  PlaySound("b", false);
  ASSERT_EQ(SoundChannel(1), 0);
  ASSERT_TRUE(WaitUntil([] { return !PlatChannelPlaying(0); }, 2));
  PlaySound("a", true);
  ASSERT_EQ(SoundChannel(0), 0);
  StopSound("b");
  EXPECT_TRUE(PlatChannelPlaying(0));
}

// Slots past the 129-slot channel table still load and play; their channel is not recorded.
TEST_F(Sounds, SoundsPastTheChannelTablePlayButAreNotRecorded) {
  InitSound();
  WriteWav("a.wav", 0.5);
  std::string list;
  for (int i = 0; i < 131; ++i) list += "s" + std::to_string(i) + " a.wav\n";
  EXPECT_EQ(LoadList(list), 131);
  EXPECT_EQ(SoundEntryCount(), 131);

  PlaySound("s128", true);
  const int32_t last = SoundChannel(128);
  ASSERT_NE(last, kNoChannel);
  PlaySound("s130", true);
  EXPECT_EQ(SoundChannel(130), kNoChannel);
  auto playing = [] {
    int n = 0;
    for (int ch = 0; ch < 128; ++ch) n += PlatChannelPlaying(ch);
    return n;
  };
  EXPECT_EQ(playing(), 2);
  StopSound("s130");
  EXPECT_EQ(playing(), 2);
  StopSound("s128");
  EXPECT_FALSE(PlatChannelPlaying(last));
  EXPECT_EQ(playing(), 1);
}

namespace {
// Drives the main loop's music step until `count` songs have started (or `seconds` passed);
// returns the playlist index of each start.
std::vector<int32_t> SongStarts(size_t count, double seconds = 10) {
  std::vector<int32_t> starts;
  WaitUntil(
      [&] {
        const bool before = MusicPlaying();
        UpdateMusic();
        if (!before && MusicPlaying()) starts.push_back(MusicIndex());
        return starts.size() >= count;
      },
      seconds);
  return starts;
}
}  // namespace

TEST_F(Sounds, ScanLogsXmModItS3mInThatOrderThenShuffles) {
  InitSound();
  const std::string d = MusicDir();
  for (const char* name : {"d.s3m", "c.it", "b.mod", "a.xm", "e.XM", "notes.txt"})
    WriteFile(d + name, "x");
  std::filesystem::create_directories(d + "f.mod");  // a directory is no song
  ScanMusic(d);
  ExpectInOrder(LogText(), {"Trace music directory: " + d + "\r\n", "Found xm music: " + d + "a.xm\r\n",
                            "Found xm music: " + d + "e.XM\r\n", "Found mod music: " + d + "b.mod\r\n",
                            "Found it music: " + d + "c.it\r\n", "Found s3m music: " + d + "d.s3m\r\n"});
  TDynStrings order = MusicPlaylist();
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (TDynStrings{d + "a.xm", d + "b.mod", d + "c.it", d + "d.s3m", d + "e.XM"}));
  EXPECT_EQ(MusicIndex(), -1);
  EXPECT_FALSE(MusicPlaying());
}

TEST_F(Sounds, ShuffleFollowsTheRandomGenerator) {
  InitSound();
  for (const char* name : {"a.xm", "b.xm", "c.xm", "d.xm", "e.xm", "f.xm"})
    WriteFile(MusicDir() + name, "x");
  std::set<TDynStrings> orders;
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    RandSeed = seed;
    ScanMusic(MusicDir());
    orders.insert(MusicPlaylist());
    RandSeed = seed;
    ScanMusic(MusicDir());
    EXPECT_EQ(orders.count(MusicPlaylist()), 1u) << "same seed, same order";
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(Sounds, ScanFindsNothingOutsideAGivenDirectory) {
  InitSound();
  WriteFile(MusicDir() + "a.xm", "x");
  const std::string cases[] = {dir.path() + "nowhere/", dir.path() + "music"};
  for (const std::string& d : cases) {
    UtilsStartup(dir.path());  // fresh log
    ScanMusic(d);
    EXPECT_EQ(LogText(), "Trace music directory: " + d + "\r\n") << d;
    EXPECT_TRUE(MusicPlaylist().empty()) << d;
  }
}

// The playlist repeats in its shuffled order; a file that does not load is passed over
// without a word in the log.
TEST_F(Sounds, PlaylistWrapsAndSkipsSongsThatDoNotLoad) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    std::string good;  // empty: every song is good
  };
  const Case cases[] = {
      {{{"a.mod", ModBytes(2, 2)}, {"b.mod", ModBytes(2, 2)}}, ""},
      {{{"a.mod", ModBytes(2, 2)}}, ""},
      {{{"a.mod", "too short for any module"}, {"b.mod", ModBytes(2, 2)}}, "b.mod"},
  };
  InitSound();
  for (const Case& c : cases) {
    std::filesystem::remove_all(MusicDir());
    for (const auto& [name, bytes] : c.files) WriteFile(MusicDir() + name, bytes);
    ScanMusic(MusicDir());
    const TDynStrings order = MusicPlaylist();
    const std::string logBefore = LogText();
    const std::vector<int32_t> starts = SongStarts(3);
    ASSERT_EQ(starts.size(), 3u);
    if (c.good.empty()) {
      for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(starts[i], static_cast<int32_t>(i % order.size())) << i;
    } else {
      for (int32_t index : starts) EXPECT_EQ(order[static_cast<size_t>(index)], MusicDir() + c.good);
    }
    EXPECT_EQ(LogText(), logBefore);
    ShutdownSound();
    InitSound();
  }
}

TEST_F(Sounds, MusicVolumeZeroStartsNoSongAndRaisingItStartsOne) {
  InitSound();
  WriteFile(MusicDir() + "long.mod", ModBytes(64, 6));
  ScanMusic(MusicDir());
  GENMusicVolume = 0;
  for (int i = 0; i < 3; ++i) UpdateMusic();
  EXPECT_EQ(MusicIndex(), -1);
  EXPECT_FALSE(MusicPlaying());

  GENMusicVolume = 40;
  UpdateMusic();
  EXPECT_EQ(MusicIndex(), 0);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(MusicVolume(), 90);

  // Turned down while playing: the song goes on silently, and no other one is started.
  GENMusicVolume = 0;
  ApplyMusicVolume();
  UpdateMusic();
  EXPECT_EQ(MusicVolume(), 0);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(MusicIndex(), 0);
}

// A song turned down to 0 runs out its time in silence like any other; brought back after
// that, the volume finds it ended and the next pass starts the next song.
TEST_F(Sounds, SilentSongEndsInItsOwnTime) {
  InitSound();
  for (const char* name : {"a.mod", "b.mod"})
    WriteFile(MusicDir() + name, ModBytes(16, 3));  // about a second each
  ScanMusic(MusicDir());
  UpdateMusic();
  ASSERT_TRUE(MusicPlaying());
  GENMusicVolume = 0;
  ApplyMusicVolume();
  EXPECT_TRUE(MusicPlaying());
  EXPECT_TRUE(WaitUntil([] { return !MusicPlaying(); }, 2));
  UpdateMusic();
  EXPECT_EQ(MusicIndex(), 0);

  GENMusicVolume = 50;
  ApplyMusicVolume();
  UpdateMusic();
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(MusicIndex(), 1);
}


// What reaches the output: an effect's loudness follows the sound volume.
TEST_F(Sounds, MixedEffectLoudnessFollowsTheSoundVolume) {
  const std::string out = dir.path() + "out.raw";
  WriteWav("hum.wav", 0.2);
  std::map<int, int> peaks;
  for (int volume : {100, 20}) {
    PlatSetEnv("SDL_AUDIODRIVER", "disk");
    PlatSetEnv("SDL_DISKAUDIOFILE", out.c_str());
    InitSound();
    ASSERT_TRUE(SoundReady);
    LoadList("hum hum.wav\n");
    GENSoundsVolume = static_cast<uint8_t>(volume);
    PlaySound("hum", true);
    PlatSleepSeconds(0.3);
    ShutdownSound();
    peaks[volume] = Peak(ReadPcm(out));
  }
  EXPECT_GT(peaks[100], 8000);
  // Channel volumes 225 and 45 of 255.
  EXPECT_NEAR(static_cast<double>(peaks[20]) / peaks[100], 45.0 / 225.0, 0.02);
}

// Music at volume 0 keeps playing in silence; raising the volume makes it heard again.
// The output is read while it plays, which Windows refuses: SDL's disk driver opens its file
// there without sharing it.
#ifndef _WIN32
TEST_F(Sounds, MixedMusicFallsSilentAtVolumeZeroAndReturns) {
  const std::string out = dir.path() + "out.raw";
  PlatSetEnv("SDL_AUDIODRIVER", "disk");
  PlatSetEnv("SDL_DISKAUDIOFILE", out.c_str());
  InitSound();
  ASSERT_TRUE(SoundReady);
  WriteFile(MusicDir() + "long.mod", ModBytes(64, 6));
  ScanMusic(MusicDir());
  UpdateMusic();
  PlatSleepSeconds(0.3);
  EXPECT_GT(Peak(ReadPcm(out)), 1000);

  constexpr size_t kMargin = 16384;  // output still buffered in the mixer and the file
  GENMusicVolume = 0;
  ApplyMusicVolume();
  const size_t quietFrom = ReadFile(out).size() + kMargin;
  PlatSleepSeconds(0.5);
  const std::vector<int16_t> quiet = ReadPcm(out, quietFrom);
  EXPECT_GT(quiet.size(), 4000u);
  EXPECT_EQ(Peak(quiet), 0);
  EXPECT_TRUE(MusicPlaying());

  GENMusicVolume = 60;
  ApplyMusicVolume();
  const size_t loudFrom = ReadFile(out).size() + kMargin;
  PlatSleepSeconds(0.5);
  EXPECT_GT(Peak(ReadPcm(out, loudFrom)), 1000);
}
#endif
