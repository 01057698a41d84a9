// SPDX-License-Identifier: MIT
// SDL's game controllers for the game: opened when SDL reports one plugged in (those present at
// start-up are reported too) and closed when it goes; their buttons and left stick pass through
// the shared translator into key messages.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/controller_input.h"
#include "platform/messages.h"

// The game's button for an SDL controller button; false for a button the game leaves alone.
bool padButtonFor(int sdlButton, PadButton& out);

class SdlControllers {
 public:
  SdlControllers() = default;
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;
  ~SdlControllers() { closeAll(); }

  // Takes a controller event (true) and appends its messages; any other event is left alone.
  bool handle(const SDL_Event& event, uint32_t nowMs, std::deque<Message>& out);
  void poll(uint32_t nowMs, std::deque<Message>& out) { input_.poll(nowMs, out); }
  int msUntilRepeat(uint32_t nowMs) const { return input_.msUntilRepeat(nowMs); }
  int shortenWait(int timeoutMs, uint32_t nowMs) const {
    return input_.shortenWait(timeoutMs, nowMs);
  }
  void closeAll();

 private:
  struct Open {
    SDL_JoystickID id;
    SDL_GameController* controller;
  };
  std::vector<Open> open_;
  ControllerInput input_;
};
