// SPDX-License-Identifier: MIT
// Telling the player that a file holding their data could not be written. The file on disk is
// then the one saved before (every write replaces the whole file at once or not at all).
#pragma once

// A message box naming the file; nothing without a platform.
void reportSaveFailure(const char* file);
// How many failures were reported since the program started.
int saveFailureCount();
