// SPDX-License-Identifier: MIT
// The failure log: a failed platform call appends a record to "gerr.log" and the game goes on.
// The first record of a run is preceded by two header lines (the failing file's build date and
// the local time). Safe to call from any thread.
#pragma once
#include <string_view>

// Writes one record: "<source> line: <line>  -  <expr> = <value>\n". buildDate and buildTime are
// the failing file's __DATE__ and __TIME__, used only in the header of the run's first record.
// A record equal to one already written in this run is only counted; the count is written as
// "... = <value>  (and <n> times more)" when the log closes. A run writes at most 256 distinct
// records (the others are counted in one line), so a value refused on every use cannot fill a disk.
// Code checks its calls through GCHECK below, never by calling this itself.
void failureLogRecord(const char* source, int line, const char* expr, long value,
                      const char* buildDate, const char* buildTime);
// Where the log goes (default "gerr.log" in the game folder); tests point it elsewhere.
void failureLogSetPath(std::string_view gamePath);
// Writes the repeat counts and closes the log, ending the run: the next failure opens it again
// with a new header pair. The game calls it as it ends.
void failureLogClose();

// The one way the game checks a call. The value is the check's result: 0 (or false) is success,
// anything else a failure that is recorded under `expr`, the text of the checked expression, and
// returned. With nameOf, the name it gives the value follows the record (the display's result
// names). buildDate and buildTime are the caller's __DATE__ and __TIME__. Use it through GCHECK
// and GCHECK_NAMED, which take the text from the expression itself so the two cannot differ.
long failureCheck(const char* source, int line, const char* expr, long value, const char* buildDate,
                  const char* buildTime, const char* (*nameOf)(long) = nullptr);

// Evaluates expr once and checks its value; a non-zero (true) value is recorded with the
// expression's own text. The file using it defines `constexpr const char* LOG_SOURCE`.
#define GCHECK(expr) \
  failureCheck(LOG_SOURCE, __LINE__, #expr, static_cast<long>(expr), __DATE__, __TIME__)
// As GCHECK, and the record is followed by nameOf(value).
#define GCHECK_NAMED(expr, nameOf) \
  failureCheck(LOG_SOURCE, __LINE__, #expr, static_cast<long>(expr), __DATE__, __TIME__, nameOf)
