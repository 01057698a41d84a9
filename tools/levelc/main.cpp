// levelc: compiles level sources into level map files.
// Usage: levelc --out DIR source.txt...   (each level's map goes to DIR/<level name>.map)
// Any fault in any level stops the build with a message naming the file and line.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "level_map.h"
#include "level_source.h"

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    else sources.push_back(argv[i]);
  }
  if (out.empty() || sources.empty()) {
    std::fprintf(stderr, "usage: levelc --out DIR source.txt...\n");
    return 2;
  }
  std::vector<levelc::LevelDef> levels;
  for (const std::string& path : sources) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "levelc: cannot read %s\n", path.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!levelc::parseLevels(text.str(), path, levels, error)) {
      std::fprintf(stderr, "levelc: %s\n", error.c_str());
      return 1;
    }
  }
  std::vector<std::string> faults;
  for (levelc::LevelDef& level : levels) {
    std::string error;
    if (!levelc::placeBoard(level, error))
      faults.push_back(level.sourceFile + ":" + std::to_string(level.sourceLine) + ": " + level.name + ": " + error);
    levelc::checkLevel(level, faults);
  }
  for (size_t a = 0; a < levels.size(); ++a)
    for (size_t b = a + 1; b < levels.size(); ++b)
      if (levels[a].name == levels[b].name) faults.push_back(levels[a].name + ": defined twice");
  if (!faults.empty()) {
    for (const std::string& f : faults) std::fprintf(stderr, "levelc: %s\n", f.c_str());
    return 1;
  }
  for (const levelc::LevelDef& level : levels) {
    std::filesystem::path file = std::filesystem::path(out) / (level.name + ".map");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<uint8_t> bytes = levelc::encodeMap(level);
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      std::fprintf(stderr, "levelc: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  std::printf("levelc: %zu maps written\n", levels.size());
  return 0;
}
