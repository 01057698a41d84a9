// SPDX-License-Identifier: MIT
// Writes small starting corpora for the fuzz targets: pictures, font descriptions, maps and saves
// made here, so the fuzzer starts from valid files of every kind the decoders take.
//   fuzz_seeds <folder>   writes <folder>/<target>/ for each picture and font target
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/graphics/image_test_util.h"
#include "../../tests/graphics/jpeg_test_util.h"
#include "../../tests/sound/ogg_writer.h"
#include "level_format/map_records.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

using image_test::putU16;
using image_test::putU32;

// A gradient picture: `bytesPerPixel` bytes per pixel, width x height x frames.
Bytes pattern(unsigned width, unsigned height, unsigned frames, unsigned bytesPerPixel) {
  // Bytes are laid out frame by frame, then row, column and channel, so the result holds
  // width*height*frames*bytesPerPixel bytes. Each byte wraps modulo 256: x=3, y=2, c=2, f=1 gives
  // 111+22+160+50 = 343, stored as 87.
  Bytes out;
  for (unsigned f = 0; f < frames; ++f)
    for (unsigned y = 0; y < height; ++y)
      for (unsigned x = 0; x < width; ++x)
        for (unsigned c = 0; c < bytesPerPixel; ++c)
          out.push_back(static_cast<uint8_t>(x * 37 + y * 11 + c * 80 + f * 50));
  return out;
}

// Pixels take bits/8 bytes each, so 16 bits gives 2 and 8 bits gives 1. A colour map, when asked
// for, is 256 entries of 3 bytes (768 bytes).
Bytes tga(unsigned width, unsigned height, unsigned bits, unsigned descriptor, bool colourMap) {
  return image_test::tgaBytes(width, height, bits, descriptor, pattern(width, height, 1, bits / 8),
                              colourMap ? pattern(256, 1, 1, 3) : Bytes{});
}

// All frames' pixels follow one another in a single buffer. The span and the descriptor are passed
// to tvaBytes unchanged.
Bytes tva(uint32_t span, uint32_t frames, unsigned width, unsigned height, unsigned bits,
          unsigned descriptor) {
  return image_test::tvaBytes(span, frames, width, height, bits, descriptor,
                              pattern(width, height, frames, bits / 8));
}

// Each kind sets at most one encoder option. Grey differs only in its component count.
enum class JpegKind { Baseline, Grey, Progressive, Restarts, Subsampled };

Bytes jpeg(unsigned width, unsigned height, JpegKind kind) {
  // Grey gets one component, every other kind three. The pattern is built with the same count, so
  // it holds width*height*components bytes.
  const int components = kind == JpegKind::Grey ? 1 : 3;
  image_test::JpegOptions options;
  options.progressive = kind == JpegKind::Progressive;
  options.restartEveryRow = kind == JpegKind::Restarts;
  options.subsampled = kind == JpegKind::Subsampled;
  return image_test::encodeJpeg(static_cast<int>(width), static_cast<int>(height), components,
                                pattern(width, height, 1, static_cast<unsigned>(components)), 75,
                                options);
}

// The bytes of a C string without its terminating NUL, e.g. "abc" gives three bytes.
Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

