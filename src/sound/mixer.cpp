// SPDX-License-Identifier: MIT
#include "sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

#include "sound/mixer_voice.h"

namespace {

// Process-wide registry of live voices. mixerMix walks `voices` under `lock`, and every change to
// a VoiceState or to sample memory is made under the same lock, so the audio thread never sees a
// half-made change.
struct Mixer {
  std::mutex lock;
  // Non-owning pointers: each MixBuffer belongs to its caller's unique_ptr and erases its own
  // entry in its destructor.
  std::vector<MixBuffer*> voices;  // every live buffer, in creation order
};

Mixer& mixer() {
  // Never destroyed: the audio thread may still pull while static objects are torn down.
  static Mixer* instance = new Mixer;
  return *instance;
}

// Gain of an attenuation in hundredths of a decibel; -10000 and below is exact silence.
float attenuationGain(long hundredthsDb) {
  if (hundredthsDb <= -10000) return 0.0f;
  // The gain is 10^(value/2000): 0 gives 1, -600 gives about 0.501, and -2000 gives 0.1.
  return static_cast<float>(std::pow(10.0, static_cast<double>(hundredthsDb) / 2000.0));
}

void updateGains(VoiceState& v) {
  // Volume scales both sides. A positive pan attenuates only the left side by `pan`, and a
  // negative pan attenuates only the right side by |pan|. For example, volume 0 with pan 1000
  // gives a left gain of about 0.316 and a right gain of 1.
  float gain = attenuationGain(v.volume);
  v.gainLeft = gain * (v.pan > 0 ? attenuationGain(-v.pan) : 1.0f);
  v.gainRight = gain * (v.pan < 0 ? attenuationGain(v.pan) : 1.0f);
}

uint64_t stepFor(uint32_t hz) {
  // This is the 32.32 fixed-point ratio of the source rate to MIX_RATE. At 44100 Hz it is 1<<32,
  // one source frame per output frame; at 22050 Hz it is 0x80000000, half a frame. The shift is
  // done in 64 bits, so FREQUENCY_MAX fits.
  return (static_cast<uint64_t>(hz) << 32) / static_cast<uint64_t>(MIX_RATE);
}

bool formatPlayable(const WaveFormat& f) {
  // Only PCM is accepted: mono or stereo, 8 or 16 bits, a rate in FREQUENCY_MIN..FREQUENCY_MAX,
  // and a block alignment equal to channels times bytes per sample (16-bit stereo needs 4).
  if (f.wFormatTag != FORMAT_PCM) return false;
  if (f.nChannels != 1 && f.nChannels != 2) return false;
  if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return false;
  if (f.nSamplesPerSec < FREQUENCY_MIN || f.nSamplesPerSec > FREQUENCY_MAX) return false;
  return f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

}  // namespace

MixBuffer::MixBuffer(const WaveFormat& format, uint32_t bytes,
                     std::shared_ptr<std::vector<uint8_t>> samples, bool keepScratch)
    : format_(format),
      bytes_(bytes),
      frames_(bytes / format.nBlockAlign),
      samples_(std::move(samples)),
      keepScratch_(keepScratch),
      voice_(std::make_unique<VoiceState>()) {
  // The voice starts stopped at position 0 and steps at the format's own rate. `frames_` drops any
  // trailing partial block. Streaming buffers keep a scratch copy allocated so that repeated Lock
  // calls do not allocate.
  voice_->frequency = format.nSamplesPerSec;
  voice_->step = stepFor(format.nSamplesPerSec);
  updateGains(*voice_);
  if (keepScratch_) scratch_.resize(bytes_);
}

MixBuffer::~MixBuffer() {
  // Erasing under the mixer lock lets a mixerMix that is already walking `voices` finish before
  // this buffer's memory goes; after that the buffer is never visited. A missing entry is
  // tolerated, as after a failed registration.
  Mixer& m = mixer();
  std::lock_guard guard(m.lock);
  auto it = std::find(m.voices.begin(), m.voices.end(), this);
  if (it != m.voices.end()) m.voices.erase(it);
}

long MixBuffer::Play(uint32_t reserved, uint32_t priority, uint32_t flags) {
  if (reserved != 0 || priority != 0) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  // The position is left untouched, so Play after Stop resumes where the voice stopped. Each call
  // replaces the loop flag.
  voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
  voice_->playing = true;
  return SND_OK;
}

long MixBuffer::Stop() {
  std::lock_guard guard(mixer().lock);
  voice_->playing = false;
  return SND_OK;
}

long MixBuffer::SetCurrentPosition(uint32_t bytes) {
  if (bytes >= bytes_) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  // The byte offset is rounded down to a whole frame with zero fraction. For example, 1001 with
  // 4-byte blocks gives frame 250.
  voice_->position = static_cast<uint64_t>(bytes / format_.nBlockAlign) << 32;
  return SND_OK;
}

long MixBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
  uint64_t frame;
  {
    std::lock_guard guard(mixer().lock);
    frame = voice_->position >> 32;
  }
  if (frame >= frames_) frame = 0;
  // The mixer may read one frame past the cursor (interpolation) plus a pull's worth of frames;
  // the write cursor marks roughly where writing becomes safe.
  uint64_t ahead = (frame + MIX_RATE / 100) % frames_;
  if (play) *play = static_cast<uint32_t>(frame * format_.nBlockAlign);
  if (write) *write = static_cast<uint32_t>(ahead * format_.nBlockAlign);
  return SND_OK;
}

