// SPDX-License-Identifier: MIT
// The music channel. Its state is guarded by soundLock; the fade callbacks run on whichever
// thread ends the fade (usually the update thread), already holding it.
#include "sound/music_stream.h"

#include "sound/gsound.h"
#include "sound/sound_lock.h"

namespace {

struct MusicStream {
  Sound* current = nullptr;  // the track that plays or played last
  Sound* next = nullptr;     // waits for the current one to fade out
  bool loop = true;          // the loop request of the last PlayMusic
};

MusicStream& music() {
  static MusicStream instance;
  return instance;
}

void StopMusicNow() {
  SoundLock lock;
  if (music().current) music().current->Stop();
}

// The old track has faded out, stopped and got its level back: the queued one fades in.
void OnMusicFadedOut() {
  SoundLock lock;
  MusicStream& m = music();
  if (!m.next) return;
  m.current = m.next;
  m.next = nullptr;
  m.current->Fade(FADE_IN, nullptr);
  m.current->Play(m.loop);
}

}  // namespace

void PlayMusic(const char* name, bool loop) {
  SoundLock lock;
  MusicStream& m = music();
  m.loop = loop;
  bool named = name && *name;
  if (!m.current || (!m.current->IsPlaying() && named && !m.current->Name.equalsNoCase(name))) {
    m.current = CreateSound(name, SoundMode::Music);
    if (!m.current) return;
    m.current->Fade(FADE_IN, nullptr);
    m.current->Play(loop);
  } else if (m.current->IsPlaying()) {
    if (!named || m.current->Name.equalsNoCase(name)) return;
    m.next = CreateSound(name, SoundMode::Music);
    m.current->Play(loop);
    m.current->Fade(FADE_OUT, OnMusicFadedOut);
  } else {
    // Stopped with its own name (or none): plain play from where Stop left it, its beginning.
    m.current->Play(loop);
  }
}

void StopMusic(bool fade) {
  SoundLock lock;
  MusicStream& m = music();
  if (!m.current) return;
  m.next = nullptr;  // stopping: nothing follows the fade out
  if (fade) m.current->Fade(FADE_OUT, StopMusicNow);
  else StopMusicNow();
}

Sound* musicCurrent() {
  SoundLock lock;
  return music().current;
}

Sound* musicNext() {
  SoundLock lock;
  return music().next;
}

void musicReset() {
  SoundLock lock;
  music() = MusicStream{};
}
