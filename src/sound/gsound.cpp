// SPDX-License-Identifier: MIT
// The operations of one Sound over its sound buffer and, for streamed sounds, its source.
#include "sound/gsound.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "platform/platform.h"
#include "shell/data_fault.h"
#include "shell/failure_log.h"
#include "sound/fwav.h"
#include "sound/mixer.h"
#include "sound/sound_internal.h"
#include "sound/sound_lock.h"

namespace {

constexpr const char* LOG_SOURCE = "gsound";
constexpr int FADE_STEP = PERIOD_UPDATE;  // ms a fade advances per Update

void showBadSoundBox(const char* fileName) {
  if (hasPlatform()) platform().messageBox("sound file is bad", fileName);
}

// Rounds to the nearest whole number, halves to even; out-of-range or NaN values become a
// number the device refuses.
long toDeviceValue(long double value) {
  if (!std::isfinite(value) || value > 1e9L || value < -1e9L) return LONG_MIN;
  return std::lrint(value);
}

}  // namespace

long DirectVolumeCurve(float x) {
  float n = std::nearbyint(x * 255.0f);
  long double d = 10000.0L * std::log10(1.0L + 9.0L * std::log(static_cast<long double>(n) + 1.0L) /
                                                   std::log(256.0L));
  auto stored = static_cast<float>(d);  // NaN stays NaN
  if (!std::isfinite(stored)) return LONG_MIN;
  return toDeviceValue(std::nearbyint(stored));
}

long ToDirectVolume(float x) {
  long curve = DirectVolumeCurve(x);
  return curve == LONG_MIN ? LONG_MIN : curve - 10000;
}

Sound::Sound() = default;

Sound::~Sound() {
  SoundLock lock;
  registryForget(this);  // out of the update thread's reach before anything is torn down
  if (lpDSBuffer) {
    lpDSBuffer->Stop();
    lpDSBuffer.reset();
  }
  fsnd.reset();
}

void Sound::fillRegions(uint8_t* data1, uint32_t size1, uint8_t* data2, uint32_t size2) {
  uint8_t silence = lpDSBuffer ? silenceByte(lpDSBuffer->format()) : 0;
  uint32_t got1 = 0, got2 = 0;
  if (data1 && size1) got1 = fsnd->Read(data1, size1, bLoop);
  if (data2 && size2) got2 = fsnd->Read(data2, size2, bLoop);
  ringPadded_ = !bLoop && (got1 < size1 || got2 < size2);
  // Whatever the source did not deliver becomes silence, in both regions.
  if (data1 && got1 < size1) std::memset(data1 + got1, silence, size1 - got1);
  if (data2 && got2 < size2) std::memset(data2 + got2, silence, size2 - got2);
}

bool Sound::refill(uint32_t offset, uint32_t bytes) {
  uint8_t* lpData1 = nullptr;
  uint8_t* lpData2 = nullptr;
  uint32_t dwSize1 = 0, dwSize2 = 0;
  if (lpDSBuffer->Lock(offset, bytes, &lpData1, &dwSize1, &lpData2, &dwSize2) != SND_OK)
    return false;
  fillRegions(lpData1, dwSize1, lpData2, dwSize2);
  GCHECK(lpDSBuffer->Unlock(lpData1, dwSize1, lpData2, dwSize2));
  dwWritten += bytes;
  return true;
}

void Sound::Load() {
  SoundLock lock;
  SoundDevice* lpDS = soundDevice();
  if (FileName.empty() || !lpDS) return;
  fsnd = CreateAudioSource(FileName.c_str());
  if (!fsnd || fsnd->Open(FileName.c_str()) != 0) {
    fsnd.reset();
    withoutSoundLock(showBadSoundBox, FileName.c_str());
    return;
  }
  dwWritten = 0;
  BufferDesc dsbd;
  dsbd.format = fsnd->format;
  bool isStatic = fsnd->total <= STATIC_LIMIT_BYTES && sndMode != SoundMode::Music;
  if (isStatic) {
    dsbd.dwFlags = SNDBUF_STATIC | SNDBUF_CTRLFREQUENCY | SNDBUF_CTRLPAN | SNDBUF_CTRLVOLUME;
    dsbd.dwBufferBytes = fsnd->total;
  } else {
    dsbd.dwFlags =
        SNDBUF_GETCURRENTPOSITION2 | SNDBUF_CTRLFREQUENCY | SNDBUF_CTRLPAN | SNDBUF_CTRLVOLUME;
    dsbd.dwBufferBytes = STREAM_RING_BYTES;
  }
  if (GCHECK(lpDS->CreateSoundBuffer(&dsbd, &lpDSBuffer, 0)) != SND_OK) {
    lpDSBuffer.reset();
    fsnd.reset();
    // The file opened but holds no sound the device takes (a damaged or foreign format).
    withoutSoundLock(reportDataFault, FileName.c_str());
    return;
  }
  refill(0, dsbd.dwBufferBytes);
  if (isStatic) fsnd.reset();
  SetVolume(Volume);
}

