// SPDX-License-Identifier: MIT
// Runs part of a test in a forked child: a crash, a hang or a kill there ends only the child.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

// Runs body in a child and returns how the child ended: 0 when body added no failure, 1 when it
// did (only the child's own failures count, not the parent's earlier ones), or 1000 + the signal
// that ended it. With killAfterMicros >= 0 the parent sends SIGKILL after that long.
template <typename Body>
int runInChild(Body body, long killAfterMicros = -1) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const testing::TestResult& result =
        *testing::UnitTest::GetInstance()->current_test_info()->result();
    const int earlier = result.total_part_count();
    body();
    std::fflush(nullptr);
    bool failed = false;
    for (int i = earlier; i < result.total_part_count(); ++i)
      failed = failed || result.GetTestPartResult(i).failed();
    ::_exit(failed ? 1 : 0);
  }
  if (killAfterMicros >= 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros));
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}
