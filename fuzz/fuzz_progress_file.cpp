// SPDX-License-Identifier: MIT
// A progress file made of arbitrary bytes: decoded, encoded and decoded again to the same bytes,
// merged into every mode; and the input as a profile name, whose files must stay in the profiles
// folder, and as a profile list, whose accepted names must all reach different files.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_types.h"
#include "game/progress_file.h"
#include "shell/fixed_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ProgressRecord record = parseProgress({data, size});
  const auto bytes = serializeProgress(record);
  if (serializeProgress(parseProgress(bytes)) != bytes) std::abort();
  for (BoardMode mode : {MODE_QUEST, MODE_PUZZLE, MODE_ACTION, MODE_CUBE}) {
    ProgressRecord stored = parseProgress(bytes);
    mergeModeBlock(stored, mode, record);
  }

  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const std::string path = ProfileFiles(name).progress();
  if (!path.empty()) {
    const std::string_view prefix = "data\\profiles\\";
    const std::string_view rest = std::string_view(path).substr(prefix.size());
    if (path.compare(0, prefix.size(), prefix) != 0 || rest.find_first_of("\\/:") != rest.npos ||
        rest.find('\0') != rest.npos || name == "." || name == "..")
      std::abort();
  }

  // The input as a profile list, one name a line: no two accepted profiles may reach one file.
  std::vector<std::string_view> names;
  for (size_t begin = 0; begin <= name.size() && names.size() < 64;) {
    size_t end = std::min(name.find('\n', begin), name.size());
    names.push_back(name.substr(begin, end - begin));
    begin = end + 1;
  }
  const std::vector<bool> refused = refusedProfileNames(names);
  if (refused.size() != names.size()) std::abort();
  for (size_t i = 0; i < names.size(); ++i) {
    if (refused[i]) continue;
    if (!isSafeProfileName(names[i])) std::abort();
    for (size_t j = 0; j < i; ++j)
      if (!refused[j] && equalsNoCase(names[i], names[j])) std::abort();
  }
  return 0;
}
