// SPDX-License-Identifier: MIT
// Audio sources: small decoders that open one sound file, report its PCM format and length, and
// hand out the PCM bytes in order. WavSource reads RIFF WAVE files; OggSource (ogg_source.h)
// decodes Ogg Vorbis.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

#include "shell/files.h"
#include "sound/wave_format.h"

// Failure value recorded when a chunk cannot be found.
inline constexpr long MMIOERR_CHUNKNOTFOUND = 265;

class AudioSource {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  virtual ~AudioSource() = default;  // slot 0
  // 0 when open with format and total set; non-zero on failure (1: the file cannot be opened).
  virtual int Open(const char* name) {
    (void)name;
    return 1;
  }  // slot 1
  // The next Read starts at the first PCM byte; position becomes 0.
  virtual void Rewind() {}  // slot 2
  // Writes at most `length` bytes into buffer and returns how many are real data.
  virtual uint32_t Read(uint8_t* buffer, uint32_t length, bool loop) {  // slot 3
    (void)buffer;
    (void)length;
    (void)loop;
    return 0;
  }
  // Releases the file and returns code unchanged.
  virtual int Close(int code) { return code; }  // slot 4

  WaveFormat format{};
  uint32_t total = 0;     // PCM bytes in the file
  uint32_t position = 0;  // PCM bytes handed out since the last rewind
};

// A WavSource for ".wav", an OggSource for ".ogg" (the text after the last dot, any case), or
// null for anything else. The source is not opened yet.
std::unique_ptr<AudioSource> CreateAudioSource(const char* name);

// RIFF WAVE reader. Chunks are found by walking the RIFF body from its start, so their order
// does not matter. Nothing is read past the end of the file or of the data chunk.
class WavSource final : public AudioSource {
 public:
  WavSource() = default;
  ~WavSource() override;
  int Open(const char* name) override;
  void Rewind() override;
  // The loop request is not used: at the end of the data Read returns 0.
  uint32_t Read(uint8_t* buffer, uint32_t length, bool loop) override;
  int Close(int code) override;

 private:
  // Finds the first chunk with this id inside the RIFF body; false when there is none.
  bool findChunk(const char id[4], uint64_t& bodyOffset, uint64_t& bodySize);

  FilePtr file_;
  uint64_t fileSize_ = 0;
  uint64_t walkEnd_ = 0;  // chunks are searched below min(end of RIFF chunk, end of file)
};
