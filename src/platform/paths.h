// SPDX-License-Identifier: MIT
// Maps the game's own file names ("DATA\BACK\puzzle.jpg") to host files. Separators may be
// '\' or '/'; each component matches an existing entry ignoring ASCII case. The game folder is
// writable; an optional read-only data folder (an installed game) lies beneath it for reads.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace paths {

// Sets the writable game folder and, optionally, a read-only folder searched after it. Forgets
// the places of single files (placeFile).
void setRoots(const std::filesystem::path& gameFolder,
              const std::filesystem::path& readOnlyFolder = {});
// Keeps the file `name` of the top of the game folder ("game.ini") in `folder` instead: reads,
// writes and deletes of that name go there, and reads fall back to the read-only folder as for
// any other file. An installed game keeps its settings and its log apart from the saves this way.
void placeFile(std::string_view name, const std::filesystem::path& folder);
const std::filesystem::path& gameFolder();
const std::filesystem::path& readOnlyFolder();  // empty when there is none

// The host path of an existing file to read, from the game folder, else the read-only folder;
// empty when there is none or the name holds a NUL. A path starting with a separator is looked
// up from the file-system root (tests and tools pass such paths).
std::filesystem::path resolveRead(std::string_view gamePath);
// The host path to write to in the game folder: an existing entry's spelling is reused, missing
// components keep the caller's spelling (folders are not created here). Empty when the name is
// refused: absolute paths, drive letters, ".." components and a NUL anywhere.
std::filesystem::path resolveWrite(std::string_view gamePath);
// Deletes a file; a missing file is no error. False when the name is refused or removal fails.
[[nodiscard]] bool deleteFile(std::string_view gamePath);
// True for names that writes and deletes refuse.
bool refusedForWriting(std::string_view gamePath);

// The moments a file of the game folder changes on disk: a replacement (fileWriteAll) makes its
// temporary file, fills it, then renames it over the file; a deletion removes the file.
enum class FileMoment { TempMade, TempFilled, Replaced, Deleting, Deleted };
// Test hook, told of every such moment with the host path (null, the default, tells nobody):
// the crash tests end the process there.
using FileMomentHook = void (*)(const std::filesystem::path& host, FileMoment moment);
void setFileMomentHook(FileMomentHook hook);
void noteFileMoment(const std::filesystem::path& host, FileMoment moment);

}  // namespace paths
