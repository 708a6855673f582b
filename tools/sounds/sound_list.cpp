/*
 * Splits each line at whitespace into key and path; further words are ignored, and a failed parse
 * leaves earlier entries in `out`.
 */
#include "sound_list.h"

#include <fstream>
#include <sstream>

bool ReadSoundList(const std::string& file, std::vector<SoundListEntry>& out) {
  std::ifstream in(file);
  if (!in) return false;
  out.clear();
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    SoundListEntry e;
    if (!(words >> e.key) || e.key.rfind("//", 0) == 0) continue;
    if (!(words >> e.path)) return false;
    out.push_back(e);
  }
  return true;
}
