// SPDX-License-Identifier: MIT
// The sound and music catalogues. Game code never names a sound file: every effect is an event,
// a section of data\sound\sound.ini listing up to ten interchangeable files with their loudness
// range and stereo spread. Screens build a SoundGroup per event and play it when the event
// happens; a temporary duplicate of one of its files plays with a level and pan that follow the
// distance between two screen points. Music has two tracks, named in DATA\sound\music.ini.
#pragma once
#include <array>
#include <cstdint>

#include "shell/fixed_string.h"
#include "sound/gsound.h"
#include "sound/music_stream.h"
#include "sound/recycled.h"

inline constexpr int GROUP_MAX_NAMES = 10;
inline constexpr uint32_t PICK_SEED = 125423;  // the pick generator's state at program start

// A catalogue sound: a Sound with the distance and level parameters of its event.
class CatalogueSound final : public Sound, public Recycled<CatalogueSound> {
 public:
  CatalogueSound() = default;
  ~CatalogueSound() override;
  CatalogueSound* Duplicate() override;

  int32_t r2 = 0;          // square of the audible radius in pixels
  float minvolume = 0.0f;  // level just inside the radius
  float maxvolume = 0.0f;  // level at distance 0, also set at load
  float minfrq = 0.0f;     // kept and copied; playback does not use it
  float maxfrq = 0.0f;
  float pan = 0.0f;  // stereo spread factor at the edge of the radius
};

class SoundGroup {
 public:
  // Picks one name (the pick generator advances when there are two or more) and plays it with
  // PlaySoundAt. Returns the temporary Sound that plays, or null.
  Sound* Play(int32_t x, int32_t y, int32_t x2, int32_t y2);

  std::array<FixedString<128>, GROUP_MAX_NAMES> names{};
  SoundGroup* next = nullptr;  // the process-wide list, newest first
  int16_t count = 0;
};

// Loads every file of every event except [main] as a CatalogueSound.
void LoadSoundCatalogue(const char* file);
// Reads the event's parameters (missing or empty keys from [main]) into the sound and sets its
// volume to maxvolume. Null when the section is "main" or there is no sound.
CatalogueSound* ReadSoundParams(CatalogueSound* sound, const char* file, const char* section);
// A new group of the event's names, or null when it lists none or sound is not initialised.
// The group lives until ShutdownSound.
SoundGroup* LoadSoundGroup(const char* file, const char* section);
// Plays the group; a null group does nothing and returns null.
Sound* PlaySoundGroup(SoundGroup* group, int32_t x, int32_t y, int32_t x2, int32_t y2);
// Plays a temporary copy of the catalogue sound `name`, with level and pan from the distance
// between (x, y) and (x2, y2). Null when nothing plays (no such sound, out of range, effects
// volume below 0.01).
Sound* PlaySoundAt(int32_t x, int32_t y, const char* name, int32_t x2, int32_t y2);

// The pick generator's state (tests and scripted runs read and set it).
uint32_t soundPickState();
void setSoundPickState(uint32_t state);

// The music tracks of music.ini.
enum class MusicTrack : uint8_t { Menu = 1, Game = 2 };

// The two music tracks. One exists between InitSound and ShutdownSound.
class MusicCatalogue {
 public:
  void Load();                  // reads DATA\sound\music.ini; a missing file empties its track
  void Play(MusicTrack which);  // both tracks loop
  void Stop();                  // fades the music out and stops it

  FixedString<256> game;
  FixedString<256> menu;
};
// The process-wide music catalogue, or null outside InitSound..ShutdownSound.
MusicCatalogue* musicCatalogue();
// Convenience for screens: the catalogue's Play or Stop, nothing when there is no catalogue.
void PlayCatalogueMusic(MusicTrack which);
void StopCatalogueMusic();

// Used by InitSound and ShutdownSound.
void catalogueCreate();
void catalogueDestroy();
