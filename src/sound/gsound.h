// SPDX-License-Identifier: MIT
// Sounds and the sound registry. A Sound is one loaded sound file: short ones are decoded once
// into a static buffer, long ones and all music stream through a 131072-byte ring that the sound
// update thread refills every 50 ms. Every Sound lives in the process-wide registry, is found by
// name, can be duplicated to play several times at once, fades in and out, and is scaled by one
// of two master volumes (SoundMode: sound effects, music).
//
// Threads: the main thread calls everything here; the update thread runs Update on flagged
// sounds. One recursive lock (soundLock, sound_lock.h) serialises them; every operation takes it.
#pragma once
#include <cstdint>
#include <memory>

#include "shell/fixed_string.h"

class AudioSource;
class MixBuffer;
class Sound;

inline constexpr int PERIOD_FADE = 1000;                  // ms, length of a fade in or out
inline constexpr int PERIOD_UPDATE = 50;                  // ms, the update thread's period
inline constexpr uint32_t STREAM_RING_BYTES = 0x20000;    // ring buffer of a streamed sound
inline constexpr uint32_t STATIC_LIMIT_BYTES = 0x100000;  // the largest sound held whole
inline constexpr int FREQUENCY_UNIT = 44100;              // Hz given by SetFrequency(1.0)
inline constexpr long FADE_IN_START_VOLUME = -1000;       // buffer volume at the start of a fade in

// Which master volume scales a sound (its sndMode), and the two master volume channels.
enum class SoundMode : uint8_t { Effects = 0, Music = 1 };

// FadeKind values.
inline constexpr int FADE_NONE = 0;
inline constexpr int FADE_IN = 1;
inline constexpr int FADE_OUT = 2;
inline constexpr int FADE_AT_END = 3;

using FadeCallback = void (*)();

// The base of every sound: a registry entry and the operations, all doing nothing.
class SoundObject {
 public:
  SoundObject() = default;
  SoundObject(const SoundObject&) = delete;
  SoundObject& operator=(const SoundObject&) = delete;
  virtual ~SoundObject();                                          // slot 0: leaves the registry
  virtual void Load() {}                                           // slot 1
  virtual void Release() {}                                        // slot 2
  virtual void Play(bool loop) { (void)loop; }                     // slot 3
  virtual void Pause() {}                                          // slot 4
  virtual void Stop() {}                                           // slot 5
  virtual void SetVolume(float volume) { (void)volume; }           // slot 6
  virtual void SetFrequency(float frequency) { (void)frequency; }  // slot 7
  virtual void SetPan(float pan) { (void)pan; }                    // slot 8
  virtual SoundObject* Duplicate() { return this; }                // slot 9
  virtual float GetFrequency() { return 0.0f; }                    // slot 10
  virtual float GetVolume() { return Volume; }                     // slot 11
  virtual float GetPan() { return Pan; }                           // slot 12
  virtual bool IsPlaying() { return false; }                       // slot 13
  virtual float GetLength() { return 0.0f; }                       // slot 14, seconds
  virtual void Update() {}                                         // slot 15
  virtual void Fade(int kind, FadeCallback callback) {
    (void)kind;
    (void)callback;
  }  // slot 16

  // All fields are guarded by soundLock.
  FixedString<64> FileName;  // relative to the working folder
  FixedString<64> Name;      // the lookup name
  float Volume = 1.0f;       // the sound's own level, 0..1
  float Pan = 0.0f;          // -1 (left) .. 1 (right)
  int32_t FadeLeft = 0;      // ms left in the running fade
  // Flags.
  bool bPlaying = false;  // set by Play, cleared by Stop and Pause, refreshed by IsPlaying
  bool bLoop = false;     // the loop request of the last Play
  SoundMode sndMode = SoundMode::Effects;  // which master volume applies; music always streams
  bool bUpdate = false;     // the update thread calls Update: streaming while playing, fading
  bool bTemporary = false;  // PurgeTemporarySounds deletes it once it no longer plays
  int FadeKind = FADE_NONE;
  FadeCallback OnFadeDone = nullptr;      // called once when the running fade ends
  std::unique_ptr<MixBuffer> lpDSBuffer;  // absent until Load succeeds
  std::unique_ptr<AudioSource> fsnd;      // present only while the sound streams
  uint32_t dwWritten = 0;                 // bytes written into the ring since the last rewind
};

