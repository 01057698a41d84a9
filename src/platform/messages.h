// SPDX-License-Identifier: MIT
// Window messages as the game sees them: one plain record per event, in arrival order.
// The meanings (and the key codes) are the classic desktop ones the game's input code expects.
#pragma once
#include <cstdint>

enum MessageId : uint32_t {
  MSG_NONE = 0,
  MSG_DESTROY,  // the window is gone; the handler posts MSG_QUIT
  MSG_SIZE,     // wParam: SIZE_RESTORED or SIZE_MINIMIZED
  MSG_ERASEBKGND,
  MSG_CLOSE,  // close box, Alt+F4, or the game asking to quit
  MSG_QUIT,
  MSG_ACTIVATEAPP,  // wParam: 1 active, 0 inactive
  MSG_SETCURSOR,
  MSG_DISPLAYCHANGE,
  MSG_KEYDOWN,  // wParam: virtual-key code (VK_*), lParam: repeat count | scancode << 16
  MSG_KEYUP,
  MSG_CHAR,        // wParam: one Latin-1 byte (control characters 1..31 included)
  MSG_SYSKEYDOWN,  // keys pressed with the left Alt held
  MSG_SYSKEYUP,    // lParam bit 29 set while Alt is held
  MSG_MOUSEMOVE,   // lParam: (uint16)x | (uint16)y << 16 in 800 x 600 game coordinates
  MSG_LBUTTONDOWN,
  MSG_LBUTTONUP,
  MSG_LBUTTONDBLCLK,
  MSG_RBUTTONDOWN,
  MSG_RBUTTONUP,
  MSG_RBUTTONDBLCLK,
};

inline constexpr uint32_t SIZE_RESTORED = 0;
inline constexpr uint32_t SIZE_MINIMIZED = 1;
inline constexpr uint32_t KEY_ALT_FLAG = 1u << 29;     // in lParam of system key messages
inline constexpr uint32_t KEY_REPEAT_FLAG = 1u << 30;  // key down: the key was already down

// Mouse-button flags in wParam of mouse messages.
inline constexpr uint32_t MK_LBUTTON = 0x0001;
inline constexpr uint32_t MK_RBUTTON = 0x0002;

// Virtual-key codes. Codes 1 and 2 are the mouse buttons everywhere in the game; no key makes them.
inline constexpr uint32_t VK_LBUTTON = 1;
inline constexpr uint32_t VK_RBUTTON = 2;
inline constexpr uint32_t VK_BACK = 8;
inline constexpr uint32_t VK_TAB = 9;
inline constexpr uint32_t VK_RETURN = 13;
inline constexpr uint32_t VK_SHIFT = 16;
inline constexpr uint32_t VK_CONTROL = 17;
inline constexpr uint32_t VK_MENU = 18;
inline constexpr uint32_t VK_PAUSE = 19;
inline constexpr uint32_t VK_ESCAPE = 27;
inline constexpr uint32_t VK_SPACE = 32;
inline constexpr uint32_t VK_PRIOR = 33;
inline constexpr uint32_t VK_NEXT = 34;
inline constexpr uint32_t VK_END = 35;
inline constexpr uint32_t VK_HOME = 36;
inline constexpr uint32_t VK_LEFT = 37;
inline constexpr uint32_t VK_UP = 38;
inline constexpr uint32_t VK_RIGHT = 39;
inline constexpr uint32_t VK_DOWN = 40;
inline constexpr uint32_t VK_INSERT = 45;
inline constexpr uint32_t VK_DELETE = 46;
inline constexpr uint32_t VK_F1 = 112;
inline constexpr uint32_t VK_OTHER = 255;  // any key without a code of its own

struct Message {
  uint32_t msg = MSG_NONE;
  uint32_t wParam = 0;
  uint32_t lParam = 0;
};

inline constexpr uint32_t packMousePos(int x, int y) {
  return static_cast<uint32_t>(static_cast<uint16_t>(x)) |
         (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
}
// Follows the Shift key through the messages as they are taken, so Shift+Tab reads the Shift
// state of its own moment, however far input runs ahead of the game.
inline void trackShiftKey(const Message& m, bool& held) {
  if (m.wParam == VK_SHIFT && (m.msg == MSG_KEYDOWN || m.msg == MSG_KEYUP))
    held = m.msg == MSG_KEYDOWN;
}

inline constexpr int16_t mouseX(uint32_t lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
inline constexpr int16_t mouseY(uint32_t lParam) { return static_cast<int16_t>(lParam >> 16); }
