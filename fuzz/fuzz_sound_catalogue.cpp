// SPDX-License-Identifier: MIT
// A sound catalogue (sound.ini) made of arbitrary bytes, over two small sound files of our own:
// every event is loaded, read, grouped and played at a few distances, then sound shuts down.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "platform/headless/headless_platform.h"
#include "shell/failure_log.h"
#include "shell/files.h"
#include "shell/ini.h"
#include "sound/gsound.h"
#include "sound/sound_catalogue.h"

namespace {

// A mono 8-bit WAV of `samples` bytes of a ramp.
std::vector<uint8_t> smallWav(uint32_t samples) {
  std::vector<uint8_t> out;
  auto text = [&out](const char* s) { out.insert(out.end(), s, s + 4); };
  auto u32 = [&out](uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
  };
  text("RIFF");
  u32(36 + samples);
  text("WAVE");
  text("fmt ");
  u32(16);
  const uint8_t fmt[16] = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0};
  out.insert(out.end(), fmt, fmt + 16);
  text("data");
  u32(samples);
  for (uint32_t i = 0; i < samples; ++i) out.push_back(static_cast<uint8_t>(128 + (i % 64) - 32));
  return out;
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  fuzz_folder::setUp("catalogue");
  failureLogSetPath("gerr.log");
  setPlatform(std::make_unique<HeadlessPlatform>());
  if (fileWriteAll("data\\sound\\a.wav", smallWav(400)) != 0) std::abort();
  if (fileWriteAll("data\\sound\\b.wav", smallWav(1200)) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  constexpr const char* INI = "data\\sound\\sound.ini";
  iniRelease();
  if (fileWriteAll(INI, {data, size}) != 0) return 0;
  InitSound({SoundOutput::Platform, false});
  SetModeVolume(1.0f, SoundMode::Effects);
  LoadSoundCatalogue(INI);
  std::vector<char> sections(4096);
  iniGetSections(INI, sections.data(), sections.size());
  int events = 0;
  for (const char* s = sections.data(); *s && events < 32; s += std::strlen(s) + 1, ++events) {
    const std::string section = s;
    SoundGroup* group = LoadSoundGroup(INI, section.c_str());
    for (int d : {0, 50, 3000}) PlaySoundGroup(group, 100, 100, 100 + d, 100);
    PlaySoundAt(0, 0, "data\\sound\\a.wav", 10, 10);
  }
  soundUpdatePass();
  ShutdownSound();
  soundRegistryResetIfEmpty();
  iniRelease();  // nothing of one input stays allocated (else every input is a leak check)
  // Refused values are recorded; the log of one input says nothing about the next.
  failureLogClose();
  std::error_code ignored;
  std::filesystem::remove(fuzz_folder::setUp("catalogue") / "gerr.log", ignored);
  return 0;
}
