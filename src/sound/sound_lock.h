// SPDX-License-Identifier: MIT
// The sound lock: one recursive lock over the registry, every Sound's state, the master volumes
// and the music channel. The main thread takes it in every sound operation, the update thread
// once per pass (never across its sleep). It is recursive because a Play runs Update, which can
// Stop, whose fade callback can Play again. The audio callback never takes it; lock order is
// always sound lock, then mixer lock.
#pragma once
#include <mutex>

std::recursive_mutex& soundLock();

// Holds the sound lock for a scope and counts this thread's depth, so that a modal message box
// can release every level while it is up.
class SoundLock {
 public:
  SoundLock();
  ~SoundLock();
  SoundLock(const SoundLock&) = delete;
  SoundLock& operator=(const SoundLock&) = delete;
};

// Runs `show` with the sound lock fully released by this thread, then takes it back to the same
// depth. The update thread keeps refilling rings while a modal box is up.
void withoutSoundLock(void (*show)(const char*), const char* text);
