#include "shell/failure_log.h"

#include <regex>
#include <string>

#include "support/sandbox.h"

namespace {

constexpr const char* LOG_SOURCE = "runwin";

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
  EXPECT_EQ(GCHECK(0), 0);
  failureLogClose();
  EXPECT_FALSE(exists("gerr.log"));
}

TEST_F(FailureLog, OneHeaderPairPerRunAndExactRecords) {
  int calls = 0;
  auto failing = [&] { ++calls; return -5; };
  EXPECT_EQ(GCHECK(failing()), -5);
  EXPECT_EQ(calls, 1);  // evaluated once
  failureLogRecord("runwin", 42, "!RegisterClass(&wc)", 1, "Dec 21 2006", "13:05:09");
  failureLogAppend("DDERR_GENERIC");
  failureLogClose();  // a new run
  failureLogRecord("gsound", 7, "x", 2, "Jan  1 2026", "00:00:00");

  std::string log = get("gerr.log");
  const std::string header =
      R"(------------------- Compilation data: [A-Z][a-z]{2} [ \d]\d \d{4} time: \d\d:\d\d:\d\d -------------------\n)"
      R"(------------------- Run data: \d{1,2}:\d{1,2}:\d{4} time: \d{1,2}:\d{1,2}:\d{1,2} -------------------\n)";
  std::regex expected(header + R"(runwin line: \d+  -  failing\(\) = -5\n)" +
                      R"(runwin line: 42  -  !RegisterClass\(&wc\) = 1\nDDERR_GENERIC)" + header +
                      R"(gsound line: 7  -  x = 2\n)");
  EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

}  // namespace
