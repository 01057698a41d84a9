// SPDX-License-Identifier: MIT
#include "platform/platform.h"

#include <cassert>

namespace {
std::unique_ptr<Platform> currentPlatform;
}

// Requires setPlatform to have installed a backend first; the assert checks it only when
// assertions are compiled in.
Platform& platform() {
  assert(currentPlatform && "no platform installed");
  return *currentPlatform;
}

bool hasPlatform() { return currentPlatform != nullptr; }

void setPlatform(std::unique_ptr<Platform> instance) { currentPlatform = std::move(instance); }