void Sound::Release() {
  SoundLock lock;
  if (lpDSBuffer) {
    lpDSBuffer->Stop();
    lpDSBuffer.reset();
  }
}

void Sound::Play(bool loop) {
  SoundLock lock;
  bLoop = loop;
  if (!lpDSBuffer) return;
  uint32_t dwStatus = 0;
  GCHECK(lpDSBuffer->GetStatus(&dwStatus));
  if (!(dwStatus & SNDSTATUS_PLAYING)) refillForLooping();
  Update();
  if (!lpDSBuffer) return;  // a fade callback may have released it
  if (dwStatus & SNDSTATUS_BUFFERLOST) GCHECK(lpDSBuffer->Restore());
  GCHECK(lpDSBuffer->Play(0, 0, bLoop || fsnd ? DSBPLAY_LOOPING : 0));
  bPlaying = true;
  if (fsnd) bUpdate = true;
}

void Sound::refillForLooping() {
  if (!fsnd || !bLoop || !ringPadded_ || dwWritten != STREAM_RING_BYTES) return;
  uint32_t play = 0;
  if (lpDSBuffer->GetCurrentPosition(&play, nullptr) != SND_OK || play != 0) return;
  // Load (or Stop) filled the ring without the loop request, so after the end of a stream
  // shorter than the ring it holds silence; the loop would start with a gap.
  dwWritten = 0;
  fsnd->Rewind();
  refill(0, STREAM_RING_BYTES);
}

void Sound::Pause() {
  SoundLock lock;
  bUpdate = false;
  if (lpDSBuffer) {
    GCHECK(lpDSBuffer->Stop());
    bPlaying = false;
  }
}

void Sound::Stop() {
  SoundLock lock;
  bUpdate = false;
  if (lpDSBuffer) {
    GCHECK(lpDSBuffer->Stop());
    GCHECK(lpDSBuffer->SetCurrentPosition(0));
    if (fsnd) {
      // The ring again holds the start of the stream, so the next Play begins there.
      dwWritten = 0;
      fsnd->Rewind();
      refill(0, STREAM_RING_BYTES);
    }
  }
  bPlaying = false;
}

void Sound::SetVolume(float volume) {
  SoundLock lock;
  Volume = volume;
  if (!lpDSBuffer) return;
  float* sndVolume = masterVolumes();
  GCHECK(lpDSBuffer->SetVolume(ToDirectVolume(volume * sndVolume[modeIndex(sndMode)])));
}

void Sound::SetPan(float pan) {
  SoundLock lock;
  Pan = pan;
  if (!lpDSBuffer) return;
  long ipan = 0;
  if (pan != 0.0f) {
    long curve = DirectVolumeCurve(1.0f - std::fabs(pan));
    long side = pan < 0.0f ? -1 : 1;
    ipan = curve == LONG_MIN ? LONG_MIN : side * (10000 - curve);
  }
  if (std::isnan(pan)) ipan = LONG_MIN;
  GCHECK(lpDSBuffer->SetPan(ipan));
}

void Sound::SetFrequency(float frequency) {
  SoundLock lock;
  if (!lpDSBuffer) return;
  float hz = std::nearbyint(frequency * static_cast<float>(FREQUENCY_UNIT));
  uint32_t i_frq = 0;  // NaN stays 0, which the device refuses
  if (hz >= static_cast<float>(FREQUENCY_MAX)) i_frq = FREQUENCY_MAX;
  else if (hz <= static_cast<float>(FREQUENCY_MIN)) i_frq = FREQUENCY_MIN;
  else if (hz == hz) i_frq = static_cast<uint32_t>(hz);
  GCHECK(lpDSBuffer->SetFrequency(i_frq));
}

float Sound::GetVolume() {
  SoundLock lock;
  if (!lpDSBuffer) return Volume;
  long volume = 0;
  if (GCHECK(lpDSBuffer->GetVolume(&volume)) != SND_OK) return Volume;
  float master = masterVolumes()[modeIndex(sndMode)];
  if (master == 0.0f || std::isnan(master)) return Volume;  // no inverse through a zero master
  double y = std::pow(10.0, (static_cast<double>(volume) + 10000.0) / 10000.0);
  double n = std::nearbyint(std::pow(256.0, (y - 1.0) / 9.0) - 1.0);
  Volume = static_cast<float>(n / 255.0 / static_cast<double>(master));
  return Volume;
}

