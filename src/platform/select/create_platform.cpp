// SPDX-License-Identifier: MIT
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "platform/sdl2/sdl_platform.h"

// Every kind other than Headless gets the SDL backend, and the caller owns the returned platform.
std::unique_ptr<Platform> createPlatform(PlatformKind kind) {
  if (kind == PlatformKind::Headless) return std::make_unique<HeadlessPlatform>();
  return createSdlPlatform();
}
