#include "genSounds.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "genTextures.h"  // the list format shared by textures, fonts and sounds
#include "plat_audio.h"
#include "plat_system.h"

uint8_t GENSoundsVolume = 100;
uint8_t GENMusicVolume = 100;
bool SoundReady = false;

namespace {
constexpr int kMixRate = 22500;  // as the sounds were tuned, not 22050
constexpr int kMixChannels = 128;

// Sound list: keys, samples and channels are parallel tables indexed by slot.
TDynStrings soundKeys;
std::vector<PlatSample*> samples;
std::array<int32_t, kSoundChannelSlots> channels = [] {
  std::array<int32_t, kSoundChannelSlots> a;
  a.fill(kNoChannel);
  return a;
}();
int32_t entryCounter = 0;  // next slot to fill; advances only when a sample loads
uint32_t starts[kSoundChannelSlots] = {};  // PlaySound calls that played, per slot

// Music: the playlist owns its path strings.
TGENList playlist;
int32_t musicIndex = -1;
PlatModule* currentSong = nullptr;

void LogSoundError(const std::string& text) { LogError(TErrorCode::Sound, text); }
void LogLibraryError() { LogSoundError(SoundErrorText(PlatAudioLastError())); }

void AddSoundEntry(const std::string& line) {
  Log("compile sound information :" + line);
  TDynStrings words;
  SplitString(line, ' ', words);
  const auto slot = static_cast<size_t>(entryCounter);
  soundKeys[slot] = words[0];
  const std::string file = words.size() > 1 ? NativePath(words[1]) : std::string();
  samples[slot] = PlatLoadSample(ProgramDir + file);
  if (!samples[slot]) {
    LogSoundError("Error! Opening file");
    LogLibraryError();
    return;
  }
  ++entryCounter;
}

void FreeSoundList() {
  for (PlatSample*& s : samples) PlatFreeSample(s);
  samples.clear();
  soundKeys.clear();
  channels.fill(kNoChannel);
  std::fill(std::begin(starts), std::end(starts), 0u);
  entryCounter = 0;
}

// First slot whose key equals `key` over its whole length, ASCII case folded; -1 if none.
int FindSound(const std::string& key) {
  const std::string wanted = UpperCaseAscii(key);
  for (size_t i = 0; i < soundKeys.size(); ++i)
    if (UpperCaseAscii(soundKeys[i]) == wanted) return static_cast<int>(i);
  return -1;
}

void FreePlaylist() {
  for (TGENListNode* n = playlist.head; n; n = n->next) delete static_cast<std::string*>(n->item);
  ListInit(playlist);
  musicIndex = -1;
}

const std::string& PlaylistPath(int32_t index) {
  return *static_cast<std::string*>(ListItemAt(playlist, static_cast<uint16_t>(index)));
}
}  // namespace

int32_t SoundVolumeScale(uint8_t volume) { return RoundEven(volume * 2.25); }

std::string SoundErrorText(int32_t code) {
  static const char* const kTexts[] = {
      "No errors",
      "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first",
      "This command failed because FSOUND_Init was not called",
      "Error initializing output device",
      "The output device is already in use and cannot be reused",
      "Playing the sound failed",
      ("Soundcard does not support the features needed for this soundsystem (16bit stereo "
       "output)"),
      "Error setting cooperative level for hardware",
      "Error creating hardware sound buffer",
      "File not found",
      "Unknown file format",
      "Error loading file",
      "Not enough memory or resources",
      "The version number of this file format is not supported",
      "An invalid parameter was passed to this function",
      "Tried to use an EAX command on a non EAX enabled channel or output",
      "Failed to allocate a new channel",
      "Recording is not supported on this machine",
      "Required Mediaplayer codec is not installed",
  };
  constexpr int32_t kCount = static_cast<int32_t>(std::size(kTexts));
  return code >= 0 && code < kCount ? kTexts[code] : "Unknown error";
}

void InitSound() {
  SoundReady = true;
  Log("Init sound engine");
  if (PlatAudioOpen(kMixRate, kMixChannels)) {
    Log("Sound engine started");
    return;
  }
  LogSoundError("Sound engine Init failed");
  LogLibraryError();
  SoundReady = false;
  PlatAudioClose();
}

