// SPDX-License-Identifier: MIT
// Turns SDL events into the game's window messages, as the game's input code expects them from
// a classic desktop: virtual-key codes, character messages for typed Latin-1 text (control
// characters included), system keys while the left Alt is held, mouse positions in 800 x 600
// game coordinates. Pure: it needs no SDL initialisation, so tests feed it hand-made events.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/messages.h"
#include "platform/sdl2/view_scale.h"

uint32_t virtualKeyFor(SDL_Keycode key);

class EventTranslator {
 public:
  // Appends the messages for one event to out. The viewport maps mouse positions.
  void translate(const SDL_Event& event, const GameViewport& viewport, std::deque<Message>& out);

 private:
  void key(const SDL_KeyboardEvent& e, std::deque<Message>& out);
  void text(const char* utf8, std::deque<Message>& out);
  uint32_t buttons_ = 0;  // MK_ flags of the buttons held
  bool leftAltHeld_ = false;
};

// Latin-1 text as UTF-8 (for titles and message boxes).
void latin1ToUtf8(const char* latin1, char* out, size_t capacity);
