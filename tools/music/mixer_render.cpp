/*
 * Plays one song through SDL_mixer and copies out each mixed buffer. OnMixed runs on the mixer's
 * audio thread, where it counts frames and fills the result's vector, while the calling thread
 * sleeps until `done` is set. OnFinished takes no argument, so it finds the capture through the
 * global `active`, which limits the process to one render at a time.
 */
#include "mixer_render.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>

namespace {
struct Capture {
  std::vector<int16_t>* audio = nullptr;
  size_t frames = 0;
  size_t maxFrames = 0;
  std::atomic<bool> finished{false};  // set by the mixer when the song ends
  std::atomic<bool> done{false};
};

Capture* active = nullptr;

void OnFinished() { active->finished = true; }

// Runs after each buffer is mixed; the buffer in which the song ends is the last one counted.
void OnMixed(void* user, Uint8* stream, int bytes) {
  auto* c = static_cast<Capture*>(user);
  if (c->done) return;
  const auto* s = reinterpret_cast<const int16_t*>(stream);
  const size_t n = size_t(bytes) / sizeof(int16_t);
  if (c->audio) c->audio->insert(c->audio->end(), s, s + n);
  // `n` counts both channels: a 1024-frame buffer has n = 2048 and adds 1024 frames.
  c->frames += n / 2;
  if (c->finished || c->frames >= c->maxFrames) c->done = true;
}
}  // namespace

MusicRender RenderMusic(const std::string& path, int rate, double maxSeconds, bool keepAudio) {
  MusicRender r;
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    r.error = SDL_GetError();
    return r;
  }
  if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 1024) != 0) {
    r.error = Mix_GetError();
    SDL_Quit();
    return r;
  }
  Capture capture;
  capture.audio = keepAudio ? &r.stereo : nullptr;
  capture.maxFrames = size_t(maxSeconds * rate);
  active = &capture;
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  r.loaded = music != nullptr;
  if (!music) {
    r.error = Mix_GetError();
  } else {
    Mix_HookMusicFinished(OnFinished);
    Mix_SetPostMix(OnMixed, &capture);
    if (Mix_PlayMusic(music, 0) != 0) {
      r.error = Mix_GetError();
    } else {
      while (!capture.done) SDL_Delay(1);
      r.ended = capture.finished && !Mix_PlayingMusic();
    }
    // Both hooks come off before the halt and while `capture` still exists, so halting cannot call
    // back into it.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }
  r.seconds = double(capture.frames) / rate;
  active = nullptr;
  Mix_CloseAudio();
  SDL_Quit();
  return r;
}
