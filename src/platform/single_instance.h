// SPDX-License-Identifier: MIT
// One running copy per user and game name: a lock file (flock) whose name holds a hash of the
// game name, plus an abstract local socket with the same key so a second copy can ask the first
// to bring its window to the front. Plain POSIX; the backends wrap it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this copy now holds the lock. False when another copy holds it: that copy has
  // then been asked to raise its window. lockFolder defaults to $XDG_RUNTIME_DIR or /tmp.
  bool claim(std::string_view name, std::string lockFolder = {});
  // Once claimed, calls onRaise (on a listener thread) whenever another copy starts.
  void listen(std::function<void()> onRaise);
  // Releases the lock and stops listening: the listener thread is joined, so an owner destroyed
  // by exit() (a static) ends it safely, even when exit() came from onRaise.
  void release();

  // The key built from the name: "ploks-<uid>-<16 hex digits>"; never the raw name.
  static std::string keyFor(std::string_view name);

 private:
  void listenLoop();

  int lockFd_ = -1;
  int socketFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::thread listener_;
  std::function<void()> onRaise_;
};
