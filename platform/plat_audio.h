// plat_audio: the sound library the engine expects, over SDL2_mixer: a mixer with a fixed
// number of sample channels, samples played on a free channel, and one tracker module at a time.
// Volumes use the engine's scales (channels 0..255, modules 0..256) and are clamped to them.
// Every failing call returns a failure value and leaves its reason in PlatAudioLastError(), in
// the engine's error numbering (see the constants below). Calls made while the mixer is closed
// are refused with kPlatAudioNotStarted. Main thread only; SDL mixes on its own thread.
#pragma once

#include <string>

// Error codes, numbered as the engine's error-text table expects.
constexpr int kPlatAudioOk = 0;
constexpr int kPlatAudioNotStarted = 2;
constexpr int kPlatAudioInitFailed = 3;
constexpr int kPlatAudioPlayFailed = 5;
constexpr int kPlatAudioFileNotFound = 9;
constexpr int kPlatAudioUnknownFormat = 10;
constexpr int kPlatAudioInvalidParam = 14;
constexpr int kPlatAudioNoFreeChannel = 16;

struct PlatSample;  // a decoded sample, converted to the mixer's format
struct PlatModule;  // a loaded tracker module (XM, MOD, IT, S3M)

// Starts the audio device at `rate` Hz with `channels` sample channels; false when no device
// can be opened (kPlatAudioInitFailed). Close may be called either way and releases all.
bool PlatAudioOpen(int rate, int channels);
void PlatAudioClose();
int PlatAudioLastError();

PlatSample* PlatLoadSample(const std::string& path);  // nullptr on failure
void PlatFreeSample(PlatSample* sample);              // stops channels playing it; null is fine
// Plays the sample on the lowest free channel, once or looping; returns the channel number
// (0 .. channels - 1) or -1.
int PlatPlaySample(PlatSample* sample, bool loop);
bool PlatSetChannelVolume(int channel, int volume);  // 0..255
int PlatChannelVolume(int channel);                  // as last set; -1 for no such channel
bool PlatChannelPlaying(int channel);
// Stops `channel` while it still plays `sample`. A channel recorded for a sound that has since
// ended may carry another sound by now; that one plays on.
void PlatStopChannel(int channel, const PlatSample* sample);

PlatModule* PlatLoadModule(const std::string& path);  // nullptr on failure
void PlatFreeModule(PlatModule* module);              // stops it first; null is fine
bool PlatPlayModule(PlatModule* module);  // from the start, once (no loop), replacing any other
bool PlatModulePlaying(const PlatModule* module);  // false for null
// 0..256; kept with the module. At 0 the song plays on in silence: it still counts as playing
// until its length has passed, and a later volume above 0 brings it in at that point.
bool PlatSetModuleVolume(PlatModule* module, int volume);
int PlatModuleVolume(const PlatModule* module);            // -1 for null
