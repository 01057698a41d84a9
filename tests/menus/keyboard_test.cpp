// SPDX-License-Identifier: MIT
// Keyboard use of a menu: the focus order, Enter and Space as a click, sliders and edit fields
// keeping their keys, the mouse taking the hover back, a menu taking a key first, a dialog's
// default and cancel controls, and the ring that shows the keyboard focus.
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "menu_fixture.h"
#include "menus/edit_control.h"
#include "menus/progress_control.h"
#include "platform/messages.h"

namespace {

std::string control(const std::string& name, const std::string& type, int x, int y,
                    const std::string& extra = "") {
  return "[" + name + "]\r\ntype=" + type + "\r\nx=" + std::to_string(x) +
         "\r\ny=" + std::to_string(y) + "\r\nxs=40\r\nys=20\r\n" + extra;
}

class KeyboardTest : public MenuTest {
 protected:
  // File order differs from reading order on purpose; a static, a disabled and a hidden button
  // are never focused.
  RecordingMenu* layout() {
    putMenu("m", "0=low\r\n1=title\r\n2=right\r\n3=left\r\n4=off\r\n5=gone\r\n6=mid\r\n",
            control("low", "button", 10, 300) + control("title", "static", 0, 0) +
                control("right", "button", 200, 100) + control("left", "button", 10, 100) +
                control("off", "button", 10, 200) + control("gone", "button", 10, 250) +
                control("mid", "checkbox", 100, 200));
    RecordingMenu* menu = show("m");
    menu->findChild("off")->enabled = false;
    menu->findChild("gone")->visible = false;
    return menu;
  }
  std::string focus() const {
    Menu* menu = manager->currentMenu();
    return menu->hoverChild ? std::string(menu->hoverChild->name.view()) : "";
  }
  // The platform's view of Shift follows the Shift messages as the game takes them.
  void setShift(bool held) {
    if (held) headless->injectKeyDown(VK_SHIFT);
    else headless->injectKeyUp(VK_SHIFT);
    Message m;
    while (headless->peekMessage(m)) {
    }
  }
  std::vector<std::string> walk(uint32_t vk, int presses, bool shift = false) {
    std::vector<std::string> seen;
    setShift(shift);
    for (int i = 0; i < presses; ++i) {
      key(vk);
      seen.push_back(focus());
    }
    setShift(false);
    return seen;
  }
};

TEST_F(KeyboardTest, TabWalksTheTabStopsInReadingOrderAndWraps) {
  layout();
  using V = std::vector<std::string>;
  EXPECT_EQ(walk(VK_TAB, 5), (V{"left", "right", "mid", "low", "left"}));
  EXPECT_EQ(walk(VK_TAB, 3, true), (V{"low", "mid", "right"}));
  EXPECT_EQ(walk(VK_DOWN, 2), (V{"mid", "low"}));
  EXPECT_EQ(walk(VK_UP, 1), (V{"mid"}));
}

TEST_F(KeyboardTest, EnterAndSpacePressLikeTheMouse) {
  RecordingMenu* menu = layout();
  key(VK_TAB);  // left
  key(VK_RETURN);
  key(VK_DOWN);
  key(VK_DOWN);  // mid, the check box
  key(VK_SPACE);
  EXPECT_EQ(menu->commands, (std::vector<std::string>{"left", "mid"}));
  EXPECT_FALSE(menu->findChild("left")->pressed);
  EXPECT_FALSE(menu->findChild("mid")->pressed);
  EXPECT_TRUE(menu->findChild("mid")->hover);  // the hover picture marks the focus
}

TEST_F(KeyboardTest, MouseTakesTheHoverBack) {
  RecordingMenu* menu = layout();
  key(VK_TAB);
  EXPECT_EQ(focus(), "left");
  move(220, 110);
  EXPECT_EQ(focus(), "right");
  EXPECT_FALSE(menu->findChild("left")->hover);
  move(500, 500);
  EXPECT_EQ(focus(), "");
  key(VK_RETURN);  // nothing focused: nothing pressed
  EXPECT_TRUE(menu->commands.empty());
}

TEST_F(MenuTest, FocusedSliderAndEditKeepTheirKeys) {
  giveArt("bar.tga", 100, 10);
  putMenu("m", "0=vol\r\n1=name\r\n",
          "[vol]\r\ntype=progress\r\nx=50\r\ny=50\r\nleftpath=bar.tga\r\n" +
              control("name", "edit", 50, 100));
  RecordingMenu* menu = show("m");
  auto* vol = static_cast<ProgressControl*>(menu->findChild("vol"));
  auto* name = static_cast<EditControl*>(menu->findChild("name"));
  key(VK_TAB);
  ASSERT_EQ(menu->hoverChild, vol);
  key(VK_RIGHT);
  key(VK_RIGHT);
  EXPECT_FLOAT_EQ(vol->value, 0.5f);
  key(VK_RETURN);  // no press at the knob's middle
  EXPECT_FLOAT_EQ(vol->value, 0.5f);
  for (int i = 0; i < 12; ++i) key(VK_LEFT);
  EXPECT_FLOAT_EQ(vol->value, 0.0f);
  EXPECT_EQ(menu->commands.size(), 14u);  // every step reaches the menu, as a drag does
  key(VK_DOWN);
  ASSERT_EQ(menu->hoverChild, name);
  name->setText("abc");
  key(VK_LEFT);
  EXPECT_EQ(name->caret, 2u);
  EXPECT_EQ(menu->hoverChild, name);
}

// A menu that gives Escape its own meaning and leaves the rest to the base.
class EscapeMenu : public RecordingMenu {
 public:
  bool keyDown(uint32_t key, uint32_t lParam) override {
    if (key == VK_ESCAPE) {
      ++escapes;
      return true;
    }
    return Menu::keyDown(key, lParam);
  }
  int escapes = 0;
};

TEST_F(MenuTest, MenuTakesItsOwnKeysFirst) {
  manager = std::make_unique<MenuManager>(
      [](std::string_view) -> std::unique_ptr<Menu> { return std::make_unique<EscapeMenu>(); });
  putMenu("m", "0=a\r\n", control("a", "button", 0, 0));
  auto* menu = static_cast<EscapeMenu*>(manager->showMenu("m", true));
  key(VK_ESCAPE);
  key(VK_TAB);
  key(VK_RETURN);
  EXPECT_EQ(menu->escapes, 1);
  EXPECT_EQ(menu->commands, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, ADialogOpensOnItsDefaultControlAndEscapePressesItsCancel) {
  const std::string buttons = control("no", "button", 100, 300) +
                              control("ok", "button", 200, 300) +
                              control("cancel", "button", 300, 300);
  const std::string list = "0=no\r\n1=ok\r\n2=cancel\r\n";
  struct Case {
    const char* what;
    std::string mainKeys, sections;
    std::vector<std::string> pressed;  // by Enter, then by Escape
  };
  const Case cases[] = {
      {"named in the file", "default=no\r\ncancel=ok\r\n" + list, buttons, {"no", "ok"}},
      {"by their usual names", list, buttons, {"ok", "cancel"}},
      // Neither name: the first tab stop in reading order, and Escape presses nothing.
      {"first tab stop",
       "0=go\r\n1=box\r\n",
       control("go", "button", 10, 300) + control("box", "checkbox", 100, 100),
       {"box"}},
  };
  putMenu("base", "", "");
  show("base");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "d" + std::to_string(n++);
    putMenu(name, c.mainKeys, c.sections);
    auto* dialog = static_cast<RecordingMenu*>(manager->openDialog(name));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->hoverChild, nullptr);
    EXPECT_EQ(dialog->hoverChild->name.view(), c.pressed.front());
    EXPECT_TRUE(dialog->keyboardFocus);  // the ring shows before any key
    key(VK_RETURN);
    key(VK_ESCAPE);
    EXPECT_EQ(dialog->commands, c.pressed);
  }
}

