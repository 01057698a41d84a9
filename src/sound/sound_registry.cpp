// SPDX-License-Identifier: MIT
// The sound registry, the device's lifetime, the master volumes and the sound update thread.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "sound/fwav.h"
#include "sound/gsound.h"
#include "sound/mixer.h"
#include "sound/music_stream.h"
#include "sound/sound_catalogue.h"
#include "sound/sound_internal.h"
#include "sound/sound_lock.h"

namespace {

constexpr int REGISTRY_START_CAPACITY = 200;

thread_local int lockDepth = 0;

// Every Sound that exists. Entries are never compacted: a sound keeps its index for life, and an
// emptied entry is the first reused. entries.size() is the capacity.
struct Registry {
  std::vector<std::unique_ptr<Sound>> entries;
  int count = 0;
  Registry() : entries(REGISTRY_START_CAPACITY) {}
};

Registry& registry() {
  static Registry instance;  // exists from first use for the whole process
  return instance;
}

struct UpdateThread {
  std::thread thread;
  std::mutex wakeLock;
  std::condition_variable wake;
  bool stop = false;  // guarded by wakeLock
};

struct SoundState {
  std::unique_ptr<SoundDevice> lpDS;
  bool outputOpen = false;    // the platform's audio output pulls the mixer
  bool outputPaused = false;  // closed while the game is in the background
  float sndVolume[2] = {0.0f, 0.0f};
  UpdateThread updater;
};

SoundState& state() {
  static SoundState instance;
  return instance;
}

void pullFromMixer(void*, int16_t* out, int frames) { mixerMix(out, frames); }

void updateThreadMain() {
  if (hasPlatform()) platform().raiseThreadPriority();  // best effort
  UpdateThread& u = state().updater;
  for (;;) {
    soundUpdatePass();
    std::unique_lock wait(u.wakeLock);
    if (u.wake.wait_for(wait, std::chrono::milliseconds(PERIOD_UPDATE), [&] { return u.stop; }))
      return;
  }
}

void stopUpdateThread() {
  UpdateThread& u = state().updater;
  if (!u.thread.joinable()) return;
  {
    std::lock_guard guard(u.wakeLock);
    u.stop = true;
  }
  u.wake.notify_all();
  u.thread.join();
}

// exit() may come while the thread runs (from a library, or from any thread): the thread is
// stopped before the statics it uses are destroyed, since a running std::thread destroyed with
// them ends the process through std::terminate.
void stopUpdateThreadAtExit() {
  // The caller of exit() may hold the sound lock, which the update pass waits for; exit() never
  // returns to the scopes that hold it.
  for (; lockDepth > 0; --lockDepth) soundLock().unlock();
  UpdateThread& u = state().updater;
  if (u.thread.joinable() && u.thread.get_id() == std::this_thread::get_id()) {
    u.thread.detach();  // exit() on the update thread itself: it never goes back to its loop
    return;
  }
  stopUpdateThread();
}

void startUpdateThread() {
  // Registered once, after every static the thread touches exists: exit() then runs the hook
  // before any of them is destroyed.
  static const bool hooked = [] {
    (void)registry();
    (void)soundLock();
    return std::atexit(stopUpdateThreadAtExit) == 0;
  }();
  (void)hooked;
  UpdateThread& u = state().updater;
  if (u.thread.joinable()) return;
  {
    std::lock_guard guard(u.wakeLock);
    u.stop = false;
  }
  u.thread = std::thread(updateThreadMain);
}

}  // namespace

std::recursive_mutex& soundLock() {
  static std::recursive_mutex instance;
  return instance;
}

SoundLock::SoundLock() {
  soundLock().lock();
  ++lockDepth;
}

SoundLock::~SoundLock() {
  --lockDepth;
  soundLock().unlock();
}

void withoutSoundLock(void (*show)(const char*), const char* text) {
  int depth = lockDepth;
  for (int i = 0; i < depth; ++i) soundLock().unlock();
  lockDepth = 0;
  show(text);
  for (int i = 0; i < depth; ++i) soundLock().lock();
  lockDepth = depth;
}

SoundDevice* soundDevice() { return state().lpDS.get(); }
float* masterVolumes() { return state().sndVolume; }
bool SoundHasDevice() {
  SoundLock lock;
  return soundDevice() != nullptr;
}

Sound* registryAdd(std::unique_ptr<Sound> sound) {
  SoundLock lock;
  Registry& r = registry();
  Sound* raw = sound.get();
  for (int i = 0; i < r.count; ++i) {
    if (!r.entries[static_cast<size_t>(i)]) {
      r.entries[static_cast<size_t>(i)] = std::move(sound);
      return raw;
    }
  }
  if (static_cast<size_t>(r.count) == r.entries.size()) {
    size_t capacity = r.entries.size();
    r.entries.resize(capacity + capacity / 2);  // 200, 300, 450, ...
  }
  r.entries[static_cast<size_t>(r.count++)] = std::move(sound);
  return raw;
}

