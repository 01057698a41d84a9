// SPDX-License-Identifier: MIT
// The sound catalogue (sound.ini events), sound groups with their pick generator, positional
// playing, and the music catalogue (music.ini).
#include "sound/sound_catalogue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/data_fault.h"
#include "shell/files.h"
#include "shell/game_random.h"
#include "shell/ini.h"
#include "sound/sound_internal.h"
#include "sound/sound_lock.h"

namespace {

constexpr const char* MUSIC_INI = "DATA\\sound\\music.ini";
constexpr size_t SECTIONS_BUFFER = 4096;
constexpr float MIN_EFFECTS_VOLUME = 0.01f;

struct CatalogueState {
  bool groupListExists = false;
  SoundGroup* groups = nullptr;  // newest first
  std::unique_ptr<MusicCatalogue> music;
};

CatalogueState& catalogue() {
  static CatalogueState instance;
  return instance;
}

// Guarded by soundLock. Separate from the shared random generator, so the picks repeat in every
// run whatever else draws.
uint32_t pickState = PICK_SEED;

// Decimal conversion of an INI value, as atof reads it: leading blanks, an optional sign, then
// as much of a number as there is.
double parseDecimal(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '+') ++text;
  double value = 0.0;
  const char* end = text + std::strlen(text);
  std::from_chars(text, end, value);
  return value;
}

std::string keyName(int i) { return "name" + std::to_string(i); }

float readParam(const char* file, const char* section, const char* key) {
  std::string value = iniGetString(file, section, key);
  if (!value.empty()) return static_cast<float>(parseDecimal(value.c_str()));
  return static_cast<float>(iniGetFloat(file, "main", key));
}

// r truncated toward zero and squared in 64 bits; saturated to what the field holds.
int32_t radiusSquared(float r) {
  if (!(std::fabs(r) < 1e9f)) return r != r ? 0 : INT32_MAX;
  auto whole = static_cast<int64_t>(std::trunc(r));
  int64_t square = whole * whole;
  return square > INT32_MAX ? INT32_MAX : static_cast<int32_t>(square);
}

}  // namespace

CatalogueSound::~CatalogueSound() = default;

CatalogueSound* CatalogueSound::Duplicate() {
  SoundLock lock;
  auto* copy = static_cast<CatalogueSound*>(registryAdd(std::make_unique<CatalogueSound>()));
  copyInto(copy);  // Pan is not copied: the copy's stays 0 until PlaySoundAt sets it
  copy->pan = pan;
  copy->minvolume = minvolume;
  copy->maxvolume = maxvolume;
  copy->minfrq = minfrq;
  copy->maxfrq = maxfrq;
  copy->r2 = r2;
  return copy;
}

CatalogueSound* ReadSoundParams(CatalogueSound* sound, const char* file, const char* section) {
  if (!sound || !section || equalsNoCase(section, "main")) return nullptr;
  SoundLock lock;
  sound->pan = readParam(file, section, "pan");
  sound->maxvolume = readParam(file, section, "maxvolume");
  sound->minvolume = readParam(file, section, "minvolume");
  sound->maxfrq = readParam(file, section, "maxfrq");
  sound->minfrq = readParam(file, section, "minfrq");
  if (sound->maxfrq == 0.0f) {
    sound->maxfrq = 1.0f;
    sound->minfrq = 1.0f;
  }
  sound->r2 = radiusSquared(readParam(file, section, "r"));
  sound->SetVolume(sound->maxvolume);
  return sound;
}

void LoadSoundCatalogue(const char* file) {
  char sections[SECTIONS_BUFFER] = {};
  iniGetSections(file, sections, sizeof sections);
  // Missing, empty, junk or too big to be ours: every effect stays silent.
  if (sections[0] == '\0') reportDataFault(file);
  size_t at = 0;
  while (at < sizeof sections && sections[at] != '\0') {
    // Copied: every ini call may replace the text the previous one returned.
    std::string section(sections + at, strnlen(sections + at, sizeof sections - at));
    at += section.size() + 1;
    if (equalsNoCase(section, "main")) continue;
    for (int i = 0; i < GROUP_MAX_NAMES; ++i) {
      std::string name = iniGetString(file, section.c_str(), keyName(i).c_str());
      if (name.empty()) break;
      auto* sound = static_cast<CatalogueSound*>(
          RegisterSound(std::make_unique<CatalogueSound>(), name.c_str(), SoundMode::Effects));
      ReadSoundParams(sound, file, section.c_str());
    }
  }
}

