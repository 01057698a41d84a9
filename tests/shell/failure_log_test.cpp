// SPDX-License-Identifier: MIT
#include "shell/failure_log.h"

#include <algorithm>
#include <regex>
#include <string>

#include "support/sandbox.h"

namespace {

constexpr const char* LOG_SOURCE = "runwin";

// Each test works in its own sandbox with the log pointed at gerr.log there, and the log is closed
// before the sandbox is torn down.
class FailureLog : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    failureLogSetPath("gerr.log");
  }
  void TearDown() override {
    failureLogClose();
    Sandbox::TearDown();
  }
};

TEST_F(FailureLog, NoFailureWritesNoFile) {
  // GCHECK hands back the checked value, and zero is no failure, so nothing is recorded and
  // closing leaves no file.
  EXPECT_EQ(GCHECK(0), 0);
  failureLogClose();
  EXPECT_FALSE(exists("gerr.log"));
}

TEST_F(FailureLog, OneHeaderPairPerRunAndExactRecords) {
  int calls = 0;
  auto failing = [&] {
    ++calls;
    return -5;
  };
  // GCHECK returns the failing value itself, and the counter shows the expression is not run a
  // second time to write the record.
  EXPECT_EQ(GCHECK(failing()), -5);
  EXPECT_EQ(calls, 1);  // evaluated once
  auto resultName = [](long) { return "DDERR_GENERIC"; };
  // The result name is written straight after the record's line with no line end of its own, which
  // is why the next header follows DDERR_GENERIC directly in the pattern.
  EXPECT_EQ(
      failureCheck("runwin", 42, "!RegisterClass(&wc)", 1, "Dec 21 2006", "13:05:09", resultName),
      1);
  // The next record opens a new header pair after the first run's text in the same file.
  failureLogClose();  // a new run
  failureLogRecord("gsound", 7, "x", 2, "Jan  1 2026", "00:00:00");

  std::string log = get("gerr.log");
  // The regex checks only the shape of the header lines, since the run's own date and time differ
  // on each run.
  const std::string header =
      R"(------------------- Compilation data: [A-Z][a-z]{2} [ \d]\d \d{4} time: \d\d:\d\d:\d\d -------------------\n)"
      R"(------------------- Run data: \d{1,2}:\d{1,2}:\d{4} time: \d{1,2}:\d{1,2}:\d{1,2} -------------------\n)";
  std::regex expected(header + R"(runwin line: \d+  -  failing\(\) = -5\n)" +
                      R"(runwin line: 42  -  !RegisterClass\(&wc\) = 1\nDDERR_GENERIC)" + header +
                      R"(gsound line: 7  -  x = 2\n)");
  EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

TEST_F(FailureLog, RepeatsAreCountedOnceAndTheRunIsBounded) {
  // The same record a thousand times: written once, counted at the end of the run. The name
  // that follows a record is dropped with a repeat.
  auto resultName = [](long) { return " DSERR_INVALIDPARAM\n"; };
  // The first of these identical checks is written with its name, and the 999 repeats only add to
  // a count.
  for (int n = 0; n < 1000; ++n)
    failureCheck("gsound", 88, "volume > 1", 3, "Jan  1 2026", "00:00:00", resultName);
  // The same place and expression with a different value is a distinct record.
  failureLogRecord("gsound", 88, "volume > 1", 4, "Jan  1 2026", "00:00:00");  // another value
  failureLogClose();
  std::string log = get("gerr.log");
  // There are two header lines, the value-3 record and its name line (which carries its own line
  // end), the value-4 record, and the count line written at close.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 + 2 + 1 + 1) << log;
  EXPECT_NE(log.find("gsound line: 88  -  volume > 1 = 3\n DSERR_INVALIDPARAM\n"
                     "gsound line: 88  -  volume > 1 = 4\n"
                     "gsound line: 88  -  volume > 1 = 3  (and 999 times more)\n"),
            std::string::npos)
      << log;

  // A new run writes the record again; distinct records stop at a bound.
  failureLogRecord("gsound", 88, "volume > 1", 3, "Jan  1 2026", "00:00:00");
  // The new run writes the value-3 record again and then only 255 of these, values 0 to 254, so
  // 5000 - 255 = 4745 are counted in one closing line.
  for (long v = 0; v < 5000; ++v) failureLogRecord("ini", 1, "value", v, "Jan  1 2026", "00:00:00");
  failureLogClose();
  log = get("gerr.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6 + 2 + 1 + 255 + 1)
      << log.substr(log.size() - 300);
  EXPECT_NE(log.find("ini line: 1  -  value = 254\n(and 4745 other records)\n"), std::string::npos);
}

}  // namespace
