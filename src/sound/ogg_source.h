// SPDX-License-Identifier: MIT
// Ogg Vorbis source: decodes the first logical bitstream of an .ogg file to 16-bit signed
// little-endian PCM. A looping read wraps to the first sample inside the same call, so a looping
// track has no gap at its seam.
#pragma once
#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "sound/fwav.h"

class OggSource : public AudioSource {
 public:
  // Consecutive gaps (OV_HOLE) tolerated in one read; one more is damage.
  static constexpr int MAX_HOLES = 32;

  OggSource() = default;
  ~OggSource() override;
  // 0 on success, 1 when the file cannot be opened, 2 when it is not an Ogg Vorbis stream.
  int Open(const char* name) override;
  void Rewind() override;
  uint32_t Read(uint8_t* buffer, uint32_t length, bool loop) override;
  int Close(int code) override;

 protected:
  // One decoder call: up to `bytes` bytes of PCM, 0 at the end, or a negative vorbisfile error.
  virtual long decode(char* out, int bytes);

 private:
  // Reads real data until `length` bytes, the end of the stream or a decoder error.
  uint32_t readData(uint8_t* out, uint32_t length);
  // Stops every further decoder call on this stream, with one failure record of `error`.
  void markDamaged(long error);

  OggVorbis_File vf{};
  FILE* file = nullptr;  // owned; closed through ov_clear once the decoder holds it
  // The decoder failed on this stream (a seek, or a read error other than a short run of gaps).
  // libvorbis can keep a half-built state after such a failure that crashes the next read, so
  // the stream stays silent until it is opened again.
  bool damaged = false;
};
