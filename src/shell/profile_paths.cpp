// SPDX-License-Identifier: MIT
// Profile file paths.
#include "shell/profile_paths.h"

#include "shell/fixed_string.h"

bool isFileNameSign(unsigned char c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|': return true;
    default: return false;
  }
}

// The size must be 1..63 bytes, and every byte must be 32 or above and not a file-name sign. So
// "a.b" passes, while "a/b" or a name holding a tab fails.
bool isSafeProfileName(std::string_view name) {
  if (name.empty() || name.size() > 63) return false;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32 || isFileNameSign(c)) return false;
  }
  // "." and ".." alone are folder names, not files.
  return name != "." && name != "..";
}

// Each name is compared only with earlier accepted names. For "Ann", "ann", "ANN", only "Ann" is
// kept, and the other two are refused as its duplicates.
std::vector<bool> refusedProfileNames(std::span<const std::string_view> names) {
  std::vector<bool> refused(names.size(), false);
  for (size_t i = 0; i < names.size(); ++i) {
    refused[i] = !isSafeProfileName(names[i]);
    for (size_t earlier = 0; earlier < i && !refused[i]; ++earlier)
      refused[i] = !refused[earlier] && equalsNoCase(names[earlier], names[i]);
  }
  return refused;
}

ProfileFiles::ProfileFiles(std::string_view playerName)
    : name_(playerName), usable_(isSafeProfileName(playerName)) {}

// A refused name gives an empty string. The reserve of 16 covers the 14-character "data\profiles\"
// prefix.
std::string ProfileFiles::path(std::string_view suffix) const {
  std::string path;
  if (!usable_) return path;
  path.reserve(16 + name_.size() + suffix.size());
  path.append("data\\profiles\\").append(name_).append(suffix);
  return path;
}
