// A progress file made of arbitrary bytes: decoded, encoded and decoded again to the same bytes,
// merged into every mode; and the input as a profile name, whose files must stay in the profiles
// folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/board_types.h"
#include "game/progress_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ProgressRecord record = parseProgress({data, size});
  const auto bytes = serializeProgress(record);
  if (serializeProgress(parseProgress(bytes)) != bytes) std::abort();
  for (int mode : {MODE_QUEST, MODE_PUZZLE, MODE_ACTION, MODE_CUBE}) {
    ProgressRecord stored = parseProgress(bytes);
    mergeModeBlock(stored, mode, record);
  }

  const std::string_view name(reinterpret_cast<const char*>(data), size);
  std::string path;
  if (profilePath(name, ".sav", path)) {
    const std::string_view prefix = "data\\profiles\\";
    const std::string_view rest = std::string_view(path).substr(prefix.size());
    if (path.compare(0, prefix.size(), prefix) != 0 || rest.find_first_of("\\/:") != rest.npos ||
        rest.find('\0') != rest.npos || name == "." || name == "..")
      std::abort();
  }
  return 0;
}
