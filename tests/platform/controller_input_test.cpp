// SPDX-License-Identifier: MIT
// Game controllers become keys: buttons, the pad's directions and their repeat, the stick's dead
// zone, and what a controller that is pulled out lets go of.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/controller_input.h"
#include "platform/headless/headless_platform.h"

namespace {

// Messages as short text: "d38" key down, "r38" a repeat, "u38" key up, "c13" a character.
std::string text(std::deque<Message>& out) {
  std::string s;
  for (const Message& m : out) {
    if (!s.empty()) s += ' ';
    if (m.msg == MSG_CHAR) s += 'c';
    else if (m.msg == MSG_KEYUP) s += 'u';
    else s += (m.lParam & KEY_REPEAT_FLAG) ? 'r' : 'd';
    s += std::to_string(m.wParam);
  }
  out.clear();
  return s;
}

}  // namespace

TEST(ControllerInput, ButtonsBecomeTheKeysOfTheirMeaning) {
  struct Case {
    PadButton button;
    const char* down;
    const char* up;
  } cases[] = {
      {PadButton::A, "d13 c13", "u13"},                  // Enter
      {PadButton::B, "d27 c27", "u27"},                  // Escape
      {PadButton::Start, "d19", "u19"},                  // Pause
      {PadButton::X, "d87", "u87"},                      // W: the wand
      {PadButton::Y, "d85", "u85"},                      // U: undo
      {PadButton::Back, "d112", "u112"},                 // F1: help
      {PadButton::LeftShoulder, "d16 d9 c9", "u9 u16"},  // Shift+Tab
      {PadButton::RightShoulder, "d9 c9", "u9"},         // Tab
      {PadButton::Left, "d37", "u37"},
      {PadButton::Down, "d40", "u40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.down);
    ControllerInput pads;
    std::deque<Message> out;
    pads.button(3, c.button, true, 0, out);
    pads.button(3, c.button, true, 5, out);  // reported twice: once
    EXPECT_EQ(text(out), c.down);
    pads.button(3, c.button, false, 10, out);
    EXPECT_EQ(text(out), c.up);
  }
}

TEST(ControllerInput, AHeldDirectionRepeatsAfterADelayWithoutFlooding) {
  ControllerInput pads;
  std::deque<Message> out;
  EXPECT_EQ(pads.msUntilRepeat(0), -1);
  pads.button(0, PadButton::Right, true, 1000, out);
  EXPECT_EQ(text(out), "d39");
  EXPECT_EQ(pads.msUntilRepeat(1100), static_cast<int>(PAD_REPEAT_DELAY) - 100);
  pads.poll(1000 + PAD_REPEAT_DELAY - 1, out);
  EXPECT_EQ(text(out), "");
  pads.poll(1000 + PAD_REPEAT_DELAY, out);
  EXPECT_EQ(text(out), "r39");
  pads.poll(1000 + PAD_REPEAT_DELAY + PAD_REPEAT_EVERY, out);
  EXPECT_EQ(text(out), "r39");
  pads.poll(60000, out);  // a long stall: one repeat, not hundreds
  EXPECT_EQ(text(out), "r39");
  pads.button(0, PadButton::Right, false, 60001, out);
  EXPECT_EQ(text(out), "u39");
  pads.poll(90000, out);
  EXPECT_EQ(text(out), "");
  EXPECT_EQ(pads.msUntilRepeat(90000), -1);
}

TEST(ControllerInput, TheStickPressesPastItsZoneAndLetsGoInTheDeadZone) {
  struct Step {
    PadAxis axis;
    int value;
    const char* keys;
  } steps[] = {
      {PadAxis::LeftX, PAD_DEAD_ZONE + 1, ""},      // still within the press zone: nothing
      {PadAxis::LeftX, PAD_PRESS_ZONE + 1, "d39"},  // right
      {PadAxis::LeftX, PAD_PRESS_ZONE - 1, ""},     // back between the zones: still held
      {PadAxis::LeftY, -30000, "u39 d38"},          // up is now the larger axis
      {PadAxis::LeftX, 0, ""},
      {PadAxis::LeftY, -(PAD_DEAD_ZONE - 1), "u38"},  // at rest
      {PadAxis::LeftY, 32767, "d40"},
  };
  ControllerInput pads;
  std::deque<Message> out;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    pads.axis(0, s.axis, s.value, 0, out);
    EXPECT_EQ(text(out), s.keys);
  }
}

TEST(ControllerInput, AControllerPulledOutLetsGoOfWhatItHeldAndTheOtherPlaysOn) {
  ControllerInput pads;
  std::deque<Message> out;
  pads.added(1);
  pads.added(2);
  pads.button(1, PadButton::Up, true, 0, out);
  pads.button(1, PadButton::A, true, 0, out);
  pads.axis(1, PadAxis::LeftX, -20000, 0, out);
  pads.button(2, PadButton::Down, true, 0, out);
  EXPECT_EQ(text(out), "d38 d13 c13 d37 d40");
  pads.removed(1, 10, out);
  EXPECT_EQ(text(out), "u13 u38 u37");
  EXPECT_EQ(pads.padCount(), 1);
  pads.poll(PAD_REPEAT_DELAY, out);
  EXPECT_EQ(text(out), "r40");
  pads.removed(7, 10, out);  // never seen: nothing
  EXPECT_EQ(text(out), "");
}

TEST(ControllerInput, TheHeadlessPlatformRepeatsOnItsClock) {
  HeadlessPlatform p;
  p.injectPadAdded();
  p.injectPadButton(PadButton::Left, true);
  Message m;
  ASSERT_TRUE(p.peekMessage(m));
  EXPECT_EQ(m.msg, static_cast<uint32_t>(MSG_KEYDOWN));
  EXPECT_FALSE(p.peekMessage(m));
  p.waitMessage(-1);  // wakes for the repeat instead of stalling
  EXPECT_EQ(p.clockMs(), static_cast<int64_t>(PAD_REPEAT_DELAY));
  EXPECT_EQ(p.stallCount(), 0);
  ASSERT_TRUE(p.peekMessage(m));
  EXPECT_EQ(m.wParam, VK_LEFT);
  EXPECT_NE(m.lParam & KEY_REPEAT_FLAG, 0u);
  p.injectPadRemoved();
  ASSERT_TRUE(p.peekMessage(m));
  EXPECT_EQ(m.msg, static_cast<uint32_t>(MSG_KEYUP));
  EXPECT_EQ(p.padCount(), 0);
}
