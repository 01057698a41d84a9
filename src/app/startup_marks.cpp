// SPDX-License-Identifier: MIT
#include "app/startup_marks.h"

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

void markStartup(const char* what) {
  static const bool wanted = std::getenv("PLOKS_STARTUP_MARKS") != nullptr;
  if (!wanted) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The CPU time of the process so far, which a busy machine does not stretch.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::fprintf(stderr, "ploks: mark %s %lld.%09ld %.3f\n", what, static_cast<long long>(now.tv_sec),
               now.tv_nsec, cpu);
}
