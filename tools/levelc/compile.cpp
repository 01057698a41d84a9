// SPDX-License-Identifier: MIT
// Parsing, checking and writing a set of level sources.
#include "compile.h"

#include <fstream>

#include "level_map.h"
#include "level_source.h"

namespace levelc {
namespace {

std::string where(const LevelDef& level) {
  return level.sourceFile + ":" + std::to_string(level.sourceLine) + ": " + level.name + ": ";
}

// The map's path, or an empty path when the name would lead outside `out` (the parser refuses
// such names already; this holds whatever the parser lets through).
std::filesystem::path mapPath(const std::filesystem::path& out, const std::string& name) {
  if (!isSafeMapName(name)) return {};
  std::filesystem::path file = (out / (name + ".map")).lexically_normal();
  std::filesystem::path base = out.lexically_normal();
  auto rel = file.lexically_relative(base);
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return {};
  return file;
}

}  // namespace

CompileReport compileLevels(const std::vector<SourceText>& sources,
                            const std::filesystem::path& out) {
  CompileReport report;
  std::vector<LevelDef> levels;
  for (const SourceText& source : sources) {
    std::string error;
    if (!parseLevels(source.text, source.file, levels, error)) report.faults.push_back(error);
  }
  if (!report.faults.empty()) return report;
  for (size_t a = 0; a < levels.size(); ++a) {
    LevelDef& level = levels[a];
    std::string error;
    if (!placeBoard(level, error)) report.faults.push_back(where(level) + error);
    checkLevel(level, report.faults);
    if (mapPath(out, level.name).empty())
      report.faults.push_back(where(level) + "name leaves the output folder");
    // Names are lower case only, so two maps the game (which ignores case) would confuse are equal.
    for (size_t b = 0; b < a; ++b)
      if (levels[b].name == level.name)
        report.faults.push_back(where(level) + "defined twice (first at " + levels[b].sourceFile +
                                ":" + std::to_string(levels[b].sourceLine) + ")");
  }
  if (!report.faults.empty()) return report;
  for (const LevelDef& level : levels) {
    std::filesystem::path file = mapPath(out, level.name);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<uint8_t> bytes = encodeMap(level);
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      report.faults.push_back("cannot write " + file.string());
      return report;
    }
    ++report.mapsWritten;
  }
  return report;
}

}  // namespace levelc
