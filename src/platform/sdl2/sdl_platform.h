// SPDX-License-Identifier: MIT
// The SDL2 backend: one window, SDL events turned into the game's messages, the back buffer shown
// through one streaming texture, the audio device, message boxes and the single-instance lock.
#pragma once
#include <memory>

#include "platform/platform.h"

std::unique_ptr<Platform> createSdlPlatform();
