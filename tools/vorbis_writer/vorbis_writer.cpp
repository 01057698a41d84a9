// SPDX-License-Identifier: MIT
// The Ogg Vorbis writer: libvorbisenc analysis, pages written as they fill.
#include "vorbis_writer/vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace vorbis_writer {
namespace {

constexpr int STREAM_SERIAL = 0x504C4B53;  // fixed: identical output on every run
// Frames copied into the encoder per pass of the loop below; after each pass, every finished block
// is drained into pages.
constexpr size_t CHUNK_FRAMES = 4096;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// True only when both the page header and its body were written in full; a short write of either
// counts as failure.
bool writePage(FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
             static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
             static_cast<size_t>(page.body_len);
}

}  // namespace

bool writeOgg(const std::string& hostPath, std::span<const float> interleaved, int channels,
              int rate, float quality) {
  // Zero channels would make the frame count below a division by zero.
  if (channels < 1) return false;
  File f(std::fopen(hostPath.c_str(), "wb"));
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On refusal only the info needs clearing, since nothing else is set up yet; the file handle
  // closes itself, leaving an empty file.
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
  ogg_stream_init(&os, STREAM_SERIAL);
  ogg_packet header, headerComm, headerCode;
  // The three header packets are flushed onto their own pages before any audio page is produced.
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComm);
  ogg_stream_packetin(&os, &headerCode);
  ogg_page page;
  ogg_packet packet;
  // Once a write fails, ok stays false and later writes are skipped, but encoding goes on so every
  // encoder state is still cleared.
  bool ok = true;
  while (ogg_stream_flush(&os, &page) != 0) ok = ok && writePage(f.get(), page);

  const auto stride = static_cast<size_t>(channels);
  const size_t frames = interleaved.size() / stride;
  bool ended = false;
  for (size_t start = 0; !ended; start += CHUNK_FRAMES) {
    // Past the last frame n is 0, and that pass signals the end of the stream. For example, 10000
    // frames give passes of 4096, 4096, 1808, then 0.
    const size_t n = start < frames ? std::min(CHUNK_FRAMES, frames - start) : 0;
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // the end of the stream
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      // The encoder takes one buffer per channel, so interleaved samples are split here.
      for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < stride; ++c) buffer[c][i] = interleaved[(start + i) * stride + c];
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
    // The end-of-stream pass always stops the loop, even if no page was marked as the last.
    if (n == 0) ended = true;
  }
  while (ogg_stream_flush(&os, &page) != 0) ok = ok && writePage(f.get(), page);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // Releasing the handle lets fclose's own result, which includes flushing buffered data, decide
  // success.
  return std::fclose(f.release()) == 0 && ok;
}

}  // namespace vorbis_writer
