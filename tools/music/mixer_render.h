// Plays a module the way the game does (SDL_mixer: Mix_LoadMUS, then Mix_PlayMusic once) and
// captures what the mixer produces. SDL's disk audio driver runs it faster than real time
// into /dev/null, so a whole song renders in well under a second. For checks and tests only:
// the bakers never need it. Sets SDL's audio environment variables for the process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MusicRender {
  bool loaded = false;   // Mix_LoadMUS accepted the file
  bool ended = false;    // the song stopped by itself (Mix_PlayingMusic became 0)
  double seconds = 0;    // how long it played (to one mixer buffer), or maxSeconds
  std::vector<int16_t> stereo;  // interleaved left/right frames, when asked for
  std::string error;
};

// Gives up after `maxSeconds` of audio when the song has not ended by then.
MusicRender RenderMusic(const std::string& path, int rate, double maxSeconds, bool keepAudio);
