// SPDX-License-Identifier: MIT
// Start-up marks for the benchmark script (bench/rest_xvfb.sh) and the fresh-machine check
// (scripts/check-fresh-debian.sh, which waits for "mainmenu"): with PLOKS_STARTUP_MARKS set in
// the environment, each mark writes its name, the wall-clock time (to be set against the time the
// script started the game) and the CPU seconds the process has used so far to stderr.
#pragma once

void markStartup(const char* what);
