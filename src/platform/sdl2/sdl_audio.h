// SPDX-License-Identifier: MIT
// The SDL audio output: a 44.1 kHz 16-bit stereo device whose callback pulls from the game's
// mixer. SDL converts to whatever the device takes.
#pragma once
#include <SDL.h>

#include "platform/platform.h"

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() { close(); }

  // False when a device is open already or none could be opened.
  bool open(AudioPull pull, void* user);
  // Waits for a running callback, then closes the device.
  void close();

 private:
  static void SDLCALL callback(void* self, Uint8* stream, int len);

  SDL_AudioDeviceID device_ = 0;
  AudioPull pull_ = nullptr;
  void* user_ = nullptr;
};
