// Shared state of the sound module, for its own files only. Everything here is guarded by
// soundLock.
#pragma once
#include <memory>

class Sound;
class SoundDevice;

// The device, or null when sound runs silent.
SoundDevice* soundDevice();
// The master volumes, indexed by modeIndex(sndMode).
float* masterVolumes();
// Only modes 0 and 1 have a master volume; anything else reads the effects volume.
inline int modeIndex(int mode) { return mode == 1 ? 1 : 0; }

// Adds a sound to the registry (first empty entry, else appended, growing by half) and returns it.
Sound* registryAdd(std::unique_ptr<Sound> sound);
// Empties the sound's registry entry without deleting it (its destructor is running).
void registryForget(const Sound* sound);
