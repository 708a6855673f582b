#include "genSounds.h"

// Silent placeholder until the mixer layer lands.
uint8_t GENSoundsVolume = 100;
uint8_t GENMusicVolume = 100;
bool SoundReady = false;

void InitSound() {}
void ShutdownSound() {}
uint16_t LoadSoundList(const std::string&) { return 0; }
void PlaySound(const std::string&, bool) {}
void StopSound(const std::string&) {}
void ScanMusic(const std::string&) {}
void UpdateMusic() {}
void ApplyMusicVolume() {}
