// SPDX-License-Identifier: MIT
// The sound device: a software mixer whose buffers behave like hardware sound buffers. Static
// buffers hold a whole sound; streaming buffers are rings that the sound update thread refills
// behind the play cursor. Every live buffer is a voice; mixerMix sums the playing ones into
// 44100 Hz interleaved stereo 16-bit output with saturation.
//
// Threads: buffer operations are called by the game (under the sound lock); mixerMix runs on the
// audio thread. Both meet only under the mixer's own short lock, which is always taken after the
// sound lock, never before it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/recycled.h"
#include "sound/wave_format.h"

// Result codes: 0 is success; every other value is a refusal, recorded by the caller's check.
inline constexpr long SND_OK = 0;
inline constexpr long SNDERR_INVALIDPARAM = -2;  // a value out of range, NaN, a bad span
inline constexpr long SNDERR_BADFORMAT = -3;     // a wave format the mixer cannot play
inline constexpr long SNDERR_OUTOFMEMORY = -4;
inline constexpr long SNDERR_NOTLOCKED = -5;  // Unlock without a matching Lock

// Buffer description flags.
inline constexpr uint32_t SNDBUF_STATIC = 0x2;
inline constexpr uint32_t SNDBUF_CTRLFREQUENCY = 0x20;
inline constexpr uint32_t SNDBUF_CTRLPAN = 0x40;
inline constexpr uint32_t SNDBUF_CTRLVOLUME = 0x80;
inline constexpr uint32_t SNDBUF_GETCURRENTPOSITION2 = 0x10000;

// Play flag: wrap to the start at the end instead of stopping. Spelled as the failure-log
// records of the sound code quote it.
inline constexpr uint32_t DSBPLAY_LOOPING = 0x1;

// Status bits.
inline constexpr uint32_t SNDSTATUS_PLAYING = 0x1;
inline constexpr uint32_t SNDSTATUS_BUFFERLOST = 0x2;  // never set: mixer memory is not lost
inline constexpr uint32_t SNDSTATUS_LOOPING = 0x4;

// Volume in hundredths of a decibel, pan in hundredths of a decibel of attenuation of one side.
inline constexpr long VOLUME_SILENT = -10000;
inline constexpr long VOLUME_FULL = 0;
inline constexpr long PAN_LEFT = -10000;
inline constexpr long PAN_RIGHT = 10000;
inline constexpr uint32_t FREQUENCY_MIN = 100;
inline constexpr uint32_t FREQUENCY_MAX = 100000;

inline constexpr int MIX_RATE = 44100;
inline constexpr uint32_t MAX_BUFFER_BYTES = 0x0FFFFFFF;

struct BufferDesc {
  uint32_t dwFlags = 0;
  uint32_t dwBufferBytes = 0;
  WaveFormat format{};
};

struct VoiceState;

// One sound buffer (a voice of the mixer). Created by SoundDevice; destroying it removes the
// voice from the mix at once.
class MixBuffer : public Recycled<MixBuffer> {
 public:
  ~MixBuffer();
  MixBuffer(const MixBuffer&) = delete;
  MixBuffer& operator=(const MixBuffer&) = delete;

  // Starts (or keeps) playing from the current position; a playing buffer only takes the new
  // loop flag. The first two arguments are reserved and must be 0.
  long Play(uint32_t reserved, uint32_t priority, uint32_t flags);
  // Stops and keeps the position.
  long Stop();
  long SetCurrentPosition(uint32_t bytes);
  // The play cursor is the next byte the mixer will read, block-aligned; it never runs ahead of
  // what has been mixed. The write cursor is a little ahead of it. Either pointer may be null.
  long GetCurrentPosition(uint32_t* play, uint32_t* write) const;
  // Locks `bytes` bytes from `offset` for writing: one region, or two when the span wraps past
  // the end. The regions are scratch memory; Unlock copies them in under the mixer lock.
  long Lock(uint32_t offset, uint32_t bytes, uint8_t** region1, uint32_t* size1, uint8_t** region2,
            uint32_t* size2);
  long Unlock(uint8_t* region1, uint32_t size1, uint8_t* region2, uint32_t size2);
  // -10000 (silent) .. 0 (full); anything else is refused and the old value kept.
  long SetVolume(long volume);
  long GetVolume(long* volume) const;
  // -10000 (right only) .. 10000 (left only silenced); not constant-power.
  long SetPan(long pan);
  long GetPan(long* pan) const;
  // 100..100000 Hz, resampled to the output rate.
  long SetFrequency(uint32_t hz);
  long GetFrequency(uint32_t* hz) const;
  long GetStatus(uint32_t* status) const;
  long Restore();

  const WaveFormat& format() const { return format_; }
  uint32_t bytes() const { return bytes_; }

 private:
  friend class SoundDevice;
  friend void mixerMix(int16_t* out, int frames);
  MixBuffer(const WaveFormat& format, uint32_t bytes, std::shared_ptr<std::vector<uint8_t>> samples,
            bool keepScratch);

  const WaveFormat format_;
  const uint32_t bytes_;
  const uint32_t frames_;
  // Sample memory, shared with duplicates; its content changes only under the mixer lock.
  const std::shared_ptr<std::vector<uint8_t>> samples_;
  // Lock regions; touched only by the thread holding the sound lock, never by the mixer.
  std::vector<uint8_t> scratch_;
  bool keepScratch_;
  bool locked_ = false;
  std::unique_ptr<VoiceState> voice_;  // guarded by the mixer lock
};

// The device. One exists while sound is on; buffers may outlive it only until ShutdownSound.
class SoundDevice {
 public:
  SoundDevice() = default;
  // Refuses (SNDERR_BADFORMAT, no buffer) formats other than 8/16-bit PCM, 1 or 2 channels,
  // 100..100000 Hz with a consistent block alignment, and sizes below 4 bytes.
  long CreateSoundBuffer(const BufferDesc* desc, std::unique_ptr<MixBuffer>* out, int reserved);
  // A second voice over the same sample memory: same volume, pan and frequency, position 0,
  // stopped.
  long DuplicateSoundBuffer(const std::unique_ptr<MixBuffer>& source,
                            std::unique_ptr<MixBuffer>* out);
};

// Mixes every playing voice into `frames` interleaved stereo frames at 44100 Hz. Called by the
// audio output (or a test pulling frames); never blocks for long and never allocates.
void mixerMix(int16_t* out, int frames);

// Number of live voices (buffers), for tests and the benchmark.
int mixerVoiceCount();
