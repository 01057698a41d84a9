// SPDX-License-Identifier: MIT
// The menu base and the manager: menu files, draw and hit order, the press-and-release click,
// showing menus again, dialogs over a snapshot, the quit request.
#include <string>
#include <utility>
#include <vector>

#include "graphics/image_test_util.h"
#include "graphics/sprite.h"
#include "menu_fixture.h"
#include "menus/button_control.h"
#include "menus/typed_keys.h"
#include "platform/messages.h"
#include "shell/data_fault.h"

namespace {

std::string button(const std::string& name, int x, int y, int w, int h,
                   const std::string& extra = "") {
  return "[" + name + "]\r\ntype=button\r\nx=" + std::to_string(x) + "\r\ny=" + std::to_string(y) +
         "\r\nxs=" + std::to_string(w) + "\r\nys=" + std::to_string(h) + "\r\n" + extra;
}

TEST_F(MenuTest, ControlListStopsAtAGapAndSkipsUnknownTypes) {
  putMenu("m", "x=10\r\ny=20\r\n0=a\r\n1=odd\r\n2=b\r\n4=c\r\n",
          button("a", 0, 0, 5, 5) + "[odd]\r\ntype=slider\r\n" + button("b", 30, 40, 5, 5) +
              button("c", 0, 0, 5, 5));
  Menu* menu = show("m");
  ASSERT_NE(menu, nullptr);
  EXPECT_STREQ(menu->name.c_str(), "m");
  // List order is the reverse of the file; positions are relative to the menu.
  ASSERT_NE(menu->firstChild, nullptr);
  EXPECT_STREQ(menu->firstChild->name.c_str(), "b");
  EXPECT_STREQ(menu->lastChild->name.c_str(), "a");
  EXPECT_EQ(menu->firstChild->next, menu->lastChild);
  EXPECT_EQ(menu->firstChild->x, 40);
  EXPECT_EQ(menu->firstChild->y, 60);
  EXPECT_EQ(menu->findChild("C"), nullptr);
  EXPECT_EQ(menu->findChild("B"), menu->firstChild);
}

// A menu file that gives neither its size nor a control (empty, junk, or too big to be read) is
// told as a damaged file of the game, as a missing one is; a screen drawn by its own class gives
// its size only, and is no fault.
TEST_F(MenuTest, AMenuFileWithNeitherSizeNorControlsIsToldAsDamaged) {
  const struct {
    std::string text;
    bool told;
  } cases[] = {
      {"", true},
      {"\x89PNG\r\n\x1a junk ] [ = \x01\x02", true},
      {"[main]\r\nx=0\r\ny=0\r\n", true},
      {"[main]\r\nxs=800\r\nys=600\r\n" + std::string(2 << 20, ';'), true},
      {"[main]\r\nxs=800\r\nys=600\r\n", false},
      {"[main]\r\n0=a\r\n" + button("a", 0, 0, 5, 5), false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const std::string name = "m" + std::to_string(n++);
    put("data/menu/" + name + ".ini", c.text);
    headless->clearMessageBoxes();
    resetDataFaults();
    ASSERT_NE(show(name), nullptr);
    ASSERT_EQ(headless->messageBoxes().size(), c.told ? 1u : 0u);
    if (c.told)
      EXPECT_NE(headless->messageBoxes()[0].text.find(name + ".ini"), std::string::npos)
          << headless->messageBoxes()[0].text;
  }
}

// Numbers at the ends of the int range in a menu file: positions and sizes are held within the
// coordinate limit, so a control's place (its own plus its menu's) cannot overflow; the menu
// still shows, draws and runs.
TEST_F(MenuTest, HugePositionsAndPhasesAreHeldWithinRange) {
  putMenu("m", "x=2147483647\r\ny=-2147483648\r\nxs=2147483647\r\n0=a\r\n",
          button("a", 2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1,
                 "phase=-2147483648\r\nbnotstatic=1\r\n"));
  Menu* menu = show("m");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->width, COORDINATE_LIMIT);
  ASSERT_NE(menu->firstChild, nullptr);
  EXPECT_EQ(menu->firstChild->x, 2 * COORDINATE_LIMIT);
  EXPECT_EQ(menu->firstChild->y, -2 * COORDINATE_LIMIT);
  EXPECT_EQ(menu->firstChild->height, -COORDINATE_LIMIT);
  Sprite* target = CreateSprite(800, 600, "");
  for (int step = 0; step < 3; ++step) {
    manager->update(20);
    manager->draw(0, 0, target);
  }
  move(400, 300);
  DestroyImage(target);
}

TEST_F(MenuTest, MissingFileGivesAnEmptyMenuAndAnEmptyNameNone) {
  Menu* menu = show("nothing");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->firstChild, nullptr);
  EXPECT_EQ(menu->width, 0);
  EXPECT_EQ(manager->showMenu("", true), nullptr);
  EXPECT_EQ(manager->currentMenu(), menu);
}

