// SPDX-License-Identifier: MIT
#include "platform/paths.h"

#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace paths {
namespace {

fs::path writableRoot = ".";
fs::path readOnlyRoot;
struct PlacedFile {
  std::string name;
  fs::path folder;
};
std::vector<PlacedFile> placedFiles;

constexpr char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool equalsFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

struct Split {
  bool absolute = false;
  bool drive = false;
  bool parent = false;  // holds a ".." component
  // Holds a NUL: the host would see only the text before it ("..\0x" names the parent folder).
  bool nul = false;
  std::vector<std::string> parts;
};

Split splitGamePath(std::string_view gamePath) {
  Split out;
  if (!gamePath.empty() && (gamePath[0] == '/' || gamePath[0] == '\\')) out.absolute = true;
  if (gamePath.size() >= 2 && gamePath[1] == ':') out.drive = true;
  std::string part;
  auto flush = [&] {
    if (part == "..") out.parent = true;
    if (!part.empty() && part != ".") out.parts.push_back(part);
    part.clear();
  };
  for (char c : gamePath) {
    if (c == '\0') out.nul = true;
    if (c == '/' || c == '\\') flush();
    else part.push_back(c);
  }
  flush();
  return out;
}

// The entry of `folder` that `name` stands for: the exact name when it exists, else the one
// entry equal ignoring ASCII case (with several, the lowest in byte order). Empty when none.
std::string matchEntry(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (name == "..") return name;
  if (fs::exists(folder / name, ec)) return name;
  std::string best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (equalsFolded(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best;
}

// Resolves every component under root. With `lastMayBeMissing`, a missing last component (and,
// for writes, missing folders) keep the caller's spelling.
fs::path resolveUnder(const fs::path& root, const Split& split, bool keepMissing) {
  fs::path current = root;
  bool missing = false;
  for (const std::string& part : split.parts) {
    if (!missing) {
      std::string entry = matchEntry(current, part);
      if (!entry.empty()) {
        current /= entry;
        continue;
      }
      if (!keepMissing) return {};
      missing = true;
    }
    current /= part;
  }
  return current;
}

// The writable folder a game path lives in: a placed file's own folder, else the game folder.
const fs::path& writableRootFor(const Split& split) {
  if (split.parts.size() == 1)
    for (const PlacedFile& placed : placedFiles)
      if (equalsFolded(placed.name, split.parts[0])) return placed.folder;
  return writableRoot;
}

}  // namespace

void setRoots(const fs::path& gameFolder, const fs::path& readOnlyFolder) {
  writableRoot = gameFolder.empty() ? fs::path(".") : gameFolder;
  readOnlyRoot = readOnlyFolder;
  placedFiles.clear();
}

void placeFile(std::string_view name, const fs::path& folder) {
  for (PlacedFile& placed : placedFiles) {
    if (equalsFolded(placed.name, name)) {
      placed.folder = folder;
      return;
    }
  }
  placedFiles.push_back({std::string(name), folder});
}

const fs::path& gameFolder() { return writableRoot; }
const fs::path& readOnlyFolder() { return readOnlyRoot; }

fs::path resolveRead(std::string_view gamePath) {
  Split split = splitGamePath(gamePath);
  if (split.parts.empty() || split.nul) return {};
  std::error_code ec;
  if (split.absolute) {
    fs::path p = resolveUnder("/", split, false);
    return (!p.empty() && fs::is_regular_file(p, ec)) ? p : fs::path();
  }
  const fs::path* roots[] = {&writableRootFor(split), &readOnlyRoot};
  for (const fs::path* root : roots) {
    if (root->empty()) continue;
    fs::path p = resolveUnder(*root, split, false);
    if (!p.empty() && fs::is_regular_file(p, ec)) return p;
  }
  return {};
}

bool refusedForWriting(std::string_view gamePath) {
  Split split = splitGamePath(gamePath);
  return split.absolute || split.drive || split.parent || split.nul || split.parts.empty();
}

fs::path resolveWrite(std::string_view gamePath) {
  if (refusedForWriting(gamePath)) return {};
  Split split = splitGamePath(gamePath);
  return resolveUnder(writableRootFor(split), split, true);
}

bool deleteFile(std::string_view gamePath) {
  if (refusedForWriting(gamePath)) return false;
  Split split = splitGamePath(gamePath);
  fs::path p = resolveUnder(writableRootFor(split), split, false);
  if (p.empty()) return true;  // nothing there: already deleted
  noteFileMoment(p, FileMoment::Deleting);
  std::error_code ec;
  fs::remove(p, ec);
  if (!ec) noteFileMoment(p, FileMoment::Deleted);
  return !ec;
}

namespace {
FileMomentHook fileMomentHook = nullptr;
}

void setFileMomentHook(FileMomentHook hook) { fileMomentHook = hook; }

void noteFileMoment(const fs::path& host, FileMoment moment) {
  if (fileMomentHook) fileMomentHook(host, moment);
}

}  // namespace paths
