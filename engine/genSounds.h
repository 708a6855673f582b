// genSounds: sound effects by key from data/sounds.cfg and the tracker-music playlist, over the
// platform's mixer (plat_audio). Failures write banner 16 and the game runs silent: a sound
// that is missing, unknown or refused simply plays nothing. Main thread only.
//
// Life cycle: InitSound and ScanMusic at start-up, LoadSoundList from the loading screen,
// PlaySound/StopSound/UpdateMusic while running, ShutdownSound at the end. ShutdownSound also
// empties every table, so a test may start the unit again.
#pragma once

#include <cstdint>
#include <string>

#include "genUtils.h"

extern uint8_t GENSoundsVolume;  // 0..100; channel volume is Round(volume x 2.25)
extern uint8_t GENMusicVolume;   // 0..100; master volume is Round(volume x 2.25)
extern bool SoundReady;          // the mixer started; music never starts without it

// Starts the mixer (22500 Hz, 128 channels). On failure logs two banners 16 and the game
// carries on with SoundReady false.
void InitSound();
// Frees every sample and the current song, closes the mixer.
void ShutdownSound();

// Reads the sound list ("key path" per used line, path relative to ProgramDir) and loads every
// sample; returns the number of used lines, loaded or not. A sample that fails to load leaves
// its slot to the next line. Replaces any list read before.
uint16_t LoadSoundList(const std::string& path);
// Plays the first sound whose key equals `key` ignoring ASCII case, once or looping, at
// SoundVolumeScale(GENSoundsVolume); records its channel. Volume 0 plays and records nothing.
void PlaySound(const std::string& key, bool loop);
// Stops the channel on which the sound was last started. A sound never started (or one past
// the channel table) stops nothing; a channel that has moved on to another sound is left alone.
void StopSound(const std::string& key);

// Round(volume x 2.25), halves to even: 100 gives 225. Used for effects and music alike.
int32_t SoundVolumeScale(uint8_t volume);
// The log text for the sound layer's last error code (PlatAudioLastError's numbering);
// "Unknown error" outside the table.
std::string SoundErrorText(int32_t code);

// Collects dir + "*.xm", "*.mod", "*.it", "*.s3m" (in that order, each sorted by name; `dir` is
// joined to the mask as given, so it needs its trailing '/'), logs each find, then shuffles.
void ScanMusic(const std::string& dir);
void UpdateMusic();  // once per main-loop frame: starts the next song when none plays
void ApplyMusicVolume();  // the current song takes SoundVolumeScale(GENMusicVolume)

// ---- Read-only view, for tests and diagnostics ---------------------------------------------
constexpr int kSoundChannelSlots = 129;  // channel table size: slots 0 .. 128
constexpr int32_t kNoChannel = -1;        // a slot whose sound was never started
const TDynStrings& SoundKeys();           // key table, as written in the list
int32_t SoundEntryCount();                // slots holding a loaded sample
int32_t SoundChannel(int slot);           // kNoChannel when unrecorded or outside the table
uint32_t SoundStarts(const std::string& key);  // PlaySound calls that started it, since the list
                                               // was read
TDynStrings MusicPlaylist();              // full paths in playing order
int32_t MusicIndex();                     // index of the current song; -1 before the first
bool MusicPlaying();                      // the current song still plays
int32_t MusicVolume();                    // current song's master volume, -1 without a song
