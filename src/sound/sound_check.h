// The failure check with an explicit record text, for calls whose recorded text is fixed
// independently of how our expression is spelled. The including file defines LOG_SOURCE.
#pragma once
#include "shell/failure_log.h"

#define GCHECK_TEXT(text, expr)                                                        \
  ([&]() -> long {                                                                     \
    long gcheckValue = static_cast<long>(expr);                                        \
    if (gcheckValue != 0)                                                              \
      failureLogRecord(LOG_SOURCE, __LINE__, text, gcheckValue, __DATE__, __TIME__);   \
    return gcheckValue;                                                                \
  }())
