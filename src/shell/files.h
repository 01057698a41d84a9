// SPDX-License-Identifier: MIT
// Small file helpers over game paths (resolved through paths::): whole files read and replaced.
// Binary numbers inside them are read with ByteReader (platform/byte_reader.h).
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

struct FreeDeleter {
  void operator()(uint8_t* p) const;
};
using FileBlock = std::unique_ptr<uint8_t[], FreeDeleter>;

// The biggest data file the game reads (the largest shipped is under 2 MB): a bigger one is
// damaged or not ours, and reading it would only keep the player waiting.
inline constexpr long FILE_SIZE_LIMIT = 64L << 20;
// Reads a whole file. 0 on success; -1 cannot open; -2 empty; -3 bigger than maxLength (recorded
// in the failure log); -4 out of memory. On failure the block is null.
int fileReadAll(const char* path, FileBlock& block, long& length, long maxLength = FILE_SIZE_LIMIT);
// Replaces the file atomically (temporary file in the same folder, every write checked, fsync,
// rename). 0, or -1 on any failure (the old file is then left as it was). Missing folders on the
// way are created.
[[nodiscard]] int fileWriteAll(const char* path, std::span<const uint8_t> bytes);
bool fileExists(const char* path);

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Opens an existing file for binary reading through the path resolver; null when missing.
FilePtr fileOpenRead(const char* path);

// Test hook: the next atomic writes fail after this many bytes (-1, the default, never fails).
void fileFailWritesAfter(long bytes);
