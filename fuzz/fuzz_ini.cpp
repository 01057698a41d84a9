// SPDX-License-Identifier: MIT
// Reads, lists and rewrites an INI file made of arbitrary bytes: no read may leave the text or
// the caller's buffers, and a value set must be read back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_folder.h"
#include "shell/files.h"
#include "shell/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_folder::setUp("ini");
  iniRelease();
  if (fileWriteAll("f.ini", {data, size}) != 0) return 0;
  // Names to look up come from the first bytes, so the fuzzer can aim at the text's own names.
  size_t cut = size < 8 ? size : 8;
  std::string section(reinterpret_cast<const char*>(data), cut / 2);
  std::string key(reinterpret_cast<const char*>(data) + cut / 2, cut - cut / 2);
  section = section.c_str();  // names are NUL-terminated texts
  key = key.c_str();
  volatile size_t sink = std::strlen(iniGetString("f.ini", section.c_str(), key.c_str()));
  sink = sink + static_cast<size_t>(iniGetInt("f.ini", "main", "x"));
  for (size_t capacity : {size_t{1}, size_t{7}, size_t{4096}}) {
    char* out = static_cast<char*>(std::malloc(capacity));  // exact size: overruns are caught
    iniGetSections("f.ini", out, capacity);
    std::free(out);
  }
  if (!section.empty() && section.find_first_of("[]\r\n") == std::string::npos && !key.empty() &&
      key.find_first_of("=\r\n \t[") == std::string::npos &&
      std::string_view(" \t\r\n").find(key[0]) == std::string_view::npos) {
    // Whether the file reached the disk does not matter here: the cache holds the value either way.
    [[maybe_unused]] const int written = iniSetString("f.ini", section.c_str(), key.c_str(), "value");
    if (std::strcmp(iniGetString("f.ini", section.c_str(), key.c_str()), "value") != 0)
      std::abort();
  }
  (void)sink;
  return 0;
}
