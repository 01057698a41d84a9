// Ogg Vorbis source: decodes the first logical bitstream of an .ogg file to 16-bit signed
// little-endian PCM. A looping read wraps to the first sample inside the same call, so a looping
// track has no gap at its seam.
#pragma once
#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "sound/fwav.h"

class OggSource : public AudioSource {
 public:
  // Consecutive gaps (OV_HOLE) tolerated in one read before the data counts as ended.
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

  OggVorbis_File vf{};
  FILE* file = nullptr;  // owned; closed through ov_clear once the decoder holds it
};