class Sound : public SoundObject {
 public:
  Sound();
  ~Sound() override;
  void Load() override;
  void Release() override;
  void Play(bool loop) override;
  void Pause() override;
  void Stop() override;
  void SetVolume(float volume) override;
  void SetFrequency(float frequency) override;
  void SetPan(float pan) override;
  Sound* Duplicate() override;
  float GetFrequency() override;
  float GetVolume() override;
  float GetPan() override;
  bool IsPlaying() override;
  float GetLength() override;
  void Update() override;
  void Fade(int kind, FadeCallback callback) override;

 protected:
  // Gives `copy` this sound's file, name, mode, volume and looping (not its pan), then its
  // audio: a shared duplicate of a static buffer, or its own Load for a streamed sound.
  void copyInto(Sound* copy);

 private:
  // Locks `bytes` of the buffer from `offset`, fills them from the source, unlocks and adds the
  // span to dwWritten. False when the lock fails.
  bool refill(uint32_t offset, uint32_t bytes);
  void fillRegions(uint8_t* data1, uint32_t size1, uint8_t* data2, uint32_t size2);
  // Fills the ring again from the start of the stream when a short stream was filled without
  // the loop request but is now played looping from its start.
  void refillForLooping();

  bool ringPadded_ = false;  // the last fill ran out of data without looping
};

// Master volumes, 0.0 until set.
float GetModeVolume(SoundMode mode);
// Stores the level and re-applies every registered sound's volume.
void SetModeVolume(float level, SoundMode mode);

// Linear level (0..1) to buffer volume in hundredths of a decibel: 1 gives 0, 0.5 gives -512,
// anything below 0.00196 gives -10000. Levels above 1 give positive values, which the device
// refuses; a negative or NaN level gives a value outside -10000..0 that the device refuses.
long ToDirectVolume(float x);
// The attenuation curve of ToDirectVolume, 0..10000, before the shift by -10000; pan uses it too.
long DirectVolumeCurve(float x);

// Where the mixed output goes.
enum class SoundOutput {
  Platform,  // the platform's audio output pulls the mixer; no device when it has none
  Manual,    // a device whose output nobody pulls: tests and tools call mixerMix themselves
  None,      // no device: every sound stays silent
};
struct SoundInitOptions {
  SoundOutput output = SoundOutput::Platform;
  bool updateThread = true;  // false: the caller runs soundUpdatePass itself
};

// Starts the device, the update thread, the sound-group list and the music catalogue.
void InitSound(const SoundInitOptions& options = {});
// Ends the thread, destroys every sound (last entry first), the groups and the music catalogue,
// and releases the device.
void ShutdownSound();
// In the background the output device is closed: it takes no samples, so the mixer and the
// music's decoding rest, and every sound goes on from where it was when the game returns.
void SetSoundOutputPaused(bool paused);
bool SoundHasDevice();
// One pass of the update thread: Update on every registered sound that has bUpdate.
void soundUpdatePass();

// The registered Sound of that name (any case), else a new one loaded and registered. Null for a
// null or empty name, or one longer than a sound name holds. The mode of a found sound is kept.
Sound* CreateSound(const char* name, SoundMode mode);
// The first registered Sound whose Name equals `name` ignoring ASCII case, or null.
Sound* FindSound(const char* name);
// Names the sound, sets its mode, loads it and adds it to the registry; returns it.
Sound* RegisterSound(std::unique_ptr<Sound> sound, const char* name, SoundMode mode);
// Empties the sound's registry entry and deletes it; a sound not in the registry is left alone.
void DestroySound(Sound* sound);
// Destroys every temporary sound that no longer plays, from the last entry to the first.
void PurgeTemporarySounds();

// Registry view for tests and tools (take soundLock around a walk).
int soundRegistryCount();
int soundRegistryCapacity();
Sound* soundRegistryAt(int index);
// Returns the registry to its state at program start (capacity 200, count 0) when every entry is
// empty; false otherwise. For tests that need a fresh registry after ShutdownSound.
bool soundRegistryResetIfEmpty();
