// SPDX-License-Identifier: MIT
// SDL's controller events reach the game as keys; other events are left to the event translator.
// Hand-made events first (no SDL start-up), then the backend with a virtual controller.
#include "platform/sdl2/sdl_controllers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdl2/sdl_platform.h"

namespace {

SDL_Event padButton(bool down, Uint8 button, SDL_JoystickID which = 4) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = which;
  e.cbutton.button = button;
  return e;
}

SDL_Event padAxis(Uint8 axis, Sint16 value, SDL_JoystickID which = 4) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

}  // namespace

TEST(SdlControllers, ButtonsAndTheLeftStickBecomeKeysAndTheRestIsLeftAlone) {
  SdlControllers pads;
  std::deque<Message> out;
  EXPECT_TRUE(pads.handle(padButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP), 0, out));
  EXPECT_TRUE(pads.handle(padButton(false, SDL_CONTROLLER_BUTTON_DPAD_UP), 5, out));
  EXPECT_TRUE(pads.handle(padButton(true, SDL_CONTROLLER_BUTTON_START), 6, out));
  // The right stick and the guide button are the controller's, but the game uses neither.
  EXPECT_TRUE(pads.handle(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 30000), 7, out));
  EXPECT_TRUE(pads.handle(padButton(true, SDL_CONTROLLER_BUTTON_GUIDE), 7, out));
  EXPECT_TRUE(pads.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000), 8, out));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(pads.handle(key, 9, out));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].msg, static_cast<uint32_t>(MSG_KEYDOWN));
  EXPECT_EQ(out[0].wParam, VK_UP);
  EXPECT_EQ(out[1].msg, static_cast<uint32_t>(MSG_KEYUP));
  EXPECT_EQ(out[2].wParam, VK_PAUSE);
  EXPECT_EQ(out[3].wParam, VK_DOWN);
  EXPECT_EQ(pads.msUntilRepeat(8), static_cast<int>(PAD_REPEAT_DELAY));
}

TEST(SdlControllers, AControllerRemovedLetsGoOfItsKeys) {
  SdlControllers pads;
  std::deque<Message> out;
  pads.handle(padButton(true, SDL_CONTROLLER_BUTTON_A, 9), 0, out);
  out.clear();
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 9;
  EXPECT_TRUE(pads.handle(removed, 1, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].msg, static_cast<uint32_t>(MSG_KEYUP));
  EXPECT_EQ(out[0].wParam, VK_RETURN);
}

// The real backend with SDL's own virtual controller (no display needed: the dummy video
// driver): plugged in during play it is heard, and pulled out while a direction is held it lets
// the key go.
TEST(SdlControllers, AControllerPluggedInDuringPlayIsHeardAndLetGoWhenPulledOut) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::unique_ptr<Platform> sdl = createSdlPlatform();
  unsetenv("SDL_VIDEODRIVER");
  Message m;
  while (sdl->peekMessage(m)) {
  }
  const int index =
      SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0 || !SDL_IsGameController(index)) GTEST_SKIP() << "no virtual controllers here";
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  auto pump = [&] {
    for (int i = 0; i < 5; ++i) {
      // A slow machine may see the held Right repeat: repeats are not counted.
      while (sdl->peekMessage(m))
        if (!(m.msg == MSG_KEYDOWN && (m.lParam & KEY_REPEAT_FLAG)))
          seen.emplace_back(m.msg, m.wParam);
      SDL_Delay(5);
    }
  };
  pump();  // the controller is reported and opened
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  pump();
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  pump();
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{MSG_KEYDOWN, VK_RETURN},
                                                               {MSG_CHAR, 13},
                                                               {MSG_KEYUP, VK_RETURN},
                                                               {MSG_KEYDOWN, VK_RIGHT},
                                                               {MSG_KEYUP, VK_RIGHT}};
  EXPECT_EQ(seen, expected);
}
