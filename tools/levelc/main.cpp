// SPDX-License-Identifier: MIT
// levelc: compiles level sources into level map files.
// Usage: levelc --out DIR source.txt...   (each level's map goes to DIR/<level name>.map)
// Any fault in any level stops the build with a message naming the file and line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "compile.h"

int main(int argc, char** argv) {
  std::string out;
  std::vector<levelc::SourceText> sources;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
      continue;
    }
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "levelc: cannot read %s\n", argv[i]);
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back({argv[i], text.str()});
  }
  if (out.empty() || sources.empty()) {
    std::fprintf(stderr, "usage: levelc --out DIR source.txt...\n");
    return 2;
  }
  levelc::CompileReport report = levelc::compileLevels(sources, out);
  for (const std::string& f : report.faults) std::fprintf(stderr, "levelc: %s\n", f.c_str());
  if (!report.faults.empty()) return 1;
  std::printf("levelc: %d maps written\n", report.mapsWritten);
  return 0;
}
