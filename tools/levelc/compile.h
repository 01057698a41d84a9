// SPDX-License-Identifier: MIT
// The level compiler's work from source texts to map files, shared by the levelc tool and its
// tests: every level is parsed, placed and checked first, and only a faultless set is written.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace levelc {

struct SourceText {
  std::string file;  // the name messages give
  std::string text;
};

struct CompileReport {
  std::vector<std::string> faults;  // "file:line: message", one per fault
  int mapsWritten = 0;
};

// Compiles every level of the sources into out/<level name>.map. Any fault writes nothing.
CompileReport compileLevels(const std::vector<SourceText>& sources,
                            const std::filesystem::path& out);

}  // namespace levelc