float Sound::GetPan() {
  SoundLock lock;
  if (!lpDSBuffer) return Pan;
  long panning = 0;
  if (GCHECK(lpDSBuffer->GetPan(&panning)) != SND_OK) return Pan;
  // The inverse of SetPan: the attenuated side's curve value back to a level.
  if (panning == 0) {
    Pan = 0.0f;
  } else {
    double curve = 10000.0 - std::fabs(static_cast<double>(panning));
    double y = std::pow(10.0, curve / 10000.0);
    double n = std::nearbyint(std::pow(256.0, (y - 1.0) / 9.0) - 1.0);
    double magnitude = 1.0 - n / 255.0;
    Pan = static_cast<float>(panning < 0 ? -magnitude : magnitude);
  }
  return Pan;
}

float Sound::GetFrequency() {
  SoundLock lock;
  if (!lpDSBuffer) return 0.0f;
  uint32_t i_frq = 0;
  if (GCHECK(lpDSBuffer->GetFrequency(&i_frq)) != SND_OK) return 0.0f;
  return static_cast<float>(i_frq) / static_cast<float>(FREQUENCY_UNIT);
}

bool Sound::IsPlaying() {
  SoundLock lock;
  if (!lpDSBuffer || !bPlaying) return false;
  uint32_t dwStatus = 0;
  GCHECK(lpDSBuffer->GetStatus(&dwStatus));
  bPlaying = (dwStatus & SNDSTATUS_PLAYING) != 0;
  return bPlaying;
}

float Sound::GetLength() {
  SoundLock lock;
  if (!fsnd || fsnd->format.nAvgBytesPerSec == 0) return 0.0f;
  return static_cast<float>(fsnd->total) / static_cast<float>(fsnd->format.nAvgBytesPerSec);
}

void Sound::Fade(int kind, FadeCallback callback) {
  SoundLock lock;
  FadeKind = kind & 3;
  bUpdate = true;
  FadeLeft = PERIOD_FADE;
  if (FadeKind == FADE_AT_END) FadeLeft = static_cast<int32_t>(std::lrint(GetLength() * 1000.0f));
  OnFadeDone = callback;
  if (FadeKind == FADE_IN && lpDSBuffer) GCHECK(lpDSBuffer->SetVolume(FADE_IN_START_VOLUME));
}

void Sound::Update() {
  SoundLock lock;
  if (fsnd && lpDSBuffer) {
    uint32_t dwPlayPos = 0, dwWritePos = 0;
    GCHECK(lpDSBuffer->GetCurrentPosition(&dwPlayPos, &dwWritePos));
    uint32_t play = dwPlayPos;
    uint32_t off = dwWritten % STREAM_RING_BYTES;
    uint32_t n = play >= off ? play - off : play + STREAM_RING_BYTES - off;
    if (n != 0) {
      refill(off, n);
      // Played out: measured against dwWritten after this refill, so the stop comes up to one
      // refill span before the true end.
      uint32_t played = dwWritten - off + play - (play > off ? STREAM_RING_BYTES : 0);
      if (!bLoop && fsnd->total <= played) Stop();
    }
  }
  if (FadeKind != FADE_NONE) {
    FadeLeft -= FADE_STEP;
    if (FadeLeft < 1) {
      if (!fsnd) bUpdate = false;
      if (FadeKind == FADE_OUT) Stop();
      SetVolume(Volume);
      FadeLeft = 0;
      FadeKind = FADE_NONE;
      // Cleared before the call, so a callback that starts a new fade here keeps its own.
      FadeCallback done = OnFadeDone;
      OnFadeDone = nullptr;
      if (done) done();
    } else if (FadeLeft < PERIOD_FADE && lpDSBuffer) {
      int t = FadeKind == FADE_IN ? PERIOD_FADE - FadeLeft : FadeLeft;
      float level = masterVolumes()[modeIndex(sndMode)] * Volume * static_cast<float>(t) * 0.001f;
      GCHECK(lpDSBuffer->SetVolume(ToDirectVolume(level)));
    }
  }
}

void Sound::copyInto(Sound* copy) {
  copy->FileName = FileName;
  copy->Name = Name;
  copy->sndMode = sndMode;
  copy->Volume = Volume;
  copy->bLoop = bLoop;
  SoundDevice* lpDS = soundDevice();
  if (fsnd) {
    copy->Load();
  } else if (lpDSBuffer && lpDS) {
    GCHECK(lpDS->DuplicateSoundBuffer(lpDSBuffer, &copy->lpDSBuffer));
  }
}

Sound* Sound::Duplicate() {
  SoundLock lock;
  Sound* copy = registryAdd(std::make_unique<Sound>());
  copy->Pan = Pan;
  copyInto(copy);
  return copy;
}
