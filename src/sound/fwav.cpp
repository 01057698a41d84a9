// SPDX-License-Identifier: MIT
#include "sound/fwav.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/byte_reader.h"
#include "platform/paths.h"
#include "shell/failure_log.h"
#include "shell/fixed_string.h"
#include "sound/ogg_source.h"

namespace {

constexpr const char* LOG_SOURCE = "fwav";
constexpr uint64_t RIFF_HEADER_BYTES = 12;  // id, size, form type
constexpr uint64_t CHUNK_HEADER_BYTES = 8;  // id, size

// Reads exactly n bytes at an absolute offset; false on a short read.
bool readAt(FILE* f, uint64_t offset, uint8_t* out, size_t n) {
  if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, n, f) == n;
}

FILE* openForReading(const char* name) {
  std::filesystem::path host = paths::resolveRead(name);
  if (host.empty()) return nullptr;
  return std::fopen(host.c_str(), "rb");
}

}  // namespace

std::unique_ptr<AudioSource> CreateAudioSource(const char* name) {
  if (!name) return nullptr;
  size_t length = std::strlen(name);
  if (length < 3) return nullptr;
  size_t dot = length;
  while (dot > 0 && name[dot - 1] != '.') --dot;
  if (dot == 0) return nullptr;
  std::string_view extension(name + dot, length - dot);
  if (equalsNoCase(extension, "wav")) return std::make_unique<WavSource>();
  if (equalsNoCase(extension, "ogg")) return std::make_unique<OggSource>();
  return nullptr;
}

WavSource::~WavSource() { Close(0); }

int WavSource::Open(const char* name) {
  Close(0);
  format = WaveFormat{};
  total = 0;
  position = 0;
  file_.reset(name ? openForReading(name) : nullptr);
  if (!file_) return 1;
  FILE* f = file_.get();
  fileSize_ = 0;
  if (fseeko(f, 0, SEEK_END) == 0) {
    off_t end = ftello(f);
    if (end > 0) fileSize_ = static_cast<uint64_t>(end);
  }

  // The outer chunk: its id and form type are not compared, only its size bounds the walk.
  uint8_t header[RIFF_HEADER_BYTES];
  bool descended = GCHECK(readAt(f, 0, header, sizeof header) ? 0 : MMIOERR_CHUNKNOTFOUND) == 0;
  walkEnd_ = 0;
  if (descended) walkEnd_ = std::min(CHUNK_HEADER_BYTES + ByteReader(header).u32le(4), fileSize_);

  uint64_t fmtOffset = 0, fmtSize = 0;
  bool found = GCHECK(findChunk("fmt ", fmtOffset, fmtSize) ? 0 : MMIOERR_CHUNKNOTFOUND) == 0;

  // The first 16 bytes of the format body; bytes the chunk or the file lack stay 0, which the
  // sound device then refuses.
  uint8_t pcm[16] = {};
  size_t formatBytesRead = 0;
  if (found) {
    uint64_t available = std::min<uint64_t>({fmtSize, sizeof pcm, fileSize_ - fmtOffset});
    formatBytesRead = static_cast<size_t>(available);
    if (formatBytesRead && !readAt(f, fmtOffset, pcm, formatBytesRead)) formatBytesRead = 0;
  }
  GCHECK(formatBytesRead == 0);
  const ByteReader body(pcm);
  format.wFormatTag = static_cast<uint16_t>(body.u16le(0));
  format.nChannels = static_cast<uint16_t>(body.u16le(2));
  format.nSamplesPerSec = body.u32le(4);
  format.nAvgBytesPerSec = body.u32le(8);
  format.nBlockAlign = static_cast<uint16_t>(body.u16le(12));
  format.wBitsPerSample = static_cast<uint16_t>(body.u16le(14));
  format.cbSize = 0;
  Rewind();
  return 0;
}

bool WavSource::findChunk(const char id[4], uint64_t& bodyOffset, uint64_t& bodySize) {
  if (!file_) return false;
  uint64_t at = RIFF_HEADER_BYTES;
  while (at + CHUNK_HEADER_BYTES <= walkEnd_) {
    uint8_t header[CHUNK_HEADER_BYTES];
    if (!readAt(file_.get(), at, header, sizeof header)) return false;
    uint64_t size = ByteReader(header).u32le(4);
    if (std::memcmp(header, id, 4) == 0) {
      bodyOffset = at + CHUNK_HEADER_BYTES;
      bodySize = size;
      return true;
    }
    at += CHUNK_HEADER_BYTES + size + (size & 1);  // bodies are padded to an even length
  }
  return false;
}

void WavSource::Rewind() {
  position = 0;
  total = 0;
  uint64_t dataOffset = 0, dataSize = 0;
  if (!findChunk("data", dataOffset, dataSize)) return;  // no data: nothing to play
  // A data chunk that claims more than the file holds plays what is there.
  uint64_t inFile = fileSize_ > dataOffset ? fileSize_ - dataOffset : 0;
  total = static_cast<uint32_t>(std::min(dataSize, inFile));
  if (fseeko(file_.get(), static_cast<off_t>(dataOffset), SEEK_SET) != 0) total = 0;
}

uint32_t WavSource::Read(uint8_t* buffer, uint32_t length, bool loop) {
  (void)loop;
  if (!file_ || !buffer || position >= total) return 0;
  uint32_t n = std::min(length, total - position);
  size_t got = std::fread(buffer, 1, n, file_.get());
  position += static_cast<uint32_t>(got);
  return static_cast<uint32_t>(got);
}

int WavSource::Close(int code) {
  file_.reset();
  return code;
}
