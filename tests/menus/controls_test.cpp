// SPDX-License-Identifier: MIT
// The five controls: check box on the press, slider values and drags, a bar without pictures,
// the edit field's limits, button prompts, appearance sparks.
#include <cmath>
#include <limits>
#include <string>

#include "effects/effects.h"
#include "graphics/sprite.h"
#include "menu_fixture.h"
#include "menus/button_control.h"
#include "menus/checkbox_control.h"
#include "menus/edit_control.h"
#include "menus/progress_control.h"
#include "menus/static_control.h"
#include "platform/messages.h"

namespace {

TEST_F(MenuTest, CheckBoxActsOnThePress) {
  putMenu("m", "0=box\r\n",
          "[box]\r\ntype=checkbox\r\nx=10\r\ny=10\r\nxs=20\r\nys=20\r\nvalue=1\r\n");
  RecordingMenu* menu = show("m");
  auto* box = static_cast<CheckboxControl*>(menu->findChild("box"));
  ASSERT_TRUE(box->checked);
  press(20, 20);
  EXPECT_FALSE(box->checked);
  EXPECT_EQ(menu->commands, std::vector<std::string>{"box"});
  release(20, 20);
  EXPECT_EQ(menu->commands.size(), 1u);
  EXPECT_FALSE(box->pressed);
}

class SliderTest : public MenuTest {
 protected:
  // A 200 px bar from x 100 with a 20 px knob: the control reaches from 90 to 310.
  ProgressControl* slider() {
    giveArt("bar_full.tga", 200, 10);
    giveArt("bar_empty.tga", 200, 10);
    giveArt("knob.tga", 20, 20);
    putMenu("m", "0=s\r\n",
            "[s]\r\ntype=progress\r\nx=100\r\ny=50\r\npath=knob.tga\r\n"
            "leftpath=bar_full.tga\r\nrightpath=bar_empty.tga\r\n");
    menu = show("m");
    return static_cast<ProgressControl*>(menu->findChild("s"));
  }
  RecordingMenu* menu = nullptr;
};

TEST_F(SliderTest, PressSetsTheValueFromTheMouseAndSnapsNearZero) {
  ProgressControl* s = slider();
  EXPECT_EQ(s->barLength, 200);
  EXPECT_EQ(s->x, 90);
  EXPECT_EQ(s->width, 220);
  struct Case {
    int x;
    float value;
  };
  // 101 gives 0.005, under 0.01: nothing; 102 gives exactly 0.01, kept.
  const Case cases[] = {{91, 0.0f},  {101, 0.0f}, {102, 0.01f},
                        {200, 0.5f}, {300, 1.0f}, {309, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    press(c.x, 55);
    release(c.x, 55);
    EXPECT_FLOAT_EQ(s->value, c.value);
  }
  // A command at the press and one at the release, whose mouse move comes while still pressed.
  EXPECT_EQ(menu->commands.size(), 2 * std::size(cases));
}

TEST_F(SliderTest, DragFollowsTheKnobPastTheEnds) {
  ProgressControl* s = slider();
  press(200, 55);
  move(400, 300);  // far right and below: the slider keeps the mouse while dragged
  EXPECT_EQ(menu->hoverChild, s);
  EXPECT_FLOAT_EQ(s->value, 1.0f);
  move(0, 55);
  EXPECT_FLOAT_EQ(s->value, 0.0f);
  release(0, 55);
  move(150, 55);  // released: moving no longer changes it
  EXPECT_FLOAT_EQ(s->value, 0.0f);
  EXPECT_EQ(menu->commands.size(), 4u);  // the press, two drag steps, the release's move
}

TEST_F(MenuTest, SetValueClampsAndTurnsNanIntoZero) {
  ProgressControl bar;
  const float cases[][2] = {{0.004f, 0.0f},
                            {-3.0f, 0.0f},
                            {0.5f, 0.5f},
                            {7.0f, 1.0f},
                            {std::numeric_limits<float>::infinity(), 1.0f},
                            {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    bar.setValue(c[0]);
    EXPECT_EQ(bar.value, c[1]);
  }
}

TEST_F(MenuTest, BarWithoutPicturesIgnoresInput) {
  putMenu("m", "0=s\r\n", "[s]\r\ntype=progress\r\nx=100\r\ny=50\r\nxs=100\r\nys=20\r\n");
  RecordingMenu* menu = show("m");
  auto* s = static_cast<ProgressControl*>(menu->findChild("s"));
  EXPECT_EQ(s->barLength, 0);
  press(150, 60);
  move(160, 60);
  release(160, 60);
  menu->setHoverChild(s);
  key(VK_RIGHT);
  EXPECT_FLOAT_EQ(s->value, 0.4f);
  EXPECT_TRUE(menu->commands.empty());
  EXPECT_FALSE(std::isnan(s->value));
}

TEST_F(MenuTest, EditFieldTakesNineCharactersFrom32To255) {
  putMenu("m", "0=e\r\n", "[e]\r\ntype=edit\r\nx=0\r\ny=0\r\nxs=100\r\nys=20\r\n");
  show("m");
  auto* e = static_cast<EditControl*>(manager->currentMenu()->findChild("e"));
  struct Case {
    uint32_t ch;
    bool taken;
  };
  const Case cases[] = {{31, false}, {32, true},   {'A', true},
                        {255, true}, {256, false}, {8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(e->onChar(c.ch, 0), c.taken);
  }
  EXPECT_EQ(e->text.view(), std::string_view(" A\xFF", 3));
  for (char c : std::string("bcdefg")) e->onChar(static_cast<uint8_t>(c), 0);
  EXPECT_EQ(e->text.size(), 9u);
  EXPECT_FALSE(e->onChar('z', 0));  // the tenth
  EXPECT_EQ(e->text.size(), 9u);
}

TEST_F(MenuTest, EditKeysMoveTheCaretAndDelete) {
  EditControl e;
  e.setText("abcdefghijkl");  // longer than the field: cut to nine
  EXPECT_EQ(e.text.view(), "abcdefghi");
  EXPECT_EQ(e.caret, 9u);
  EXPECT_FALSE(e.keyDown(VK_DELETE, 0));  // nothing after the caret
  EXPECT_TRUE(e.keyDown(VK_HOME, 0));
  EXPECT_FALSE(e.keyDown(VK_BACK, 0));  // nothing before it
  EXPECT_TRUE(e.keyDown(VK_LEFT, 0));
  EXPECT_EQ(e.caret, 0u);
  EXPECT_TRUE(e.keyDown(VK_DELETE, 0));
  EXPECT_TRUE(e.keyDown(VK_RIGHT, 0));
  EXPECT_TRUE(e.keyDown(VK_BACK, 0));
  EXPECT_EQ(e.text.view(), "cdefghi");
  EXPECT_TRUE(e.onChar('X', 0));
  EXPECT_EQ(e.text.view(), "Xcdefghi");
  EXPECT_EQ(e.caret, 1u);
  EXPECT_TRUE(e.keyDown(VK_END, 0));
  EXPECT_TRUE(e.keyDown(VK_RIGHT, 0));
  EXPECT_EQ(e.caret, 8u);
  EXPECT_FALSE(e.keyDown('Q', 0));
}

// Up and Down spell a name without typing: the letter at the caret turns round A-Z, a-z, 0-9.
TEST_F(MenuTest, EditArrowsTurnTheLetterAtTheCaret) {
  struct Case {
    const char* text;
    size_t caret;
    uint32_t key;
    bool handled;
    const char* after;
    size_t caretAfter;
  };
  const Case cases[] = {
      {"", 0, VK_UP, true, "A", 0},                    // past the end a letter starts, caret on it
      {"", 0, VK_DOWN, true, "9", 0},                  // from the other end
      {"Ab", 1, VK_UP, true, "Ac", 1},                 // the letter under the caret turns
      {"Z", 0, VK_UP, true, "a", 0},                   // capitals go on to small letters
      {"9", 0, VK_UP, true, "A", 0},                   // and round again
      {"A", 0, VK_DOWN, true, "9", 0},                 // and back
      {"-x", 0, VK_UP, true, "Ax", 0},                 // a sign outside the round starts it
      {"abcdefghi", 9, VK_UP, false, "abcdefghi", 9},  // a full field takes no new letter
  };
  for (const Case& c : cases) {
    EditControl e;
    e.setText(c.text);
    e.caret = c.caret;
    EXPECT_TRUE(e.wantsKey(c.key));
    EXPECT_EQ(e.keyDown(c.key, 0), c.handled) << c.text;
    EXPECT_EQ(e.text.view(), c.after) << c.text;
    EXPECT_EQ(e.caret, c.caretAfter) << c.text;
  }
}

TEST_F(MenuTest, PromptCyclesAreRefusedAndChainsKept) {
  putMenu("m", "0=a\r\n1=self\r\n",
          "[a]\r\ntype=button\r\nprompt=b\r\n[b]\r\ntype=button\r\nprompt=c\r\n"
          "[c]\r\ntype=button\r\nprompt=A\r\n[self]\r\ntype=button\r\nprompt=self\r\n");
  Menu* menu = show("m");
  auto* a = static_cast<ButtonControl*>(menu->findChild("a"));
  ASSERT_NE(a->prompt, nullptr);
  EXPECT_STREQ(a->prompt->name.c_str(), "b");
  ASSERT_NE(a->prompt->prompt, nullptr);
  EXPECT_STREQ(a->prompt->prompt->name.c_str(), "c");
  EXPECT_EQ(a->prompt->prompt->prompt, nullptr);  // "A" is already on the chain
  EXPECT_EQ(static_cast<ButtonControl*>(menu->findChild("self"))->prompt, nullptr);
  a->setPromptText("go");
  EXPECT_STREQ(a->prompt->text.c_str(), "go");
}

int effectCount() {
  int n = 0;
  for (Effect* e = effectManager()->head; e; e = e->next) ++n;
  return n;
}

TEST_F(MenuTest, DelayedControlSparksInTheStepBeforeItAppears) {
  giveArt("pic.tga", 10, 10);
  putMenu("m", "0=s\r\n", "[s]\r\ntype=static\r\nx=5\r\ny=5\r\npath=pic.tga\r\nphase=500\r\n");
  Menu* menu = show("m");
  auto* s = static_cast<StaticControl*>(menu->findChild("s"));
  createEffectManager();
  int sparkStep = -1;
  for (int step = 1; step <= 30; ++step) {
    const int before = effectCount();
    menu->update(20);
    if (effectCount() > before) {
      EXPECT_EQ(sparkStep, -1) << "sparks twice";
      sparkStep = step;
    }
    EXPECT_EQ(s->waitingToAppear(), s->age < 500);
  }
  EXPECT_EQ(sparkStep, 24);  // the step in which the age becomes 480
  destroyEffectManager();
}

TEST_F(MenuTest, AnimatedStaticStartsAtItsFirstFrameWhenShown) {
  // Four frames of 10 rows stacked in a 10 x 40 picture, frame k coloured k + 1.
  Sprite* strip = giveArt("strip.tga", 10, 40);
  for (int row = 0; row < 40; ++row)
    for (int col = 0; col < 10; ++col)
      strip->pixels[row * 10 + col] = static_cast<uint16_t>(row / 10 + 1);
  putMenu("m", "0=s\r\n",
          "[s]\r\ntype=static\r\nx=0\r\ny=0\r\npath=strip.tga\r\nlength=4\r\nperiod=400\r\n");
  Menu* menu = show("m");
  EXPECT_EQ(menu->findChild("s")->height, 10);
  Sprite* target = CreateSprite(800, 600, "");
  const int ages[] = {0, 80, 100, 220, 399, 400, 520};
  const uint16_t frames[] = {1, 1, 2, 3, 4, 1, 2};
  for (size_t i = 0; i < std::size(ages); ++i) {
    SCOPED_TRACE(ages[i]);
    show("m");  // ages back to 0
    menu->update(ages[i]);
    menu->draw(0, 0, target);
    EXPECT_EQ(pixelAt(target, 5, 5), frames[i]);
  }
}

}  // namespace
