// SPDX-License-Identifier: MIT
#include "shell/failure_log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "shell/files.h"

namespace {

// The log is shared by the main thread and the sound update thread; records never interleave.
std::mutex logLock;
FilePtr logStream;
std::string logPath = "gerr.log";

// A value refused on every use would write the same record again and again. Within one run a
// record is written once; its repeats are counted and written when the log closes. Records are
// told apart by all four fields; past MAX_DISTINCT distinct records the others are only counted,
// so no run can fill a disk.
constexpr size_t MAX_DISTINCT = 256;

struct SeenRecord {
  std::string source, expr;
  int line = 0;
  long value = 0;
  long repeats = 0;
};
std::vector<SeenRecord> seen;
long notWritten = 0;  // records past MAX_DISTINCT in this run

// True when the record is new for this run; a repeat is counted instead.
bool firstOfItsKind(const char* source, int line, const char* expr, long value) {
  for (SeenRecord& r : seen) {
    if (r.line == line && r.value == value && r.source == source && r.expr == expr) {
      ++r.repeats;
      return false;
    }
  }
  if (seen.size() >= MAX_DISTINCT) {
    ++notWritten;
    return false;
  }
  seen.push_back({source, expr, line, value, 0});
  return true;
}

// Writes the repeat counts and ends the run: the next record starts a new one.
void endRun() {
  if (logStream) {
    for (const SeenRecord& r : seen) {
      if (r.repeats == 0) continue;
      std::fprintf(logStream.get(), "%s line: %d  -  %s = %ld  (and %ld times more)\n",
                   r.source.c_str(), r.line, r.expr.c_str(), r.value, r.repeats);
    }
    if (notWritten > 0) std::fprintf(logStream.get(), "(and %ld other records)\n", notWritten);
  }
  seen.clear();
  notWritten = 0;
  logStream.reset();
}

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
  std::fprintf(logStream.get(),
               "------------------- Compilation data: %s time: %s -------------------\n", buildDate,
               buildTime);
  std::fprintf(logStream.get(),
               "------------------- Run data: %u:%u:%u time: %u:%u:%u -------------------\n",
               static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_mon + 1),
               static_cast<unsigned>(local.tm_year + 1900), static_cast<unsigned>(local.tm_hour),
               static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec));
  return true;
}

}  // namespace

namespace {

// Writes one record (the caller holds logLock); true when it was written, not only counted.
bool writeRecord(const char* source, int line, const char* expr, long value, const char* buildDate,
                 const char* buildTime) {
  if (!source) source = "";
  if (!expr) expr = "";
  if (!firstOfItsKind(source, line, expr, value)) return false;
  if (!failureLogOpen(buildDate, buildTime)) return false;
  std::fprintf(logStream.get(), "%s line: %d  -  %s = %ld\n", source, line, expr, value);
  std::fflush(logStream.get());
  return true;
}

}  // namespace

void failureLogRecord(const char* source, int line, const char* expr, long value,
                      const char* buildDate, const char* buildTime) {
  std::lock_guard lock(logLock);
  writeRecord(source, line, expr, value, buildDate, buildTime);
}

long failureCheck(const char* source, int line, const char* expr, long value, const char* buildDate,
                  const char* buildTime, const char* (*nameOf)(long)) {
  if (value == 0) return 0;
  std::lock_guard lock(logLock);  // the record and its name stay together
  if (writeRecord(source, line, expr, value, buildDate, buildTime) && nameOf) {
    const char* name = nameOf(value);
    std::fputs(name ? name : "", logStream.get());
    std::fflush(logStream.get());
  }
  return value;
}

void failureLogSetPath(std::string_view gamePath) {
  std::lock_guard lock(logLock);
  endRun();
  logPath = gamePath;
}

void failureLogClose() {
  std::lock_guard lock(logLock);
  endRun();
}
