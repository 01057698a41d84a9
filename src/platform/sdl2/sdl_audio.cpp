// SPDX-License-Identifier: MIT
#include "platform/sdl2/sdl_audio.h"

#include <cstdint>

// Sets pull_ and user_ before the device starts, since the callback reads them on SDL's audio
// thread once unpaused; a failed open quits the audio subsystem it just initialised.
bool SdlAudio::open(AudioPull pull, void* user) {
  if (!pull || device_ != 0) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  pull_ = pull;
  user_ = user;
  SDL_AudioSpec want{};
  want.freq = AUDIO_RATE;
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if needed
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudio::callback(void* self, Uint8* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  // A stereo frame is two 16-bit samples, four bytes: a 4096-byte buffer asks the mixer for 1024
  // frames.
  audio->pull_(audio->user_, reinterpret_cast<int16_t*>(stream), len / 4);
}