long MixBuffer::Lock(uint32_t offset, uint32_t bytes, uint8_t** region1, uint32_t* size1,
                     uint8_t** region2, uint32_t* size2) {
  // Only one lock may be outstanding; a second Lock before Unlock is refused.
  if (!region1 || !size1 || locked_) return SNDERR_INVALIDPARAM;
  if (offset >= bytes_ || bytes == 0 || bytes > bytes_) return SNDERR_INVALIDPARAM;
  // Static buffers free their scratch after each Unlock, so it is regrown here. Running out of
  // memory is reported as a code, not thrown.
  if (scratch_.size() != bytes_) {
    try {
      scratch_.resize(bytes_);
    } catch (const std::bad_alloc&) {
      return SNDERR_OUTOFMEMORY;
    }
  }
  // A span that passes the end is split. With `bytes_` 1000, offset 900 and 300 bytes, region1 is
  // bytes 900..999 (100 bytes) and region2 is 200 bytes from the start.
  uint32_t first = std::min(bytes, bytes_ - offset);
  *region1 = scratch_.data() + offset;
  *size1 = first;
  uint32_t second = bytes - first;
  if (region2) *region2 = second ? scratch_.data() : nullptr;
  if (size2) *size2 = second;
  if (second && (!region2 || !size2)) return SNDERR_INVALIDPARAM;
  locked_ = true;
  return SND_OK;
}

long MixBuffer::Unlock(uint8_t* region1, uint32_t size1, uint8_t* region2, uint32_t size2) {
  if (!locked_) return SNDERR_NOTLOCKED;
  // `locked_` is cleared before the span check, so even a refused Unlock ends the lock.
  locked_ = false;
  uint8_t* base = scratch_.data();
  auto inside = [&](uint8_t* p, uint32_t n) {
    // Each region must lie wholly within scratch; a zero-size region passes with any pointer.
    return n == 0 || (p >= base && static_cast<size_t>(p - base) + n <= scratch_.size());
  };
  if (!inside(region1, size1) || !inside(region2, size2)) return SNDERR_INVALIDPARAM;
  {
    // Copying to the same offsets in `samples_` under the mixer lock keeps the audio thread from
    // reading a half-written span. Duplicates share `samples_`, so they hear the change too.
    std::lock_guard guard(mixer().lock);
    uint8_t* dest = samples_->data();
    if (size1) std::memcpy(dest + (region1 - base), region1, size1);
    if (size2) std::memcpy(dest + (region2 - base), region2, size2);
  }
  // Buffers created with SNDBUF_STATIC drop their scratch here, and the next Lock reallocates it.
  if (!keepScratch_) {
    scratch_.clear();
    scratch_.shrink_to_fit();
  }
  return SND_OK;
}

long MixBuffer::SetVolume(long volume) {
  // The range is checked before locking, so a refused value leaves the old gains in place.
  if (volume < VOLUME_SILENT || volume > VOLUME_FULL) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  voice_->volume = volume;
  updateGains(*voice_);
  return SND_OK;
}

long MixBuffer::GetVolume(long* volume) const {
  if (!volume) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  *volume = voice_->volume;
  return SND_OK;
}

long MixBuffer::SetPan(long pan) {
  if (pan < PAN_LEFT || pan > PAN_RIGHT) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  voice_->pan = pan;
  updateGains(*voice_);
  return SND_OK;
}

long MixBuffer::GetPan(long* pan) const {
  if (!pan) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  *pan = voice_->pan;
  return SND_OK;
}

long MixBuffer::SetFrequency(uint32_t hz) {
  if (hz < FREQUENCY_MIN || hz > FREQUENCY_MAX) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  voice_->frequency = hz;
  // The step is recomputed together with the frequency, and the next mixed chunk uses it.
  voice_->step = stepFor(hz);
  return SND_OK;
}

