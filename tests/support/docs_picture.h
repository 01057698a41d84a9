// SPDX-License-Identifier: MIT
// Pictures for people to look at: a test that draws a screen writes it into its own folder, and
// with PLOKS_DOCS=1 in the environment also copies it under docs/ of the source tree (squeeze it
// with pngquant before committing). Ordinary test runs leave docs/ alone.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string_view>

// Copies `picture` to docs/<subfolder>/ (docs/ itself for an empty subfolder) when asked to.
// PLOKS_TEST_DATA is a folder three levels below the source tree's root.
inline void copyToDocsWhenAsked(const std::filesystem::path& picture, std::string_view subfolder) {
  const char* wanted = std::getenv("PLOKS_DOCS");
  if (!wanted || std::string_view(wanted) != "1") return;
  const std::filesystem::path docs =
      std::filesystem::path(PLOKS_TEST_DATA).parent_path().parent_path().parent_path() / "docs" /
      subfolder;
  std::error_code ec;
  std::filesystem::create_directories(docs, ec);
  std::filesystem::copy_file(picture, docs / picture.filename(),
                             std::filesystem::copy_options::overwrite_existing, ec);
}
