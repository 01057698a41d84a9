#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

TEST(SingleInstance, KeyNeverHoldsTheRawName) {
  std::string key = SingleInstance::keyFor("../../etc/passwd");
  EXPECT_EQ(key.find('/'), std::string::npos);
  EXPECT_EQ(key.find(".."), std::string::npos);
  EXPECT_NE(SingleInstance::keyFor("Ploks"), SingleInstance::keyFor("ploks"));
}

}  // namespace