long MixBuffer::GetFrequency(uint32_t* hz) const {
  if (!hz) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  *hz = voice_->frequency;
  return SND_OK;
}

long MixBuffer::GetStatus(uint32_t* status) const {
  if (!status) return SNDERR_INVALIDPARAM;
  std::lock_guard guard(mixer().lock);
  *status = 0;
  if (voice_->playing) *status |= SNDSTATUS_PLAYING;
  // The looping bit is reported only while the voice plays.
  if (voice_->playing && voice_->looping) *status |= SNDSTATUS_LOOPING;
  return SND_OK;
}

long MixBuffer::Restore() { return SND_OK; }

long SoundDevice::CreateSoundBuffer(const BufferDesc* desc, std::unique_ptr<MixBuffer>* out,
                                    int reserved) {
  if (!desc || !out || reserved != 0) return SNDERR_INVALIDPARAM;
  // `*out` is cleared first, so every refusal leaves it null.
  out->reset();
  if (!formatPlayable(desc->format)) return SNDERR_BADFORMAT;
  if (desc->dwBufferBytes < 4 || desc->dwBufferBytes > MAX_BUFFER_BYTES ||
      desc->dwBufferBytes < desc->format.nBlockAlign)
    return SNDERR_INVALIDPARAM;
  std::unique_ptr<MixBuffer> buffer;
  try {
    // The samples start filled with the format's silence value, so an unwritten buffer plays
    // silence.
    auto samples =
        std::make_shared<std::vector<uint8_t>>(desc->dwBufferBytes, silenceByte(desc->format));
    // Buffers without SNDBUF_STATIC keep their scratch between locks.
    bool streaming = (desc->dwFlags & SNDBUF_STATIC) == 0;
    buffer.reset(new MixBuffer(desc->format, desc->dwBufferBytes, std::move(samples), streaming));
    Mixer& m = mixer();
    // The guard lives inside the try block, so on bad_alloc it is released before `buffer`,
    // declared outside, is destroyed. The destructor then relocks without deadlock.
    std::lock_guard guard(m.lock);
    m.voices.push_back(buffer.get());
  } catch (const std::bad_alloc&) {
    return SNDERR_OUTOFMEMORY;
  }
  *out = std::move(buffer);
  return SND_OK;
}

long SoundDevice::DuplicateSoundBuffer(const std::unique_ptr<MixBuffer>& source,
                                       std::unique_ptr<MixBuffer>* out) {
  if (!source || !out) return SNDERR_INVALIDPARAM;
  out->reset();
  std::unique_ptr<MixBuffer> copy;
  try {
    copy.reset(
        new MixBuffer(source->format_, source->bytes_, source->samples_, source->keepScratch_));
    Mixer& m = mixer();
    // The source voice is read under the lock because mixerMix writes it.
    std::lock_guard guard(m.lock);
    copy->voice_->volume = source->voice_->volume;
    copy->voice_->pan = source->voice_->pan;
    copy->voice_->frequency = source->voice_->frequency;
    copy->voice_->step = source->voice_->step;
    updateGains(*copy->voice_);
    m.voices.push_back(copy.get());
  } catch (const std::bad_alloc&) {
    return SNDERR_OUTOFMEMORY;
  }
  *out = std::move(copy);
  return SND_OK;
}

void mixerMix(int16_t* out, int frames) {
  // Chunks of 1024 frames keep the accumulator at 2048 floats on the stack with no allocation.
  // They also hold the mixer lock for only one chunk at a time.
  constexpr int CHUNK = 1024;
  float accumulator[CHUNK * 2];
  Mixer& m = mixer();
  while (frames > 0) {
    int n = std::min(frames, CHUNK);
    std::fill(accumulator, accumulator + n * 2, 0.0f);
    {
      std::lock_guard guard(m.lock);
      for (MixBuffer* buffer : m.voices) {
        VoiceState& v = *buffer->voice_;
        if (!v.playing || buffer->frames_ == 0) continue;
        VoiceSource source{buffer->samples_->data(), buffer->frames_, buffer->format_.nChannels,
                           buffer->format_.wBitsPerSample};
        mixVoice(source, v, accumulator, n);
      }
    }
    for (int i = 0; i < n * 2; ++i) {
      // The summed voices saturate to the 16-bit range. lrint rounds to nearest under the default
      // rounding mode.
      float s = std::clamp(accumulator[i], -32768.0f, 32767.0f);
      out[i] = static_cast<int16_t>(std::lrint(s));
    }
    out += n * 2;
    frames -= n;
  }
}

int mixerVoiceCount() {
  Mixer& m = mixer();
  std::lock_guard guard(m.lock);
  return static_cast<int>(m.voices.size());
}
