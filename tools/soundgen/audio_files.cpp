// WAV and Ogg Vorbis writers of the sound generator.
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace sg {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

void putU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putU16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

bool writePage(FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
             static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
             static_cast<size_t>(page.body_len);
}

}  // namespace

short toPcm16(float v) {
  float scaled = std::round(v * 32767.0f);
  if (scaled > 32767.0f) scaled = 32767.0f;
  if (scaled < -32768.0f) scaled = -32768.0f;
  return static_cast<short>(scaled);
}

bool writeWav(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  const uint32_t ch = static_cast<uint32_t>(channels);
  const uint32_t sr = static_cast<uint32_t>(rate);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) bytes.push_back(static_cast<uint8_t>(c));
  putU32(bytes, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
  putU32(bytes, 16);
  putU16(bytes, 1);  // PCM
  putU16(bytes, ch);
  putU32(bytes, sr);
  putU32(bytes, sr * ch * 2);
  putU16(bytes, ch * 2);
  putU16(bytes, 16);
  for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
  putU32(bytes, dataBytes);
  for (float v : interleaved) putU16(bytes, static_cast<uint16_t>(toPcm16(v)));
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

bool writeOgg(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate, float quality) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "ploks soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x504C4B53);  // fixed serial: identical output on every run
  ogg_packet header, headerComm, headerCode;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComm);
  ogg_stream_packetin(&os, &headerCode);
  ogg_page page;
  ogg_packet packet;
  bool ok = true;
  while (ogg_stream_flush(&os, &page) != 0) ok = ok && writePage(f.get(), page);

  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  const size_t chunk = 4096;
  bool ended = false;
  for (size_t start = 0; !ended; start += chunk) {
    size_t n = start < frames ? std::min(chunk, frames - start) : 0;
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] =
              interleaved[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          ok = ok && writePage(f.get(), page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    if (n == 0) ended = true;
  }
  while (ogg_stream_flush(&os, &page) != 0) ok = ok && writePage(f.get(), page);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return ok;
}

}  // namespace sg
