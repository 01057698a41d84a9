#include "shell/failure_log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/paths.h"
#include "shell/files.h"

namespace {

// The log is shared by the main thread and the sound update thread; records never interleave.
std::mutex logLock;
FilePtr logStream;
std::string logPath = "gerr.log";

// Opens the log for appending and writes the header pair; nothing when it is already open. When
// the folder is read-only the records of this failure are lost and the next one tries again.
bool failureLogOpen(const char* buildDate, const char* buildTime) {
  if (logStream) return true;
  std::filesystem::path host = paths::resolveWrite(logPath);
  if (host.empty()) return false;
  logStream.reset(std::fopen(host.c_str(), "a"));
  if (!logStream) return false;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::fprintf(logStream.get(), "------------------- Compilation data: %s time: %s -------------------\n",
               buildDate, buildTime);
  std::fprintf(logStream.get(), "------------------- Run data: %u:%u:%u time: %u:%u:%u -------------------\n",
               static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_mon + 1),
               static_cast<unsigned>(local.tm_year + 1900), static_cast<unsigned>(local.tm_hour),
               static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec));
  return true;
}

}  // namespace

void failureLogRecord(const char* source, int line, const char* expr, long value,
                      const char* buildDate, const char* buildTime) {
  std::lock_guard lock(logLock);
  if (!failureLogOpen(buildDate, buildTime)) return;
  std::fprintf(logStream.get(), "%s line: %d  -  %s = %ld\n", source, line, expr, value);
  std::fflush(logStream.get());
}

void failureLogAppend(std::string_view text) {
  std::lock_guard lock(logLock);
  if (!logStream) return;
  std::fwrite(text.data(), 1, text.size(), logStream.get());
  std::fflush(logStream.get());
}

void failureLogSetPath(std::string_view gamePath) {
  std::lock_guard lock(logLock);
  logStream.reset();
  logPath = gamePath;
}

void failureLogClose() {
  std::lock_guard lock(logLock);
  logStream.reset();
}
