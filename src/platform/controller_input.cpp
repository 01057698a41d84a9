// SPDX-License-Identifier: MIT
#include "platform/controller_input.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint32_t KEY_DOWN_LPARAM = 1;
constexpr uint32_t KEY_UP_LPARAM = 0xC0000001u;  // released, and it was down

// The keys of the buttons that are not directions (0: none), and the character a keyboard's
// key types with them (0: none).
struct ButtonKey {
  uint32_t key;
  uint32_t ch;
};
// Indexed by PadButton for the buttons before Up. Both shoulders send Tab; button() wraps the left
// one in Shift.
constexpr ButtonKey BUTTON_KEYS[] = {
    {VK_RETURN, 13},  // A
    {VK_ESCAPE, 27},  // B
    {'W', 0},         // X
    {'U', 0},         // Y
    {VK_F1, 0},       // Back
    {VK_PAUSE, 0},    // Start
    {VK_TAB, 9},      // left shoulder, with Shift
    {VK_TAB, 9},      // right shoulder
};
// In PadButton order from Up on: index - Up picks both the key and the Held slot.
constexpr uint32_t DIRECTION_KEYS[4] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};

// Compares through the signed difference, so it stays correct when the millisecond clock wraps:
// now 5 and at 0xFFFFFFF0 differ by 21, which counts as due.
bool due(uint32_t nowMs, uint32_t at) { return static_cast<int32_t>(nowMs - at) >= 0; }

}  // namespace

// Unknown ids get a new pad, so a button or axis event needs no prior added().
ControllerInput::Pad& ControllerInput::padFor(int id) {
  for (Pad& p : pads_)
    if (p.id == id) return p;
  pads_.push_back(Pad{});
  pads_.back().id = id;
  return pads_.back();
}

void ControllerInput::added(int pad) { padFor(pad); }

// An unknown pad is ignored. Every held button and the stick are released first, so no key stays
// down once the pad is gone.
void ControllerInput::removed(int pad, uint32_t nowMs, std::deque<Message>& out) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
  if (it == pads_.end()) return;
  // The pad is known, so button() finds it and adds none: `it` stays valid.
  for (size_t b = 0; b < BUTTONS; ++b)
    if (it->down[b]) button(pad, static_cast<PadButton>(b), false, nowMs, out);
  release(it->stick, out);
  pads_.erase(it);
}

void ControllerInput::press(Held& held, uint32_t key, uint32_t nowMs, std::deque<Message>& out) {
  held.key = key;
  // The first repeat comes after PAD_REPEAT_DELAY; poll() spaces later ones by PAD_REPEAT_EVERY.
  held.repeatAt = nowMs + PAD_REPEAT_DELAY;
  out.push_back({MSG_KEYDOWN, key, KEY_DOWN_LPARAM});
}

void ControllerInput::release(Held& held, std::deque<Message>& out) {
  // Key 0 means nothing is held, so a second release sends no extra key-up.
  if (held.key == 0) return;
  out.push_back({MSG_KEYUP, held.key, KEY_UP_LPARAM});
  held.key = 0;
}

void ControllerInput::button(int pad, PadButton which, bool down, uint32_t nowMs,
                             std::deque<Message>& out) {
  const auto index = static_cast<size_t>(which);
  if (index >= BUTTONS) return;
  Pad& p = padFor(pad);
  // A repeated report of the same state sends nothing, keeping key-downs and key-ups paired.
  if (p.down[index] == down) return;
  p.down[index] = down;
  // Buttons from Up on are directions and repeat while held; the others send a single down and up.
  if (which >= PadButton::Up) {
    Held& held = p.pad[index - static_cast<size_t>(PadButton::Up)];
    if (down) press(held, DIRECTION_KEYS[index - static_cast<size_t>(PadButton::Up)], nowMs, out);
    else release(held, out);
    return;
  }
  const ButtonKey& k = BUTTON_KEYS[index];
  const bool shifted = which == PadButton::LeftShoulder;
  if (down) {
    // Shift goes down before Tab and up after it, so the receiver sees Shift+Tab.
    if (shifted) out.push_back({MSG_KEYDOWN, VK_SHIFT, KEY_DOWN_LPARAM});
    out.push_back({MSG_KEYDOWN, k.key, KEY_DOWN_LPARAM});
    if (k.ch) out.push_back({MSG_CHAR, k.ch, KEY_DOWN_LPARAM});
  } else {
    out.push_back({MSG_KEYUP, k.key, KEY_UP_LPARAM});
    if (shifted) out.push_back({MSG_KEYUP, VK_SHIFT, KEY_UP_LPARAM});
  }
}

void ControllerInput::axis(int pad, PadAxis which, int value, uint32_t nowMs,
                           std::deque<Message>& out) {
  Pad& p = padFor(pad);
  (which == PadAxis::LeftX ? p.x : p.y) = value;
  // The larger axis decides, and a tie goes horizontal. Between PAD_DEAD_ZONE and PAD_PRESS_ZONE
  // the held key is kept, so a stick near one threshold does not flicker.
  const int ax = std::abs(p.x), ay = std::abs(p.y);
  const int reach = std::max(ax, ay);
  uint32_t wanted = p.stick.key;
  if (reach < PAD_DEAD_ZONE) wanted = 0;
  else if (reach > PAD_PRESS_ZONE)
    wanted = ax >= ay ? (p.x < 0 ? VK_LEFT : VK_RIGHT) : (p.y < 0 ? VK_UP : VK_DOWN);
  if (wanted == p.stick.key) return;
  // A change of direction releases the old key before pressing the new one.
  release(p.stick, out);
  if (wanted) press(p.stick, wanted, nowMs, out);
}

void ControllerInput::poll(uint32_t nowMs, std::deque<Message>& out) {
  // At most one repeat per held key per poll. The next one is timed from now, so a late poll sends
  // no burst.
  auto repeat = [&](Held& held) {
    if (held.key == 0 || !due(nowMs, held.repeatAt)) return;
    out.push_back({MSG_KEYDOWN, held.key, KEY_DOWN_LPARAM | KEY_REPEAT_FLAG});
    held.repeatAt = nowMs + PAD_REPEAT_EVERY;
  };
  for (Pad& p : pads_) {
    for (Held& held : p.pad) repeat(held);
    repeat(p.stick);
  }
}

int ControllerInput::msUntilRepeat(uint32_t nowMs) const {
  // -1 when nothing is held; an overdue repeat counts as 0.
  int soonest = -1;
  auto consider = [&](const Held& held) {
    if (held.key == 0) return;
    const int wait = due(nowMs, held.repeatAt) ? 0 : static_cast<int>(held.repeatAt - nowMs);
    if (soonest < 0 || wait < soonest) soonest = wait;
  };
  for (const Pad& p : pads_) {
    for (const Held& held : p.pad) consider(held);
    consider(p.stick);
  }
  return soonest;
}

int ControllerInput::shortenWait(int timeoutMs, uint32_t nowMs) const {
  const int repeat = msUntilRepeat(nowMs);
  // A pending repeat replaces a negative timeout or a longer one: timeout 50 with a repeat in 120
  // stays 50, and timeout -1 becomes 120.
  return repeat >= 0 && (timeoutMs < 0 || repeat < timeoutMs) ? repeat : timeoutMs;
}
