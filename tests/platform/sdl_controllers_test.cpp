// SDL's controller events reach the game as keys; other events are left to the event translator.
// Hand-made events: no SDL start-up and no controller is needed.
#include "platform/sdl2/sdl_controllers.h"

#include <gtest/gtest.h>

#include <deque>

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
