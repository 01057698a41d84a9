// Profile file paths.
#include "shell/profile_paths.h"

bool isSafeProfileName(std::string_view name) {
  if (name.empty() || name.size() > 63) return false;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32) return false;
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return false;
      default:
        break;
    }
  }
  // "." and ".." alone are folder names, not files.
  return name != "." && name != "..";
}

bool profilePath(std::string_view name, std::string_view suffix, std::string& path) {
  path.clear();
  if (!isSafeProfileName(name)) return false;
  path.reserve(16 + name.size() + suffix.size());
  path.append("data\\profiles\\").append(name).append(suffix);
  return true;
}
