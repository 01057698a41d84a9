// The failure log: a failed platform call appends a record to "gerr.log" and the game goes on.
// The first record of a run is preceded by two header lines (the failing file's build date and
// the local time). Safe to call from any thread.
#pragma once
#include <string_view>

// Writes one record: "<source> line: <line>  -  <expr> = <value>\n". buildDate and buildTime are
// the failing file's __DATE__ and __TIME__, used only in the header of the run's first record.
void failureLogRecord(const char* source, int line, const char* expr, long value,
                      const char* buildDate, const char* buildTime);
// Appends text to the log after a record (the display layer adds result names this way).
void failureLogAppend(std::string_view text);
// Where the log goes (default "gerr.log" in the game folder); tests point it elsewhere.
void failureLogSetPath(std::string_view gamePath);
// Closes the log; the next failure opens it again with a new header pair.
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
