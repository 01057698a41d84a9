// SPDX-License-Identifier: MIT
#include "menus/save_failure.h"

#include <cstdio>

#include "platform/platform.h"

namespace {
// Counts every reportSaveFailure call for the whole run.
int failures = 0;
}

int saveFailureCount() { return failures; }

void reportSaveFailure(const char* file) {
  ++failures;
  char text[256];
  // snprintf cuts a long file name to fit the 256 bytes and keeps the text terminated.
  std::snprintf(text, sizeof text,
                "%s could not be written (is the disk full or the folder read-only?). "
                "What was saved before is kept.",
                file);
  if (hasPlatform()) platform().messageBox("could not save", text);
}
