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

// Collects what is written to its stream in memory (for files that are built with the stream
// helpers and then replaced at once with fileWriteAll).
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  FILE* stream() { return stream_; }
  // The bytes written so far (flushes the stream); valid until the next write.
  std::span<const uint8_t> bytes();

 private:
  FILE* stream_ = nullptr;
  char* data_ = nullptr;
  size_t size_ = 0;
};

// Test hook: the next atomic writes fail after this many bytes (-1, the default, never fails).
void fileFailWritesAfter(long bytes);

void fileWriteString(const char* text, FILE* stream);
// Reads up to the next NUL (or the end of the stream); keeps the first 256 characters and skips
// the rest. The text is valid until the next call.
const char* fileReadString(FILE* stream);
void fileWriteU16(int value, FILE* stream);
void fileWriteU24(int value, FILE* stream);
int fileReadU16(FILE* stream);
int fileReadU24(FILE* stream);
