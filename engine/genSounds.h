// genSounds: sound effects by key from data/sounds.cfg and the tracker-music playlist, over the
// platform's mixer. Failures write banner 16 and the game runs silent. Main thread only.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t GENSoundsVolume;  // 0..100; channel volume is Round(volume x 2.25)
extern uint8_t GENMusicVolume;   // 0..100; master volume is Round(volume x 2.25)
extern bool SoundReady;

void InitSound();
void ShutdownSound();
uint16_t LoadSoundList(const std::string& path);
void PlaySound(const std::string& key, bool loop);
void StopSound(const std::string& key);

void ScanMusic(const std::string& dir);
void UpdateMusic();  // once per main-loop frame: starts the next song when none plays
void ApplyMusicVolume();