void ShutdownSound() {
  FreeSoundList();
  PlatFreeModule(currentSong);
  currentSong = nullptr;
  PlatAudioClose();
  FreePlaylist();
  SoundReady = false;
}

uint16_t LoadSoundList(const std::string& path) {
  FreeSoundList();
  // The odd wording is the log line the game has always written.
  Log("loading fonts sounds file " + path);
  TDynStrings used;
  if (!ReadResourceList(path, used)) {
    LogSoundError(ListReadErrorText(path));
    return 0;
  }
  soundKeys.assign(used.size(), std::string());
  samples.assign(used.size(), nullptr);
  for (const std::string& line : used) AddSoundEntry(line);
  return static_cast<uint16_t>(used.size());
}

void PlaySound(const std::string& key, bool loop) {
  if (GENSoundsVolume == 0) return;
  const int slot = FindSound(key);
  if (slot < 0) return;
  const int channel = PlatPlaySample(samples[static_cast<size_t>(slot)], loop);
  // Sounds past the channel table still play; they just cannot be stopped by key.
  if (slot < kSoundChannelSlots) {
    channels[static_cast<size_t>(slot)] = channel;
    ++starts[slot];
  }
  PlatSetChannelVolume(channel, SoundVolumeScale(GENSoundsVolume));
}

void StopSound(const std::string& key) {
  const int slot = FindSound(key);
  if (slot < 0 || slot >= kSoundChannelSlots) return;
  const int32_t channel = channels[static_cast<size_t>(slot)];
  // With this mixer channel 0 is a real channel, so "never started" must not stop it.
  if (channel == kNoChannel) return;
  PlatStopChannel(channel, samples[static_cast<size_t>(slot)]);
}

void ScanMusic(const std::string& dir) {
  static const struct {
    const char* mask;
    const char* found;
  } kKinds[] = {{"*.xm", "Found xm music: "},
                {"*.mod", "Found mod music: "},
                {"*.it", "Found it music: "},
                {"*.s3m", "Found s3m music: "}};
  FreePlaylist();
  Log("Trace music directory: " + dir);
  for (const auto& kind : kKinds) {
    // The directory is joined to the mask as given: without its trailing '/', its last part
    // becomes a prefix of the mask and the files inside are not found.
    const std::string pattern = dir + kind.mask;
    const std::string searchDir = ExtractDir(pattern);
    for (const std::string& name : PlatFindFiles(searchDir, pattern.substr(searchDir.size()))) {
      const std::string path = dir + name;
      Log(kind.found + path);
      ListAppend(playlist, new std::string(path));
    }
  }
  const auto n = static_cast<uint16_t>(ListCount(playlist));
  ListShuffle(playlist, n);
}

void UpdateMusic() {
  const auto count = static_cast<uint16_t>(ListCount(playlist));
  if (GENMusicVolume == 0 || !SoundReady || count == 0 || PlatModulePlaying(currentSong)) return;
  if (++musicIndex >= count) musicIndex = 0;
  PlatFreeModule(currentSong);
  // A song that does not load stays null; the next pass finds it not playing and moves on.
  currentSong = PlatLoadModule(PlaylistPath(musicIndex));
  PlatPlayModule(currentSong);
  ApplyMusicVolume();
}

void ApplyMusicVolume() { PlatSetModuleVolume(currentSong, SoundVolumeScale(GENMusicVolume)); }

const TDynStrings& SoundKeys() { return soundKeys; }
int32_t SoundEntryCount() { return entryCounter; }

int32_t SoundChannel(int slot) {
  if (slot < 0 || slot >= kSoundChannelSlots) return kNoChannel;
  if (static_cast<size_t>(slot) >= soundKeys.size()) return kNoChannel;
  return channels[static_cast<size_t>(slot)];
}

uint32_t SoundStarts(const std::string& key) {
  const int slot = FindSound(key);
  return slot >= 0 && slot < kSoundChannelSlots ? starts[slot] : 0;
}

TDynStrings MusicPlaylist() {
  TDynStrings out;
  for (const TGENListNode* n = playlist.head; n; n = n->next)
    out.push_back(*static_cast<const std::string*>(n->item));
  return out;
}

int32_t MusicIndex() { return musicIndex; }
bool MusicPlaying() { return PlatModulePlaying(currentSong); }
int32_t MusicVolume() { return PlatModuleVolume(currentSong); }
