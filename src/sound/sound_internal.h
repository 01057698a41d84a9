// SPDX-License-Identifier: MIT
// Shared state of the sound module, for its own files only. Everything here is guarded by
// soundLock.
#pragma once
#include <memory>

#include "sound/gsound.h"

class Sound;
class SoundDevice;

// The device, or null when sound runs silent.
SoundDevice* soundDevice();
// The master volumes, indexed by modeIndex(sndMode).
float* masterVolumes();
// The master volume of a mode: 0 sound effects, 1 music.
inline int modeIndex(SoundMode mode) { return mode == SoundMode::Music ? 1 : 0; }

// Adds a sound to the registry (first empty entry, else appended, growing by half) and returns it.
Sound* registryAdd(std::unique_ptr<Sound> sound);
// Empties the sound's registry entry without deleting it (its destructor is running).
void registryForget(const Sound* sound);
