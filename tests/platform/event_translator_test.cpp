// SPDX-License-Identifier: MIT
#include "platform/sdl2/event_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

SDL_Event keyEvent(bool down, SDL_Keycode sym, Uint16 mod, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event textEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event starts zeroed, so copying at most one byte less than the buffer keeps the text
  // terminated.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event buttonEvent(bool down, Uint8 button, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}

// Each run uses a new translator, so state such as a held Alt cannot carry over from one test to
// another.
std::vector<Message> run(const std::vector<SDL_Event>& events, GameViewport v = {}) {
  EventTranslator t;
  std::deque<Message> out;
  for (const SDL_Event& e : events) t.translate(e, v, out);
  return {out.begin(), out.end()};
}

TEST(EventTranslator, KeysAndTypedCharacters) {
  auto m = run({keyEvent(true, SDLK_b, 0), textEvent("b\xC3\xA9\xE2\x82\xAC"),
                keyEvent(false, SDLK_b, 0), keyEvent(true, SDLK_RETURN, 0),
                keyEvent(true, SDLK_a, KMOD_LCTRL), keyEvent(true, SDLK_KP_1, 0)});
  // Letters come as their upper-case key code, typed text as one MSG_CHAR per kept character,
  // Return adds character 13 by itself, Ctrl+A gives control code 1, and a keypad key without a
  // code of its own falls back to VK_OTHER.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {MSG_KEYDOWN, 'B'}, {MSG_CHAR, 'b'},          {MSG_CHAR, 0xE9},  // the euro sign is dropped
      {MSG_KEYUP, 'B'},   {MSG_KEYDOWN, VK_RETURN}, {MSG_CHAR, 13},   {MSG_KEYDOWN, 'A'},
      {MSG_CHAR, 1},      {MSG_KEYDOWN, VK_OTHER}};
  ASSERT_EQ(m.size(), expected.size());
  for (size_t i = 0; i < m.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m[i].msg, expected[i].first);
    EXPECT_EQ(m[i].wParam, expected[i].second);
  }
}

TEST(EventTranslator, AltEnterIsOnlyASystemKey) {
  auto m = run({keyEvent(true, SDLK_LALT, KMOD_LALT), keyEvent(true, SDLK_RETURN, KMOD_LALT),
                textEvent("x"), keyEvent(false, SDLK_RETURN, KMOD_LALT),
                keyEvent(false, SDLK_LALT, 0), textEvent("y")});
  // Six events give five messages: the text x typed while Alt is held yields nothing, and
  // Alt+Return gives no character 13.
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[1].msg, MSG_SYSKEYDOWN);
  EXPECT_EQ(m[2].msg, MSG_SYSKEYUP);
  EXPECT_EQ(m[2].wParam, VK_RETURN);
  EXPECT_NE(m[2].lParam & KEY_ALT_FLAG, 0u);
  EXPECT_EQ(m[3].msg, MSG_KEYUP);  // Alt released: no longer a system key
  EXPECT_EQ(m[3].lParam & KEY_ALT_FLAG, 0u);
  EXPECT_EQ(m[4].msg, MSG_CHAR);
  EXPECT_EQ(m[4].wParam, 'y');
  for (const Message& msg : m) EXPECT_NE(msg.msg, MSG_CHAR == msg.msg && msg.wParam == 13);
}

TEST(EventTranslator, NoKeyMakesTheMouseButtonCodes) {
  // Walks the keycodes up to 0x7F, then jumps to the keycodes SDL builds from scancodes, which
  // start at 0x40000000.
  for (SDL_Keycode k = 0; k < 0x4000011A; k = (k == 0x7F ? 0x40000000 : k + 1)) {
    uint32_t vk = virtualKeyFor(k);
    ASSERT_TRUE(vk != VK_LBUTTON && vk != VK_RBUTTON) << k;
  }
}

TEST(EventTranslator, MouseIsMappedThroughTheLetterbox) {
  GameViewport v = letterbox(1920, 1080);  // 1440 x 1080 centred: bars of 240 at the sides
  EXPECT_EQ(v.x, 240);
  EXPECT_EQ(v.w, 1440);
  // Positions are scaled from the 1440-wide picture: x 1679 is 1439 into it, and 1439 * 800 / 1440
  // = 799.4 gives 799; the centre 960, 540 becomes 400, 300.
  auto m = run({buttonEvent(true, SDL_BUTTON_LEFT, 240 + 1439, 1079),
                buttonEvent(false, SDL_BUTTON_LEFT, 100, 500),  // in the bar: nobody hears it
                buttonEvent(true, SDL_BUTTON_RIGHT, 960, 540, 2),
                buttonEvent(true, SDL_BUTTON_MIDDLE, 960, 540)},
               v);
  // The release in the bar and the middle button give no message; two clicks make the right press
  // a double-click.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].msg, MSG_LBUTTONDOWN);
  EXPECT_EQ(mouseX(m[0].lParam), 799);
  EXPECT_EQ(mouseY(m[0].lParam), 599);
  EXPECT_EQ(m[0].wParam, MK_LBUTTON);
  EXPECT_EQ(m[1].msg, MSG_RBUTTONDBLCLK);
  EXPECT_EQ(mouseX(m[1].lParam), 400);
  EXPECT_EQ(mouseY(m[1].lParam), 300);
  EXPECT_EQ(m[1].wParam, MK_RBUTTON);  // the left button went up in the bar
}

TEST(EventTranslator, Latin1BecomesUtf8WithinCapacity) {
  char out[8];
  latin1ToUtf8("a\xE9z", out, sizeof out);
  EXPECT_STREQ(out, "a\xC3\xA9z");
  // Each byte above 0x7F takes two: four of them need eight bytes plus the terminator, so only
  // three fit in eight, and no character is split.
  latin1ToUtf8("\xE9\xE9\xE9\xE9", out, sizeof out);
  EXPECT_STREQ(out, "\xC3\xA9\xC3\xA9\xC3\xA9");
}

}  // namespace
