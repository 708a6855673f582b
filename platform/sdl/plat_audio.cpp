#include "plat_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <vector>

struct PlatSample {
  Mix_Chunk* chunk;
};

struct PlatModule {
  Mix_Music* music;
  int volume;      // 0..256, applied while this module is the one playing
  double seconds;  // length as the decoder reports it (whole seconds for modules); < 0 unknown
};

namespace {
bool subsystemUp = false;
bool mixerOpen = false;
int lastError = kPlatAudioOk;
std::vector<int> channelVolumes;  // 0..255 as the engine set them; SDL keeps 0..128
const PlatModule* currentModule = nullptr;
Uint64 songStart = 0;  // performance counter when the current module started
bool songHeld = false;  // at volume 0: paused while its clock runs on

constexpr int kChunkSize = 1024;  // about 45 ms at 22500 Hz

bool Fail(int code) {
  lastError = code;
  return false;
}

bool RefuseWhenClosed() { return mixerOpen || Fail(kPlatAudioNotStarted); }

bool ValidChannel(int channel) {
  return channel >= 0 && channel < static_cast<int>(channelVolumes.size());
}

// Nearest step on SDL's 0..128 scale.
int ToMixVolume(int volume, int fullScale) {
  volume = std::clamp(volume, 0, fullScale);
  return (volume * 2 * MIX_MAX_VOLUME + fullScale) / (2 * fullScale);
}

double SongSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter() - songStart) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// The module decoder's softest master volume is still audible, so a song at volume 0 is held
// paused while its clock runs on. Brought back, it resumes where it would be by then, or, if
// it would have ended meanwhile, it has ended.
void ApplyModuleVolume(const PlatModule* module) {
  if (module->volume == 0) {
    if (!songHeld) Mix_PauseMusic();
    songHeld = true;
    return;
  }
  Mix_VolumeMusic(ToMixVolume(module->volume, 256));
  if (!songHeld) return;
  songHeld = false;
  const double at = SongSeconds();
  if (module->seconds >= 0 && at >= module->seconds) {
    Mix_HaltMusic();
    return;
  }
  Mix_SetMusicPosition(at);
  Mix_ResumeMusic();
}

bool FileReadable(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}
}  // namespace

bool PlatAudioOpen(int rate, int channels) {
  PlatAudioClose();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(kPlatAudioInitFailed);
  subsystemUp = true;
  Mix_Init(MIX_INIT_MOD);  // modules then fail to load one by one if the decoder is missing
  if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, kChunkSize) != 0) return Fail(kPlatAudioInitFailed);
  mixerOpen = true;
  const int got = Mix_AllocateChannels(channels);
  channelVolumes.assign(static_cast<size_t>(std::max(got, 0)), 255);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  return true;
}

void PlatAudioClose() {
  if (mixerOpen) Mix_CloseAudio();
  mixerOpen = false;
  channelVolumes.clear();
  currentModule = nullptr;
  songHeld = false;
  if (subsystemUp) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  subsystemUp = false;
}

int PlatAudioLastError() { return lastError; }

PlatSample* PlatLoadSample(const std::string& path) {
  if (!RefuseWhenClosed()) return nullptr;
  if (!FileReadable(path)) {
    Fail(kPlatAudioFileNotFound);
    return nullptr;
  }
  // The mixer does not close a file it was handed when some unknown formats are refused, so
  // the file stays ours to close: every damaged sample would otherwise keep a descriptor.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
  if (file) SDL_RWclose(file);
  if (!chunk) {
    Fail(kPlatAudioUnknownFormat);
    return nullptr;
  }
  return new PlatSample{chunk};
}

void PlatFreeSample(PlatSample* sample) {
  if (!sample) return;
  Mix_FreeChunk(sample->chunk);  // halts every channel still playing it
  delete sample;
}

int PlatPlaySample(PlatSample* sample, bool loop) {
  if (!RefuseWhenClosed()) return -1;
  if (!sample) {
    Fail(kPlatAudioInvalidParam);
    return -1;
  }
  const int channel = Mix_PlayChannel(-1, sample->chunk, loop ? -1 : 0);
  if (channel < 0) Fail(kPlatAudioNoFreeChannel);
  return channel < 0 ? -1 : channel;
}

// SDL treats channel -1 as "every channel"; an engine handle of -1 means none, so refuse it.
bool PlatSetChannelVolume(int channel, int volume) {
  if (!RefuseWhenClosed()) return false;
  if (!ValidChannel(channel)) return Fail(kPlatAudioInvalidParam);
  channelVolumes[static_cast<size_t>(channel)] = std::clamp(volume, 0, 255);
  Mix_Volume(channel, ToMixVolume(volume, 255));
  return true;
}

int PlatChannelVolume(int channel) {
  return ValidChannel(channel) ? channelVolumes[static_cast<size_t>(channel)] : -1;
}

bool PlatChannelPlaying(int channel) { return ValidChannel(channel) && Mix_Playing(channel) != 0; }

void PlatStopChannel(int channel, const PlatSample* sample) {
  if (!RefuseWhenClosed()) return;
  if (!ValidChannel(channel) || !sample) {
    Fail(kPlatAudioInvalidParam);
    return;
  }
  if (Mix_Playing(channel) && Mix_GetChunk(channel) == sample->chunk) Mix_HaltChannel(channel);
}

PlatModule* PlatLoadModule(const std::string& path) {
  if (!RefuseWhenClosed()) return nullptr;
  if (!FileReadable(path)) {
    Fail(kPlatAudioFileNotFound);
    return nullptr;
  }
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (!music) {
    Fail(kPlatAudioUnknownFormat);
    return nullptr;
  }
  return new PlatModule{music, 256, Mix_MusicDuration(music)};
}

void PlatFreeModule(PlatModule* module) {
  if (!module) return;
  if (currentModule == module) {
    currentModule = nullptr;
    songHeld = false;
  }
  Mix_FreeMusic(module->music);  // halts it if it plays
  delete module;
}

bool PlatPlayModule(PlatModule* module) {
  if (!RefuseWhenClosed()) return false;
  if (!module) return Fail(kPlatAudioInvalidParam);
  // SDL starts a song at the global music volume, so set it first: no loud first buffer.
  Mix_VolumeMusic(ToMixVolume(module->volume, 256));
  songHeld = false;
  currentModule = nullptr;  // starting a song halts the one before, even when the start fails
  if (Mix_PlayMusic(module->music, 0) != 0) return Fail(kPlatAudioPlayFailed);
  currentModule = module;
  songStart = SDL_GetPerformanceCounter();
  ApplyModuleVolume(module);
  return true;
}

bool PlatModulePlaying(const PlatModule* module) {
  if (!module || module != currentModule) return false;
  if (songHeld) return module->seconds < 0 || SongSeconds() < module->seconds;
  return Mix_PlayingMusic() != 0;
}

bool PlatSetModuleVolume(PlatModule* module, int volume) {
  if (!module) return Fail(kPlatAudioInvalidParam);
  module->volume = std::clamp(volume, 0, 256);
  if (module == currentModule) ApplyModuleVolume(module);
  return true;
}

int PlatModuleVolume(const PlatModule* module) { return module ? module->volume : -1; }