SoundGroup* LoadSoundGroup(const char* file, const char* section) {
  std::unique_ptr<SoundGroup> group;
  for (int i = 0; i < GROUP_MAX_NAMES; ++i) {
    std::string name = iniGetString(file, section, keyName(i).c_str());
    if (name.empty()) break;
    if (!group) group = std::make_unique<SoundGroup>();
    // A name too long for its field could only alias another; it stays empty and plays nothing.
    if (!group->names[static_cast<size_t>(group->count)].assignWhole(name))
      group->names[static_cast<size_t>(group->count)].clear();
    ++group->count;
  }
  if (!group) return nullptr;
  SoundLock lock;
  CatalogueState& c = catalogue();
  if (!c.groupListExists) return nullptr;
  group->next = c.groups;
  c.groups = group.release();
  return c.groups;
}

Sound* SoundGroup::Play(int32_t x, int32_t y, int32_t x2, int32_t y2) {
  size_t index = 0;
  if (count > 1) {
    SoundLock lock;
    index = static_cast<size_t>(randBelow(pickState, count));
  }
  if (index >= names.size()) return nullptr;
  return PlaySoundAt(x, y, names[index].c_str(), x2, y2);
}

Sound* PlaySoundGroup(SoundGroup* group, int32_t x, int32_t y, int32_t x2, int32_t y2) {
  return group ? group->Play(x, y, x2, y2) : nullptr;
}

Sound* PlaySoundAt(int32_t x, int32_t y, const char* name, int32_t x2, int32_t y2) {
  SoundLock lock;
  PurgeTemporarySounds();
  if (!name || !*name || masterVolumes()[modeIndex(SoundMode::Effects)] < MIN_EFFECTS_VOLUME)
    return nullptr;
  auto* s = dynamic_cast<CatalogueSound*>(FindSound(name));
  if (!s) return nullptr;
  int64_t dx = static_cast<int64_t>(x) - x2;
  int64_t dy = static_cast<int64_t>(y) - y2;
  // Squares of 32-bit differences overflow 64 bits; anything beyond 2^20 is far outside r.
  if (dx > (1 << 20) || dx < -(1 << 20) || dy > (1 << 20) || dy < -(1 << 20)) return nullptr;
  int64_t d = static_cast<int64_t>(s->r2) - dy * dy - dx * dx;
  if (d <= 0) return nullptr;
  CatalogueSound* c = s->Duplicate();
  auto dFloat = static_cast<float>(d);
  auto r2Float = static_cast<float>(c->r2);
  c->SetVolume((c->maxvolume - c->minvolume) * dFloat / r2Float + c->minvolume);
  int64_t sg = dx == 0 ? 0 : (dx < 0 ? -1 : 1);
  c->SetPan(static_cast<float>((d - c->r2) * sg) / r2Float * c->pan);
  c->bTemporary = true;
  c->Play(false);
  return c;
}

uint32_t soundPickState() {
  SoundLock lock;
  return pickState;
}

void setSoundPickState(uint32_t state) {
  SoundLock lock;
  pickState = state;
}

void MusicCatalogue::Load() {
  auto readTrack = [](FixedString<256>& track, const char* key) {
    if (!track.assignWhole(iniGetString(MUSIC_INI, "main", key))) track.clear();
    if (!track.empty() && !fileExists(track.c_str())) {
      reportDataFault(track.c_str());
      track.clear();
    }
  };
  readTrack(game, "game");
  readTrack(menu, "menu");
}

void MusicCatalogue::Play(MusicTrack which) {
  const FixedString<256>& track = which == MusicTrack::Menu ? menu : game;
  if (!track.empty()) PlayMusic(track.c_str(), true);
}

void MusicCatalogue::Stop() { StopMusic(true); }

MusicCatalogue* musicCatalogue() {
  SoundLock lock;
  return catalogue().music.get();
}

void PlayCatalogueMusic(MusicTrack which) {
  if (MusicCatalogue* m = musicCatalogue()) m->Play(which);
}

void StopCatalogueMusic() {
  if (MusicCatalogue* m = musicCatalogue()) m->Stop();
}

void catalogueCreate() {
  SoundLock lock;
  CatalogueState& c = catalogue();
  c.groupListExists = true;
  if (!c.music) {
    c.music = std::make_unique<MusicCatalogue>();
    c.music->Load();
  }
}

void catalogueDestroy() {
  SoundLock lock;
  CatalogueState& c = catalogue();
  while (c.groups) {
    SoundGroup* next = c.groups->next;
    delete c.groups;
    c.groups = next;
  }
  c.groupListExists = false;
  c.music.reset();
}
