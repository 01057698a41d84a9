// Keyboard use of a menu: the focus order, Enter and Space as a click, sliders and edit fields
// keeping their keys, the mouse taking the hover back, a menu taking a key first.
#include <string>
#include <vector>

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

}  // namespace
