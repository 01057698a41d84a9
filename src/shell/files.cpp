// SPDX-License-Identifier: MIT
#include "shell/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/paths.h"
#include "shell/failure_log.h"

namespace fs = std::filesystem;

void FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

namespace {

constexpr const char* LOG_SOURCE = "files";
long writeFaultAfter = -1;  // test hook: bytes an atomic write may write before it fails

// Writes all of bytes to fd, honouring the test fault. False on any short or failed write.
bool writeFully(int fd, std::span<const uint8_t> bytes) {
  size_t limit = bytes.size();
  bool fault = writeFaultAfter >= 0 && static_cast<size_t>(writeFaultAfter) < limit;
  if (fault) limit = static_cast<size_t>(writeFaultAfter);
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, bytes.data() + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return !fault;
}

// The process's file-mode mask, read without changing it (umask() would, for a moment, for every
// thread).
mode_t processUmask() {
  static const mode_t mask = [] {
    mode_t m = 022;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
      char line[128];
      unsigned value = 0;
      while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "Umask: %o", &value) == 1) m = static_cast<mode_t>(value & 0777);
      std::fclose(f);
    }
    return m;
  }();
  return mask;
}

// ".name." : the start of the temporary files that replace `target` (mkstemp adds six characters).
std::string tempPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// Temporary files of `target` left by a replacement that never finished (the game was killed
// between writing and renaming); only the one copy that runs writes here.
void removeStaleTemps(const fs::path& target) {
  const std::string prefix = tempPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

int fileReadAll(const char* path, FileBlock& block, long& length, long maxLength) {
  block.reset();
  length = 0;
  FilePtr f = fileOpenRead(path);
  if (!f) return -1;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return -1;
  long size = std::ftell(f.get());
  if (size < 0) return -1;
  if (size == 0) return -2;
  if (GCHECK(size > maxLength)) return -3;
  std::rewind(f.get());
  auto* data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
  if (!data) return -4;
  FileBlock owned(data);
  size_t got = std::fread(data, 1, static_cast<size_t>(size), f.get());
  if (got != static_cast<size_t>(size)) return -1;  // the file shrank under us
  block = std::move(owned);
  length = size;
  return 0;
}

int fileWriteAll(const char* path, std::span<const uint8_t> bytes) {
  fs::path target = paths::resolveWrite(path ? path : "");
  if (target.empty()) return -1;
  std::error_code ec;
  fs::path folder = target.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  std::string temp = (folder / tempPrefix(target)).string() + "XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return -1;
  paths::noteFileMoment(temp, paths::FileMoment::TempMade);
  bool ok = writeFully(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) paths::noteFileMoment(temp, paths::FileMoment::TempFilled);
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return -1;
  }
  paths::noteFileMoment(target, paths::FileMoment::Replaced);
  // mkstemp creates the file 0600; a game file gets the permissions of any file the user makes.
  ::chmod(target.c_str(), 0666 & ~processUmask());
  removeStaleTemps(target);
  return 0;
}

bool fileExists(const char* path) {
  if (!path || !*path) return false;
  return fileOpenRead(path) != nullptr;
}

FilePtr fileOpenRead(const char* path) {
  fs::path host = paths::resolveRead(path ? path : "");
  if (host.empty()) return nullptr;
  return FilePtr(std::fopen(host.c_str(), "rb"));
}

void fileFailWritesAfter(long bytes) { writeFaultAfter = bytes; }
