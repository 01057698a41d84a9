// SPDX-License-Identifier: MIT
#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

TEST(SingleInstance, SecondClaimIsRefusedAndRaisesTheFirst) {
  std::string folder = (std::filesystem::current_path()).string();
  std::string name = "Ploks test " + std::to_string(::getpid());
  SingleInstance first, second, other;
  ASSERT_TRUE(first.claim(name, folder));
  std::atomic<int> raised{0};
  first.listen([&] { ++raised; });
  EXPECT_FALSE(second.claim(name, folder));
  EXPECT_TRUE(other.claim(name + " other", folder));
  for (int i = 0; i < 200 && raised == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(raised, 1);
  first.release();
  EXPECT_TRUE(second.claim(name, folder));  // free again once the first copy ends
}

// The game's copy lives in a static, which exit() destroys: the listener must stop then, whichever
// thread calls exit(), or the process aborts (std::terminate) instead of ending with the status.
TEST(SingleInstanceDeathTest, ExitWhileListeningEndsWithTheStatus) {
  static std::string folder = std::filesystem::current_path().string();
  static std::string name = "Ploks exit " + std::to_string(::getpid());
  EXPECT_EXIT(
      {
        static SingleInstance owner;
        if (!owner.claim(name, folder)) std::_Exit(90);
        owner.listen([] {});
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  // From onRaise, on the listener thread itself, when another copy knocks.
  EXPECT_EXIT(
      {
        static SingleInstance owner;
        if (!owner.claim(name, folder)) std::_Exit(90);
        owner.listen([] { std::exit(4); });
        SingleInstance second;
        if (second.claim(name, folder)) std::_Exit(91);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        std::_Exit(92);  // never knocked
      },
      ::testing::ExitedWithCode(4), "");
}

TEST(SingleInstance, KeyNeverHoldsTheRawName) {
  std::string key = SingleInstance::keyFor("../../etc/passwd");
  EXPECT_EQ(key.find('/'), std::string::npos);
  EXPECT_EQ(key.find(".."), std::string::npos);
  EXPECT_NE(SingleInstance::keyFor("Ploks"), SingleInstance::keyFor("ploks"));
}

}  // namespace
