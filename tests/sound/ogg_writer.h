// Encodes interleaved 16-bit PCM as an Ogg Vorbis file with libvorbisenc, and decodes a file
// back with vorbisfile, so tests and the benchmark make their own music.
#pragma once
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace soundtest {

inline bool encodeOgg(const std::string& hostPath, const std::vector<int16_t>& samples,
                      int channels, long rate, float quality = 0.4f) {
  FILE* f = std::fopen(hostPath.c_str(), "wb");
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 4711);
  ogg_page og;
  ogg_packet header, comments, codebooks, op;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  auto writePage = [&](const ogg_page& page) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
  };
  while (ogg_stream_flush(&os, &og)) writePage(og);

  size_t frames = samples.size() / static_cast<size_t>(channels);
  size_t at = 0;
  bool ended = false;
  while (!ended) {
    size_t chunk = std::min<size_t>(4096, frames - at);
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      for (size_t i = 0; i < chunk; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] =
              samples[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      at += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          writePage(og);
          if (ogg_page_eos(&og)) ended = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return std::fclose(f) == 0;
}

// The whole first stream decoded as interleaved 16-bit samples; empty on failure.
inline std::vector<int16_t> decodeOgg(const std::string& hostPath) {
  OggVorbis_File vf;
  if (ov_fopen(hostPath.c_str(), &vf) != 0) return {};
  std::vector<int16_t> out;
  char buffer[8192];
  int section = 0;
  for (;;) {
    long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    for (long i = 0; i + 1 < n; i += 2)
      out.push_back(static_cast<int16_t>(static_cast<uint8_t>(buffer[i]) |
                                         (static_cast<uint8_t>(buffer[i + 1]) << 8)));
  }
  ov_clear(&vf);
  return out;
}

}  // namespace soundtest
