// SPDX-License-Identifier: MIT
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// FNV-1a, 64 bits: a stable key from any name, so the raw name never becomes part of a path.
uint64_t hashName(std::string_view name) {
  uint64_t h = 1469598103934665603ull;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// The abstract socket address for the key (a leading NUL: no file in the file system).
socklen_t socketAddress(const std::string& key, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  size_t n = key.size() < sizeof addr.sun_path - 1 ? key.size() : sizeof addr.sun_path - 1;
  std::memcpy(addr.sun_path + 1, key.data(), n);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Asks the copy that holds the key to raise its window; best effort.
void notifyRunningCopy(const std::string& key) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_un addr;
  socklen_t len = socketAddress(key, addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0) {
    // The running copy may close the connection at once: no SIGPIPE for that.
    const char request = 'R';
    ssize_t ignored = ::send(fd, &request, 1, MSG_NOSIGNAL);
    (void)ignored;
  }
  ::close(fd);
}

}  // namespace

std::string SingleInstance::keyFor(std::string_view name) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "ploks-%u-%016llx", static_cast<unsigned>(::getuid()),
                static_cast<unsigned long long>(hashName(name)));
  return buf;
}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::claim(std::string_view name, std::string lockFolder) {
  release();
  if (lockFolder.empty()) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    lockFolder = (runtime && *runtime) ? runtime : "/tmp";
  }
  std::string key = keyFor(name);
  std::string lockPath = lockFolder + "/" + key + ".lock";
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    closeFd(lockFd_);
    notifyRunningCopy(key);
    return false;
  }
  // Without a usable lock folder the socket alone decides.
  socketFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socketFd_ >= 0) {
    sockaddr_un addr;
    socklen_t len = socketAddress(key, addr);
    if (::bind(socketFd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(socketFd_, 4) != 0) {
      closeFd(socketFd_);
      if (lockFd_ < 0) {  // no lock and the address is taken: another copy runs
        notifyRunningCopy(key);
        return false;
      }
    }
  }
  return true;
}

void SingleInstance::listen(std::function<void()> onRaise) {
  if (socketFd_ < 0 || listener_.joinable()) return;
  if (::pipe2(wakeFds_, O_CLOEXEC) != 0) return;
  onRaise_ = std::move(onRaise);
  listener_ = std::thread([this] { listenLoop(); });
}

void SingleInstance::listenLoop() {
  for (;;) {
    pollfd fds[2] = {{socketFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    int n = ::poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || fds[1].revents != 0) return;
    if (fds[0].revents & POLLIN) {
      int client = ::accept4(socketFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        ::close(client);
        if (onRaise_) onRaise_();
      }
    }
  }
}

void SingleInstance::release() {
  if (listener_.joinable() && listener_.get_id() == std::this_thread::get_id()) {
    // Only exit() called from onRaise gets here (through the owner's destructor): the listener
    // is the thread running it and never goes back to its loop, so there is nothing to join.
    listener_.detach();
  } else if (listener_.joinable()) {
    const char stop = 'S';
    ssize_t ignored = ::write(wakeFds_[1], &stop, 1);
    (void)ignored;
    listener_.join();
  }
  closeFd(wakeFds_[0]);
  closeFd(wakeFds_[1]);
  closeFd(socketFd_);
  closeFd(lockFd_);
}
