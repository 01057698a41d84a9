// Where the game keeps its files. Started from a game folder (data/ beside the executable, as in
// build/game/) the game uses that folder. Installed (the executable in <prefix>/bin and the data
// in <prefix>/share/ploks) it writes to $XDG_DATA_HOME/ploks (~/.local/share/ploks) and reads
// what is missing there from the installed data. Otherwise it uses the working folder.
#pragma once
#include <filesystem>
#include <string>

struct GameFolders {
  std::filesystem::path writable;
  std::filesystem::path readOnly;  // empty when there is none
};

// The decision, from the executable's path and the environment (empty strings when unset).
GameFolders decideGameFolders(const std::filesystem::path& executable,
                              const std::string& xdgDataHome, const std::string& home,
                              const std::filesystem::path& workingFolder);

// Decides from /proc/self/exe, creates the writable folder when needed and sets the path roots.
GameFolders setupGameFolders();
