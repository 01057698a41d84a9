// SPDX-License-Identifier: MIT
// A fresh folder per test, made the game folder for the duration of the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/paths.h"
#include "shell/ini.h"

// Each test gets its own folder, sandbox/<suite>/<test> under the working directory, so tests
// never share files.
class Sandbox : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::current_path() / "sandbox" / info->test_suite_name() / info->name();
    // Whatever an earlier run left in this folder is removed first, so every test starts empty.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    paths::setRoots(root);
    iniRelease();
  }
  void TearDown() override {
    iniRelease();
    // Afterwards the roots point back at the working directory, whichever test runs next.
    paths::setRoots(".");
  }
  void put(const std::string& name, const std::string& bytes) {
    // Parent folders are made first, so nested names such as "data/x.ini" can be written directly.
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) {
    std::ifstream in(root / name, std::ios::binary);
    // A missing file reads as an empty string, since the failed stream yields no characters.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool exists(const std::string& name) { return std::filesystem::exists(root / name); }

  std::filesystem::path root;
};