TEST_F(MenuTest, AHeldEnterDoesNotPressThroughADialogThatOpensUnderIt) {
  putMenu("m", "0=ok\r\n", control("ok", "button", 100, 100));
  RecordingMenu* menu = show("m");
  menu->focusDefault();
  manager->handleMessage(MSG_KEYDOWN, VK_RETURN, 1 | KEY_REPEAT_FLAG);
  EXPECT_TRUE(menu->commands.empty());
  key(VK_RETURN);
  EXPECT_EQ(menu->commands, std::vector<std::string>{"ok"});
}

TEST_F(MenuTest, TheKeyboardFocusWearsARingOnEveryKindOfControlAndThePointerTakesItOff) {
  giveArt("bar.tga", 100, 10);
  giveArt("knob.tga", 12, 30);  // taller than its bar: the ring goes round it too
  giveArt("box.tga", 20, 20);
  putMenu("m", "0=vol\r\n1=box\r\n2=go\r\n",
          "[vol]\r\ntype=progress\r\nx=50\r\ny=50\r\nleftpath=bar.tga\r\npath=knob.tga\r\n" +
              control("box", "checkbox", 50, 150, "path=box.tga\r\n") +
              control("go", "button", 50, 250, "path=box.tga\r\n"));
  RecordingMenu* menu = show("m");
  Sprite* target = CreateSprite(800, 600, "");
  ASSERT_NE(target, nullptr);
  // Anything drawn in the 8 pixels left of the control's box, and above its top, on the lines
  // through its middle: the ring's sides (the controls draw nothing there).
  auto ringed = [&](const Control& c) {
    target->FillRect(0, 0, 800, 600, 0xFF000000);
    menu->draw(0, 0, target);
    const ControlBox b = c.focusBox();
    bool left = false, above = false;
    for (int d = 1; d <= 8; ++d) {
      left = left || pixelAt(target, b.left - d, (b.top + b.bottom) / 2) != 0;
      above = above || pixelAt(target, (b.left + b.right) / 2, b.top - d) != 0;
    }
    return left && above;
  };
  const char* order[] = {"vol", "box", "go"};
  for (const char* name : order) {
    SCOPED_TRACE(name);
    key(VK_TAB);
    Control* focused = menu->findChild(name);
    ASSERT_EQ(menu->hoverChild, focused);
    EXPECT_TRUE(ringed(*focused));
  }
  auto* vol = static_cast<ProgressControl*>(menu->findChild("vol"));
  EXPECT_LT(vol->focusBox().top, vol->y);  // the knob stands above the bar
  // The pointer on the button: it keeps its hover picture, without the ring.
  Control* go = menu->findChild("go");
  move(go->x + 5, go->y + 5);
  ASSERT_EQ(menu->hoverChild, go);
  EXPECT_FALSE(ringed(*go));
  DestroyImage(target);
}

}  // namespace