TEST_F(MenuTest, HitTestingExcludesTheEdges) {
  putMenu("m", "0=a\r\n", button("a", 100, 100, 50, 50));
  Menu* menu = show("m");
  Control* a = menu->findChild("a");
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {{100, 120, false}, {101, 120, true}, {149, 120, true}, {150, 120, false},
                        {120, 100, false}, {120, 101, true}, {120, 149, true}, {120, 150, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    move(c.x, c.y);
    EXPECT_EQ(menu->hoverChild == a, c.hit);
    EXPECT_EQ(a->hover, c.hit);
  }
}

TEST_F(MenuTest, LaterControlsDrawOverEarlierOnesAndAreHitFirst) {
  giveArt("red.tga", 60, 60, 1, 0xF800);
  giveArt("blue.tga", 60, 60, 1, 0x001F);
  putMenu("m", "0=a\r\n1=b\r\n2=c\r\n",
          button("a", 0, 0, 60, 60, "path=red.tga\r\n") + button("b", 200, 0, 10, 10) +
              button("c", 30, 30, 60, 60, "path=blue.tga\r\n"));
  Menu* menu = show("m");
  move(45, 45);  // a and c overlap here
  EXPECT_STREQ(menu->hoverChild->name.c_str(), "c");
  move(0, 0);  // off both: no hover, both drawn in their normal picture
  Sprite* target = CreateSprite(800, 600, "");
  menu->draw(0, 0, target);
  EXPECT_EQ(pixelAt(target, 10, 10), 0xF800);  // a alone
  EXPECT_EQ(pixelAt(target, 45, 45), 0x001F);  // c covers a
}

TEST_F(MenuTest, ClickIsPressAndReleaseOnTheSameControl) {
  putMenu("m", "0=a\r\n1=b\r\n", button("a", 0, 0, 50, 50) + button("b", 100, 0, 50, 50));
  RecordingMenu* menu = show("m");
  press(20, 20);
  release(20, 20);
  EXPECT_EQ(menu->commands, std::vector<std::string>{"a"});
  // Leaving between press and release clears the press; the release reaches b, not pressed.
  press(20, 20);
  EXPECT_TRUE(menu->findChild("a")->pressed);
  move(120, 20);
  EXPECT_FALSE(menu->findChild("a")->pressed);
  release(120, 20);
  EXPECT_EQ(menu->commands.size(), 1u);
  // The right button never clicks.
  manager->handleMessage(MSG_RBUTTONDOWN, MK_RBUTTON, packMousePos(20, 20));
  manager->handleMessage(MSG_RBUTTONUP, 0, packMousePos(20, 20));
  EXPECT_EQ(menu->commands.size(), 1u);
  EXPECT_FALSE(menu->findChild("a")->pressed);
}

TEST_F(MenuTest, DoubleClickPressesAndCharactersReachTheHistoryAndTheHoverControl) {
  putMenu("m", "0=a\r\n1=e\r\n",
          button("a", 0, 0, 50, 50) + "[e]\r\ntype=edit\r\nx=100\r\ny=0\r\nxs=90\r\nys=20\r\n");
  RecordingMenu* menu = show("m");
  manager->handleMessage(MSG_LBUTTONDBLCLK, MK_LBUTTON, packMousePos(20, 20));
  EXPECT_TRUE(menu->findChild("a")->pressed);
  release(20, 20);
  EXPECT_EQ(menu->commands, std::vector<std::string>{"a"});
  typedKeysReset();
  move(120, 10);
  manager->handleMessage(MSG_CHAR, 'k', 1);
  EXPECT_STREQ(menu->findChild("e")->text.c_str(), "k");
  EXPECT_EQ(typedKeysHistory().back(), 'k');
}

TEST_F(MenuTest, DisabledAndHiddenControlsTakeNoHover) {
  putMenu("m", "0=a\r\n1=b\r\n", button("a", 0, 0, 50, 50) + button("b", 0, 0, 50, 50));
  Menu* menu = show("m");
  menu->findChild("b")->enabled = false;
  move(20, 20);
  EXPECT_STREQ(menu->hoverChild->name.c_str(), "a");
  menu->findChild("a")->visible = false;
  move(21, 20);
  EXPECT_EQ(menu->hoverChild, nullptr);
}

// Hover changes redraw a static layer the menu has; they make none where there is none, so a
// menu that draws its controls directly keeps no full-screen picture.
TEST_F(MenuTest, HoverRedrawsAnExistingStaticLayerAndMakesNoNewOne) {
  putMenu("m", "0=a\r\n1=b\r\n", button("a", 0, 0, 50, 50) + button("b", 60, 0, 50, 50));
  Menu* menu = show("m");
  move(20, 20);
  move(80, 20);
  EXPECT_EQ(menu->staticLayer, nullptr);
  Sprite* layer = menu->renderStaticLayer(1);
  ASSERT_NE(layer, nullptr);
  move(20, 20);
  EXPECT_EQ(menu->staticLayer, layer);
}

TEST_F(MenuTest, ShowingAgainRunsHideAndShowAndRestartsAges) {
  putMenu("m", "0=a\r\n", button("a", 0, 0, 5, 5));
  RecordingMenu* menu = show("m");
  menu->update(100);
  EXPECT_EQ(menu->findChild("a")->age, 100);
  EXPECT_EQ(show("m"), menu);  // the same object: menus are made once
  EXPECT_EQ(menu->shows, 2);
  EXPECT_EQ(menu->hides, 1);
  EXPECT_EQ(menu->findChild("a")->age, 0);
  // Without activation nothing is shown or hidden.
  RecordingMenu* other = static_cast<RecordingMenu*>(manager->showMenu("other", false));
  EXPECT_EQ(other->shows, 0);
  EXPECT_EQ(manager->currentMenu(), menu);
}

TEST_F(MenuTest, DialogDrawsOverASnapshotAndClosesBackToItsMenu) {
  giveArt("back.tga", 800, 600, 1, 0x07E0);
  giveArt("panel.tga", 100, 100, 1, 0x001F);
  putMenu("under", "0=bg\r\n", "[bg]\r\ntype=static\r\npath=back.tga\r\n");
  putMenu("dlg", "0=ok\r\n", button("ok", 300, 300, 100, 100, "path=panel.tga\r\n"));
  RecordingMenu* under = show("under");
  RecordingMenu* dialog = static_cast<RecordingMenu*>(manager->openDialog("dlg"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(manager->currentMenu(), dialog);
  EXPECT_EQ(dialog->previousMenu, under);
  EXPECT_FALSE(dialog->snapshotAtShow);  // onShow runs before the snapshot is painted
  EXPECT_EQ(under->hides, 1);
  Sprite* target = CreateSprite(800, 600, "");
  manager->draw(0, 0, target);
  EXPECT_EQ(pixelAt(target, 10, 10), 0x07E0);    // the menu beneath, from the snapshot
  EXPECT_EQ(pixelAt(target, 350, 350), 0x001F);  // the dialog's own control

  dialog->closeDialog();
  EXPECT_EQ(manager->currentMenu(), under);
  EXPECT_EQ(under->shows, 2);
  EXPECT_EQ(dialog->snapshot, nullptr);
  EXPECT_EQ(dialog->previousMenu, nullptr);
  dialog->closeDialog();  // not open: nothing happens
  EXPECT_EQ(manager->currentMenu(), under);
}

// The big pictures of a menu out of sight are freed and read back from their files when it shows
// again; small ones, those a menu in sight (or beneath a dialog) uses, and those of menus never
// shown stay.
TEST_F(MenuTest, BigPicturesOfMenusOutOfSightAreFreedAndReadBackOnShow) {
  auto putPicture = [&](const char* name, int w, int h, uint8_t red) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {0, 0, red});  // B, G, R
    const std::vector<uint8_t> tga = image_test::tgaBytes(w, h, 24, 0x20, pixels);
    put(name, std::string(tga.begin(), tga.end()));
  };
  putPicture("big.tga", 200, 100, 0xFF);     // 20000 pixels
  putPicture("shared.tga", 200, 100, 0x80);  // also in menu b
  putPicture("small.tga", 100, 100, 0xFF);   // below the size worth freeing
  auto statics = [](std::initializer_list<const char*> files) {
    std::string keys, sections;
    int i = 0;
    for (const char* file : files) {
      const std::string n = std::to_string(i++);
      keys += n + "=s" + n + "\r\n";
      sections += "[s" + n + "]\r\ntype=static\r\nx=" + std::to_string(200 * (i - 1)) +
                  "\r\npath=" + file + "\r\n";  // side by side
    }
    return std::make_pair(keys, sections);
  };
  const auto [aKeys, aSections] = statics({"big.tga", "shared.tga", "small.tga"});
  putMenu("a", aKeys, aSections);
  const auto [bKeys, bSections] = statics({"shared.tga"});
  putMenu("b", bKeys, bSections);
  putMenu("dlg", "", "");
  const auto [cKeys, cSections] = statics({"big2.tga"});
  putPicture("big2.tga", 200, 100, 0xFF);
  putMenu("c", cKeys, cSections);

  auto loaded = [](const char* name) {
    Sprite* s = LoadSprite(name);
    return s->lpSurface != nullptr || s->pixelBuffer != nullptr;
  };
  Sprite* target = CreateSprite(800, 600, "");
  manager->showMenu("c", false);  // made in advance, never shown
  show("a");
  manager->draw(0, 0, target);
  show("b");
  EXPECT_FALSE(loaded("big.tga"));
  EXPECT_EQ(LoadSprite("big.tga")->width, 200);  // its size is kept for the layout
  EXPECT_TRUE(loaded("shared.tga"));
  EXPECT_TRUE(loaded("small.tga"));
  EXPECT_TRUE(loaded("big2.tga"));

  // A dialog over a menu keeps the menu beneath in sight.
  show("a");
  EXPECT_TRUE(loaded("big.tga"));
  EXPECT_EQ(pixelAt(LoadSprite("big.tga"), 5, 5), pixelAt(LoadSprite("small.tga"), 5, 5));
  manager->openDialog("dlg");
  EXPECT_TRUE(loaded("big.tga"));
  manager->draw(0, 0, target);
  EXPECT_EQ(pixelAt(target, 5, 5), 0xF800);  // big.tga's red, from the snapshot
  // Closed, the dialog is out of sight; its menu stays.
  manager->currentMenu()->closeDialog();
  EXPECT_TRUE(loaded("big.tga"));
  DestroyImage(target);
}

TEST_F(MenuTest, ActivateRefusesAMenuOfAnotherManager) {
  RecordingMenu* mine = show("mine");
  RecordingMenu stranger;
  EXPECT_EQ(manager->activateMenu(&stranger), nullptr);
  EXPECT_EQ(manager->currentMenu(), mine);
  EXPECT_EQ(stranger.shows, 0);
}

TEST_F(MenuTest, QuitRequestEndsTheNextStep) {
  show("m");
  EXPECT_FALSE(manager->update(20));
  manager->requestQuit();
  EXPECT_TRUE(manager->update(20));
}

TEST_F(MenuTest, DrawnCursorFollowsTheMouseAndItsKind) {
  giveArt("data\\custom_cursor.jpg", 4, 4, 1, 0xF800);
  giveArt("data\\magic_wand.tga", 4, 4, 1, 0x001F);
  manager->load("", "");
  show("m");
  headless->injectMouseMove(100, 100);  // the fake pointer is inside the window now
  move(100, 100);
  manager->update(20);
  EXPECT_TRUE(manager->cursorInside);
  EXPECT_FALSE(headless->systemCursorShown());
  Sprite* target = CreateSprite(800, 600, "");
  manager->draw(0, 0, target);
  EXPECT_EQ(pixelAt(target, 100 - 19, 100 - 19), 0xF800);  // hot spot 19, 19
  manager->setCursorKind(CURSOR_WAND);
  manager->draw(0, 0, target);
  EXPECT_EQ(pixelAt(target, 100 - 13, 100 - 13), 0x001F);  // hot spot 13, 13
}

}  // namespace
