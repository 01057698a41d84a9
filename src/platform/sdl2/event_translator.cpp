// SPDX-License-Identifier: MIT
#include "platform/sdl2/event_translator.h"

#include <algorithm>

// Maps an SDL keycode to the game's virtual-key code: letters become upper-case ASCII (SDLK_a
// gives 'A'), digits keep their ASCII value, F1 to F12 count up from VK_F1, and left and right
// modifier keys share one code.
uint32_t virtualKeyFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<uint32_t>(key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    default: return VK_OTHER;  // never 1 or 2: those are the mouse buttons to the game
  }
}

void EventTranslator::key(const SDL_KeyboardEvent& e, std::deque<Message>& out) {
  const bool down = e.type == SDL_KEYDOWN;
  // The modifier bits set the flag first; for the left Alt key itself, its own press or release
  // then decides.
  leftAltHeld_ = (e.keysym.mod & KMOD_LALT) != 0;
  if (e.keysym.sym == SDLK_LALT) leftAltHeld_ = down;
  const uint32_t vk = virtualKeyFor(e.keysym.sym);
  // Key-message layout: repeat count 1 in the low bits, the scancode's low byte in bits 16 to 23,
  // bit 30 for a key already down, bit 31 for a release. A release of scancode 4 gives 1 | 4 << 16
  // | 3 << 30 = 0xC0040001.
  uint32_t lParam = 1 | ((static_cast<uint32_t>(e.keysym.scancode) & 0xFF) << 16);
  if (leftAltHeld_) lParam |= KEY_ALT_FLAG;
  if (down && e.repeat) lParam |= 1u << 30;      // the key was already down
  if (!down) lParam |= (1u << 30) | (1u << 31);  // released
  // While left Alt is held, every key, Enter included, goes out only as a system key, and no
  // character message follows.
  if (leftAltHeld_) {
    // System keys: the game reacts only to Alt+Enter released, and Enter alone is not sent.
    out.push_back({down ? MSG_SYSKEYDOWN : MSG_SYSKEYUP, vk, lParam});
    return;
  }
  out.push_back({down ? MSG_KEYDOWN : MSG_KEYUP, vk, lParam});
  // Only presses type characters; releases end here.
  if (!down) return;
  // Keys that type control characters (SDL sends no text for them).
  uint32_t ch = 0;
  if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) ch = vk;
  else if ((e.keysym.mod & KMOD_CTRL) && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
  if (ch) out.push_back({MSG_CHAR, ch, lParam});
}

// Decodes UTF-8 by hand: the lead byte gives the length and its payload bits, and each
// continuation byte adds six more. A stray continuation or invalid lead byte is skipped alone; a
// sequence cut short is dropped and decoding resumes at the byte that cut it. 'é' as C3 A9 gives
// (0x03 << 6) | 0x29 = 0xE9, which is kept.
void EventTranslator::text(const char* utf8, std::deque<Message>& out) {
  if (leftAltHeld_) return;  // Alt+letter is a system character, not typed text
  const auto* s = reinterpret_cast<const uint8_t*>(utf8);
  for (size_t i = 0; s[i];) {
    uint32_t cp;
    size_t len;
    if (s[i] < 0x80) {
      cp = s[i];
      len = 1;
    } else if ((s[i] & 0xE0) == 0xC0) {
      cp = s[i] & 0x1Fu;
      len = 2;
    } else if ((s[i] & 0xF0) == 0xE0) {
      cp = s[i] & 0x0Fu;
      len = 3;
    } else if ((s[i] & 0xF8) == 0xF0) {
      cp = s[i] & 0x07u;
      len = 4;
    } else {
      ++i;
      continue;
    }
    size_t j = 1;
    // The loop stops at the first non-continuation byte, the terminating NUL included, so it never
    // reads past the string.
    for (; j < len && (s[i + j] & 0xC0) == 0x80; ++j) cp = (cp << 6) | (s[i + j] & 0x3Fu);
    i += j;
    if (j < len) continue;  // broken sequence
    // The game types single bytes: printable Latin-1 only (control characters come from keys).
    if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF)) out.push_back({MSG_CHAR, cp, 1});
  }
}

// buttons_ and leftAltHeld_ carry over between events, so events must be fed in arrival order.
// Losing focus clears both, so no button or Alt counts as held when focus returns.
void EventTranslator::translate(const SDL_Event& event, const GameViewport& viewport,
                                std::deque<Message>& out) {
  int gx = 0, gy = 0;
  switch (event.type) {
    case SDL_QUIT: out.push_back({MSG_CLOSE, 0, 0}); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.push_back({MSG_CLOSE, 0, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({MSG_ACTIVATEAPP, 1, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          buttons_ = 0;
          leftAltHeld_ = false;
          out.push_back({MSG_ACTIVATEAPP, 0, 0});
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        // Minimising and hiding both report SIZE_MINIMIZED; restoring, maximising and showing all
        // report SIZE_RESTORED.
        case SDL_WINDOWEVENT_HIDDEN: out.push_back({MSG_SIZE, SIZE_MINIMIZED, 0}); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: out.push_back({MSG_SIZE, SIZE_RESTORED, 0}); break;
        default: break;
      }
      break;
    case SDL_DISPLAYEVENT: out.push_back({MSG_DISPLAYCHANGE, 0, 0}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(event.key, out); break;
    case SDL_TEXTINPUT: text(event.text.text, out); break;
    case SDL_MOUSEMOTION:
      // Motion outside the picture is dropped; the message carries the held buttons and the packed
      // game position.
      if (viewport.toGame(event.motion.x, event.motion.y, gx, gy))
        out.push_back({MSG_MOUSEMOVE, buttons_, packMousePos(gx, gy)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const bool left = event.button.button == SDL_BUTTON_LEFT;
      if (!left && event.button.button != SDL_BUTTON_RIGHT) break;  // middle, extra: dropped
      const uint32_t flag = left ? MK_LBUTTON : MK_RBUTTON;
      // The held-button state changes before the viewport check, so a release outside the picture
      // still clears its flag.
      buttons_ = down ? (buttons_ | flag) : (buttons_ & ~flag);
      // Like a window without mouse capture: clicks outside the picture reach nobody.
      if (!viewport.toGame(event.button.x, event.button.y, gx, gy)) break;
      uint32_t msg;
      // SDL's click count turns a second quick press into a double-click message in place of a
      // down message.
      if (down && event.button.clicks >= 2) msg = left ? MSG_LBUTTONDBLCLK : MSG_RBUTTONDBLCLK;
      else if (down) msg = left ? MSG_LBUTTONDOWN : MSG_RBUTTONDOWN;
      else msg = left ? MSG_LBUTTONUP : MSG_RBUTTONUP;
      out.push_back({msg, buttons_, packMousePos(gx, gy)});
      break;
    }
    default: break;
  }
}

// Each byte from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC3 0xA9. Stops before a character
// that would not fit with the terminator, so with nonzero capacity the output always ends in NUL;
// a null input gives an empty string.
void latin1ToUtf8(const char* latin1, char* out, size_t capacity) {
  if (capacity == 0) return;
  size_t n = 0;
  for (const auto* s = reinterpret_cast<const uint8_t*>(latin1); s && *s; ++s) {
    if (*s < 0x80) {
      if (n + 1 >= capacity) break;
      out[n++] = static_cast<char>(*s);
    } else {
      if (n + 2 >= capacity) break;
      out[n++] = static_cast<char>(0xC0 | (*s >> 6));
      out[n++] = static_cast<char>(0x80 | (*s & 0x3F));
    }
  }
  out[n] = '\0';
}