bool write(const fs::path& folder, const char* name, const Bytes& bytes) {
  // A failure to create the folder is ignored here and shows up as a failed open. An existing file
  // of the same name is overwritten.
  std::error_code ec;
  fs::create_directories(folder, ec);
  FILE* f = std::fopen((folder / name).string().c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // False when the open, the write or the close fails; the close runs even after a short write.
  return std::fclose(f) == 0 && ok;
}

// A level map of the given size, mode and time, its cells one character each: '#' a hole, '.' an
// empty cell with one layer, '0'..'8' a plok, 'R' a raduga with a lock, 't' a teleport of kind 2,
// 'L' a plok of kind 1 with two locks, 'd' two layers under kind 3.
Bytes levelMap(int width, int height, int mode, int seconds, const char* rows) {
  // Cells are filled in order from `rows` and stop at its end or after count() cells, whichever
  // comes first. Cells past the end keep LevelMap's defaults.
  LevelMap map;
  map.x0 = 250;
  map.y0 = 70;
  map.w = width;
  map.h = height;
  map.mode = mode;
  map.plokAllowed = {1, 1, 1, 1, 1, 1, 0, 0, 1, 0};
  map.bonusChance = {20, 30, 0, 0, 0};
  map.timeSeconds = seconds;
  for (int i = 0; i < map.count() && rows[i]; ++i) {
    MapCell& cell = map.at(i);
    switch (rows[i]) {
      case '#': cell = MapCell::hole(); break;
      case '.': cell = MapCell::empty(1); break;
      case 'R': cell = MapCell::raduga(0, 1); break;
      case 't': cell = MapCell::teleport(2); break;
      case 'L': cell = MapCell::ofKind(1, 0, 2); break;
      case 'd': cell = MapCell::ofKind(3, 2); break;
      // Any other character becomes a plok of kind c - '0', e.g. '2' gives kind 2.
      default: cell = MapCell::ofKind(rows[i] - '0'); break;
    }
  }
  return encodeLevelMap(map);
}

// A RIFF WAVE file of 8- or 16-bit PCM; `extra` adds a LIST chunk of odd size before "fmt ".
Bytes wav(unsigned channels, unsigned bits, unsigned rate, unsigned frames, bool extra) {
  Bytes body = text("WAVE");
  if (extra) {
    // "LIST" is the chunk id and "INFO!" its 5-byte body.
    Bytes list = text("LISTINFO!");
    body.insert(body.end(), list.begin(), list.begin() + 4);
    // The declared size counts only the odd body; the pad byte that follows is not included.
    putU32(body, 5);
    body.insert(body.end(), list.begin() + 4, list.end());
    body.push_back(0);  // the pad byte of an odd chunk
  }
  Bytes fmt = text("fmt ");
  body.insert(body.end(), fmt.begin(), fmt.end());
  // A PCM "fmt " chunk: size 16, format 1, channels, rate, byte rate, block align, bits. For
  // stereo 16-bit at 44100 Hz, align is 4 and the byte rate is 176400.
  putU32(body, 16);
  const unsigned align = channels * bits / 8;
  putU16(body, 1);
  putU16(body, channels);
  putU32(body, rate);
  putU32(body, rate * align);
  putU16(body, align);
  putU16(body, bits);
  Bytes data = text("data");
  body.insert(body.end(), data.begin(), data.end());
  // The data size is frames*align; 33 stereo 16-bit frames give 132 bytes.
  putU32(body, frames * align);
  Bytes pcm = pattern(frames, 1, 1, align);
  body.insert(body.end(), pcm.begin(), pcm.end());
  Bytes out = text("RIFF");
  // The RIFF size counts everything after this field. For mono 8-bit with 40 frames and no LIST
  // chunk it is 4+8+16+8+40 = 76; the LIST chunk adds 14.
  putU32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A short Ogg Vorbis tone, encoded here.
bool writeOgg(const fs::path& folder, const char* name, int channels, long rate, double seconds) {
  std::vector<int16_t> pcm;
  // The frame count is truncated: 0.05 s at 8000 Hz gives 400 frames, and at 22050 Hz gives 1102.
  const auto frames = static_cast<size_t>(seconds * static_cast<double>(rate));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm.push_back(static_cast<int16_t>(
          (static_cast<int>(i * (3 + static_cast<size_t>(c))) % 200 - 100) * 80));
  std::error_code ec;
  fs::create_directories(folder, ec);
  return soundtest::encodeOgg((folder / name).string(), pcm, channels, rate);
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count exits with 2. Write failures exit with 1 only after every file has been
  // attempted, since each result is folded into `ok`.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  bool ok = true;
  const fs::path t = root / "fuzz_tga";
  // Descriptor 0x00 stores rows bottom-up, 0x20 top-down, and 0x28 top-down with 8 attribute bits.
  ok &= write(t, "rgb24_bottom_up.tga", tga(5, 3, 24, 0x00, false));
  ok &= write(t, "rgba32_top_down.tga", tga(4, 4, 32, 0x28, false));
  ok &= write(t, "rgb16.tga", tga(3, 2, 16, 0x20, false));
  ok &= write(t, "grey8.tga", tga(6, 2, 8, 0x20, false));
  ok &= write(t, "mapped8.tga", tga(4, 3, 8, 0x00, true));

  const fs::path j = root / "fuzz_jpeg";
  ok &= write(j, "baseline.jpg", jpeg(24, 16, JpegKind::Baseline));
  ok &= write(j, "grey.jpg", jpeg(16, 9, JpegKind::Grey));
  ok &= write(j, "progressive.jpg", jpeg(20, 20, JpegKind::Progressive));
  ok &= write(j, "restarts.jpg", jpeg(17, 8, JpegKind::Restarts));
  ok &= write(j, "subsampled.jpg", jpeg(32, 18, JpegKind::Subsampled));

  const fs::path v = root / "fuzz_tva";
  ok &= write(v, "three24.tva", tva(600, 3, 4, 2, 24, 8));
  ok &= write(v, "two32_top_down.tva", tva(500, 2, 3, 3, 32, 0x28));
  // Covers a span of zero alongside the two non-zero spans above.
  ok &= write(v, "span0.tva", tva(0, 2, 2, 2, 24, 8));

  const fs::path d = root / "fuzz_font_description";
  ok &= write(d, "menu.fh", text("20 30 3\n65 0 0 1 12 1\n66 12 0 0 11 1\n97 23 0 -1 10.5 2\n"));
  ok &= write(d, "ragged.fh", text("1,8;2 | 33 x1 y2 lead0 w5 t1 34 6 0 0 4 -1"));
  // Picture width 48, height 12 (3 rows of 4), with alpha; then the description.
  const fs::path f = root / "fuzz_font_draw";
  // Three header bytes come first, then the description's text directly after them with no
  // separator.
  Bytes font = {47, 11, 1};
  const Bytes fh = text("1 4 4\n65 0 0 0 5 1\n66 5 0 1 4 0\n67 10 4 -1 6 2\n90 40 8 0 20 0\n");
  font.insert(font.end(), fh.begin(), fh.end());
  ok &= write(f, "three_rows.fh", font);
  // Format byte, mask length, mask, picture.
  const fs::path s = root / "fuzz_sprite_load";
  auto sprite = [](uint8_t format, const Bytes& mask, const Bytes& picture) {
    // The mask length goes low byte first, matching fuzz_sprite_load's data[1] | data[2] << 8. A
    // mask longer than 65535 bytes would lose its high bits.
    Bytes out = {format, static_cast<uint8_t>(mask.size()), static_cast<uint8_t>(mask.size() >> 8)};
    out.insert(out.end(), mask.begin(), mask.end());
    out.insert(out.end(), picture.begin(), picture.end());
    return out;
  };
  // Format 0 loads as p.tga, 1 as p.jpg and 2 as p.tva. An empty mask means no _p.tga is written.
  ok &= write(s, "tga.bin", sprite(0, {}, tga(6, 5, 24, 0x00, false)));
  ok &= write(s, "tga_alpha.bin", sprite(0, {}, tga(5, 4, 32, 0x20, false)));
  // Each mask is an 8-bit TGA of the same size as its picture.
  ok &= write(s, "tga_masked.bin", sprite(0, tga(6, 5, 8, 0x20, false), tga(6, 5, 24, 0, false)));
  ok &= write(s, "jpeg_masked.bin",
              sprite(1, tga(24, 16, 8, 0, false), jpeg(24, 16, JpegKind::Baseline)));
  ok &= write(s, "tva.bin", sprite(2, {}, tva(600, 3, 4, 2, 24, 8)));

  // The same four maps seed both the level-map and the snapshot targets.
  for (const char* target : {"fuzz_level_map", "fuzz_snapshot"}) {
    const fs::path m = root / target;
    ok &= write(m, "quest.map",
                levelMap(5, 4, 0, 90,
                         "#012#"
                         "1d2R1"
                         "20L12"
                         "t1201"));
    ok &= write(m, "puzzle.map",
                levelMap(3, 3, 1, 0,
                         "11."
                         "121"
                         "#1."));
    ok &= write(m, "cube.map",
                levelMap(4, 4, 4, 65535,
                         "0101"
                         "1010"
                         "0011"
                         "1100"));
    ok &= write(m, "action.map",
                levelMap(4, 3, 2, 65535,
                         "#..#"
                         "...."
                         "...."));
  }

  const fs::path p = root / "fuzz_progress_file";
  Bytes progress;
  // Bytes are i*7+1 modulo 256, so the last one (i=45) is 316, stored as 60.
  for (int i = 0; i < 46; ++i) progress.push_back(static_cast<uint8_t>(i * 7 + 1));
  ok &= write(p, "full.sav", progress);
  // Shorter copies of the same bytes: 45 bytes, then 12.
  ok &= write(p, "no_tips_byte.sav", Bytes(progress.begin(), progress.begin() + 45));
  ok &= write(p, "short.sav", Bytes(progress.begin(), progress.begin() + 12));
  ok &= write(p, "profile_name.sav", text("Bob the 2nd"));

  const fs::path w = root / "fuzz_wav";
  ok &= write(w, "mono8.wav", wav(1, 8, 11025, 40, false));
  ok &= write(w, "stereo16.wav", wav(2, 16, 44100, 33, false));
  ok &= write(w, "list_first.wav", wav(2, 16, 22050, 17, true));

  const fs::path o = root / "fuzz_ogg";
  ok &= writeOgg(o, "mono.ogg", 1, 8000, 0.05);
  ok &= writeOgg(o, "stereo.ogg", 2, 22050, 0.05);

  const fs::path c = root / "fuzz_sound_catalogue";
  // "[far]" names b.wav again in upper case, alongside values unlike those in [main].
  ok &= write(c, "two_events.ini",
              text("[main]\npan=0.5\nmaxvolume=1\nminvolume=0.2\nr=1000\n"
                   "[swap]\nname0=data\\sound\\a.wav\nname1=data\\sound\\b.wav\n"
                   "[far]\nname0=DATA\\SOUND\\B.WAV\nr=10\nmaxvolume=3\npan=-2\n"));
  // Nonzero when any file could not be written.
  return ok ? 0 : 1;
}
