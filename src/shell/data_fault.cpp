// SPDX-License-Identifier: MIT
#include "shell/data_fault.h"

#include <cstdio>

#include "platform/platform.h"
#include "shell/failure_log.h"

namespace {
constexpr const char* LOG_SOURCE = "data";
bool playerTold = false;
}  // namespace

void reportDataFault(const char* file) {
  if (!file || !*file) return;
  // Every fault is logged, even after the player was told; the log counts repeats of the same
  // file.
  failureLogRecord(LOG_SOURCE, __LINE__, file, 1, __DATE__, __TIME__);
  // Without a platform the flag stays false, so a later fault can still show the message.
  if (playerTold || !hasPlatform()) return;
  playerTold = true;
  char text[512];
  std::snprintf(text, sizeof text,
                "A file of the game is missing or damaged: %s. The game goes on without it; "
                "installing the game again brings it back.",
                file);
  platform().messageBox("missing game file", text);
}

void resetDataFaults() { playerTold = false; }
