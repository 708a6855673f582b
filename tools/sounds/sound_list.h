// Reads data/sounds.cfg as the game does: per used line a key and a file path relative to the
// game's directory. Empty lines and lines starting with "//" are skipped.
#pragma once

#include <string>
#include <vector>

struct SoundListEntry {
  std::string key;
  std::string path;  // relative to the game's directory, '/' separated
};

// False when the file cannot be read or a used line lacks its path.
bool ReadSoundList(const std::string& file, std::vector<SoundListEntry>& out);
