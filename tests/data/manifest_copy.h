// SPDX-License-Identifier: MIT
// The rows of the data manifest that a data test reads, copied verbatim into a file of the
// test data folder.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// One row of a copy of the data manifest kept in the test data folder.
struct ManifestRow {
  std::string kind, path, section, key;
  bool required = false;
};

// The rows of a manifest copy (a file of the test data folder), of one kind or of every kind.
inline std::vector<ManifestRow> manifestCopy(const std::string& file,
                                             const std::string& kind = "") {
  std::ifstream in(std::string(PLOKS_TEST_DATA) + "/" + file);
  std::vector<ManifestRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("kind\t", 0) == 0) continue;
    std::istringstream fields(line);
    std::string f[6];
    for (std::string& s : f) std::getline(fields, s, '\t');
    if (kind.empty() || f[0] == kind) rows.push_back({f[0], f[1], f[2], f[3], f[5] == "yes"});
  }
  return rows;
}
