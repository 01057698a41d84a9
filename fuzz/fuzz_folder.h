// SPDX-License-Identifier: MIT
// A game folder of the fuzz process's own, on a memory file system where there is one, so the
// targets that go through files do not wear a disk.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"

namespace fuzz_folder {

// Creates the folder once per process and makes it the game's root; returns its host path.
inline const std::filesystem::path& setUp(const char* target) {
  static std::filesystem::path folder;
  if (folder.empty()) {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    folder = base + "/ploks-" + target + "-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    paths::setRoots(folder);
  }
  return folder;
}

}  // namespace fuzz_folder
