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
void failureLogRecord(const char* source, int line, const char* expr, long value,
                      const char* buildDate, const char* buildTime);
// Appends text to the log after a record (the display layer adds result names this way); nothing
// when that record was not written (a repeat).
void failureLogAppend(std::string_view text);
// Where the log goes (default "gerr.log" in the game folder); tests point it elsewhere.
void failureLogSetPath(std::string_view gamePath);
// Writes the repeat counts and closes the log, ending the run: the next failure opens it again
// with a new header pair. The game calls it as it ends.
void failureLogClose();

// Evaluates expr once; a non-zero (true) value is a failure and is recorded with the
// expression's own text. The file using it defines `constexpr const char* LOG_SOURCE`.
#define GCHECK(expr)                                                                      \
  ([&]() -> long {                                                                        \
    long gcheckValue = static_cast<long>(expr);                                           \
    if (gcheckValue != 0)                                                                 \
      failureLogRecord(LOG_SOURCE, __LINE__, #expr, gcheckValue, __DATE__, __TIME__);     \
    return gcheckValue;                                                                   \
  }())
