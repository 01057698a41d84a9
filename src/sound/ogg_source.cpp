// SPDX-License-Identifier: MIT
#include "sound/ogg_source.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/paths.h"
#include "shell/failure_log.h"

namespace {
constexpr const char* LOG_SOURCE = "ogg_source";
}

OggSource::~OggSource() { Close(0); }

int OggSource::Open(const char* name) {
  Close(0);
  damaged = false;
  format = WaveFormat{};
  total = 0;
  position = 0;
  if (!name) return 1;
  std::filesystem::path host = paths::resolveRead(name);
  if (host.empty()) return 1;
  FILE* f = std::fopen(host.c_str(), "rb");
  if (!f) return 1;
  if (ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) < 0) {
    // The decoder does not take the stream when it refuses it.
    std::fclose(f);
    vf = OggVorbis_File{};
    return 2;
  }
  file = f;  // from here on ov_clear closes it
  vorbis_info* info = ov_info(&vf, -1);
  ogg_int64_t samples = ov_pcm_total(&vf, 0);
  if (!info || info->channels < 1 || info->rate < 1 || samples < 0) return Close(2);
  auto channels = static_cast<uint16_t>(std::min(info->channels, 0xFFFF));
  format.wFormatTag = FORMAT_PCM;
  format.nChannels = channels;
  format.nSamplesPerSec = static_cast<uint32_t>(std::min<long>(info->rate, INT_MAX));
  format.wBitsPerSample = 16;
  format.nBlockAlign = static_cast<uint16_t>(channels * 2u);
  format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
  format.cbSize = 0;
  // 64-bit product, saturated: a stream too long for the 32-bit count plays its first 4 GiB.
  __int128 bytes = static_cast<__int128>(samples) * 2 * channels;
  total = bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
  total -= total % format.nBlockAlign;
  Rewind();
  return 0;
}

void OggSource::Rewind() {
  position = 0;
  if (!file || damaged) return;
  int result = ov_pcm_seek(&vf, 0);
  if (result != 0) markDamaged(result);
}

void OggSource::markDamaged(long error) {
  damaged = true;
  GCHECK(error);
}

long OggSource::decode(char* out, int bytes) {
  int section = 0;
  return ov_read(&vf, out, bytes, 0, 2, 1, &section);
}

uint32_t OggSource::readData(uint8_t* out, uint32_t length) {
  uint32_t got = 0;
  int holes = 0;
  while (file && !damaged && position < total && got < length) {
    uint32_t want = std::min({length - got, total - position, static_cast<uint32_t>(INT_MAX)});
    long n = decode(reinterpret_cast<char*>(out + got), static_cast<int>(want));
    if (n == OV_HOLE && ++holes <= MAX_HOLES) continue;
    if (n < 0) {  // damage the decoder cannot pass, or a run of gaps
      markDamaged(n);
      break;
    }
    if (n == 0) break;  // the end
    uint32_t used = std::min(static_cast<uint32_t>(n), want);
    got += used;
    position += used;
  }
  return got;
}

uint32_t OggSource::Read(uint8_t* buffer, uint32_t length, bool loop) {
  if (!buffer) return 0;
  uint32_t got = readData(buffer, length);
  // A looping read wraps inside this call, so the ring holds no gap at the seam.
  while (got < length && loop) {
    Rewind();
    uint32_t more = readData(buffer + got, length - got);
    if (more == 0) break;  // a rewound stream that gives nothing: silence instead
    got += more;
  }
  if (got < length) std::memset(buffer + got, 0, length - got);
  return got;
}

int OggSource::Close(int code) {
  if (file) {
    ov_clear(&vf);  // closes the stream it was given
    file = nullptr;
  }
  return code;
}
