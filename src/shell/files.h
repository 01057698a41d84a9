// Small file helpers over game paths (resolved through paths::). Binary numbers are big-endian.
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

// Reads a whole file. 0 on success; -1 cannot open; -2 empty; -4 out of memory. On failure the
// block is null.
int fileReadAll(const char* path, FileBlock& block, long& length);
// Replaces the file atomically (temporary file, then rename). 0, or -1 on any failure (the old
// file is then left as it was).
int fileWriteAll(const char* path, std::span<const uint8_t> bytes);
bool fileExists(const char* path);

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void fileWriteString(const char* text, FILE* stream);
// Reads up to the next NUL; keeps at most 256 characters. Valid until the next call.
const char* fileReadString(FILE* stream);
void fileWriteU16(int value, FILE* stream);
void fileWriteU24(int value, FILE* stream);
int fileReadU16(FILE* stream);
int fileReadU24(FILE* stream);