void registryForget(const Sound* sound) {
  Registry& r = registry();
  for (int i = 0; i < r.count; ++i) {
    auto& entry = r.entries[static_cast<size_t>(i)];
    if (entry.get() == sound) {
      (void)entry.release();  // the caller is deleting it
      return;
    }
  }
}

// Sound's destructor has already left the registry, so the update thread never reaches a sound
// that is half destroyed.
SoundObject::~SoundObject() = default;

int soundRegistryCount() {
  SoundLock lock;
  return registry().count;
}

int soundRegistryCapacity() {
  SoundLock lock;
  return static_cast<int>(registry().entries.size());
}

Sound* soundRegistryAt(int index) {
  SoundLock lock;
  Registry& r = registry();
  if (index < 0 || index >= r.count) return nullptr;
  return r.entries[static_cast<size_t>(index)].get();
}

float GetModeVolume(SoundMode mode) {
  SoundLock lock;
  return state().sndVolume[modeIndex(mode)];
}

void SetModeVolume(float level, SoundMode mode) {
  SoundLock lock;
  state().sndVolume[modeIndex(mode)] = level;
  Registry& r = registry();
  for (int i = r.count - 1; i >= 0; --i) {
    Sound* s = r.entries[static_cast<size_t>(i)].get();
    if (s) s->SetVolume(s->Volume);
  }
}

Sound* FindSound(const char* name) {
  if (!name) return nullptr;
  SoundLock lock;
  Registry& r = registry();
  for (int i = 0; i < r.count; ++i) {
    Sound* s = r.entries[static_cast<size_t>(i)].get();
    if (s && s->Name.equalsNoCase(name)) return s;
  }
  return nullptr;
}

Sound* RegisterSound(std::unique_ptr<Sound> sound, const char* name, SoundMode mode) {
  if (!sound) return nullptr;
  SoundLock lock;
  // A name that does not fit is treated as missing rather than cut to another file's name.
  if (!name || !sound->FileName.assignWhole(name)) sound->FileName.clear();
  sound->Name = sound->FileName;
  sound->sndMode = mode;
  sound->Load();
  return registryAdd(std::move(sound));
}

Sound* CreateSound(const char* name, SoundMode mode) {
  if (!name || !*name || std::strlen(name) > FixedString<64>::capacity()) return nullptr;
  SoundLock lock;
  if (Sound* found = FindSound(name)) return found;
  return RegisterSound(std::make_unique<Sound>(), name, mode);
}

void DestroySound(Sound* sound) {
  if (!sound) return;
  SoundLock lock;
  Registry& r = registry();
  for (int i = 0; i < r.count; ++i) {
    auto& entry = r.entries[static_cast<size_t>(i)];
    if (entry.get() == sound) {
      entry.reset();
      return;
    }
  }
}

void PurgeTemporarySounds() {
  SoundLock lock;
  Registry& r = registry();
  for (int i = r.count - 1; i >= 0; --i) {
    auto& entry = r.entries[static_cast<size_t>(i)];
    if (entry && entry->bTemporary && !entry->IsPlaying()) entry.reset();
  }
}

void soundUpdatePass() {
  SoundLock lock;
  Registry& r = registry();
  for (int i = 0; i < r.count; ++i) {  // count re-read every round: updates may add sounds
    Sound* s = r.entries[static_cast<size_t>(i)].get();
    if (s && s->bUpdate) s->Update();
  }
}

void InitSound(const SoundInitOptions& options) {
  {
    SoundLock lock;
    SoundState& s = state();
    if (!s.lpDS && options.output != SoundOutput::None) {
      bool opened = true;
      if (options.output == SoundOutput::Platform)
        opened = hasPlatform() && platform().openAudio(pullFromMixer, nullptr);
      // Without an output the game runs silent: every sound stays without buffer.
      if (opened) {
        s.lpDS = std::make_unique<SoundDevice>();
        s.outputOpen = options.output == SoundOutput::Platform;
      }
    }
    catalogueCreate();
  }
  if (options.updateThread) startUpdateThread();
}

void ShutdownSound() {
  stopUpdateThread();  // joined before the first sound is destroyed
  SoundLock lock;
  musicReset();
  Registry& r = registry();
  for (int i = r.count - 1; i >= 0; --i) r.entries[static_cast<size_t>(i)].reset();
  catalogueDestroy();
  SoundState& s = state();
  if (s.outputOpen && hasPlatform()) platform().closeAudio();
  s.outputOpen = s.outputPaused = false;
  s.lpDS.reset();
}

void SetSoundOutputPaused(bool paused) {
  SoundState& s = state();
  if (!s.outputOpen || paused == s.outputPaused || !hasPlatform()) return;
  s.outputPaused = paused;
  if (paused) {
    platform().closeAudio();
  } else if (!platform().openAudio(pullFromMixer, nullptr)) {
    s.outputOpen = s.outputPaused = false;  // the device went away: the game goes on silent
  }
}

bool soundRegistryResetIfEmpty() {
  SoundLock lock;
  Registry& r = registry();
  for (const auto& entry : r.entries)
    if (entry) return false;
  r.entries.clear();
  r.entries.resize(REGISTRY_START_CAPACITY);
  r.count = 0;
  return true;
}
