// SPDX-License-Identifier: MIT
// The game screen's keys. The arrows, Space and Enter play on the board through its cell cursor;
// Escape lets a picked plok (or an armed wand) go before it pauses, and Pause always pauses; the
// buttons around the board have letters, pressed the way a click presses them. Tab still walks
// the buttons, and Enter then presses the one it reached; an arrow takes the keys back to the
// board.
// A controller arrives here as the same keys (the platform translates it).
#include "game/code_words.h"
#include "game/game_screen.h"
#include "menus/checkbox_control.h"
#include "menus/menu_manager.h"
#include "platform/messages.h"

namespace {

// The buttons' keys (the help page on keys lists them). A button that is hidden or disabled in
// the mode being played ignores its key, as it ignores clicks.
struct ButtonKey {
  uint32_t key;
  const char* button;
};
constexpr ButtonKey BUTTON_KEYS[] = {
    {'W', "magic"}, {'U', "undo"}, {VK_BACK, "undo"},
    {'R', "reset"}, {'H', "help"}, {VK_F1, "help"},
};

// A key held down: the system's or the controller's repeat.
bool isRepeat(uint32_t lParam) { return (lParam & KEY_REPEAT_FLAG) != 0; }

}  // namespace

bool GameScreen::playKey(uint32_t key, uint32_t lParam) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      setHoverChild(nullptr);
      const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
      const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
      board.cursorArrow(dx, dy, isRepeat(lParam));
      return true;
    }
    case VK_SPACE:
    case VK_RETURN:
      if (focusOnButton()) return false;  // the menu presses the focused button
      if (!isRepeat(lParam)) board.cursorPress();
      return true;
    case VK_ESCAPE:
      if (board.cursorDrop()) return true;
      if (wandIsArmed && pressControl(magicButton_)) return true;
      return false;  // the pause menu
    case VK_PAUSE: openPauseMenu(); return true;
    default: break;
  }
  if (isRepeat(lParam) || codeWordUnderway()) return false;
  for (const ButtonKey& k : BUTTON_KEYS) {
    if (k.key == key) {
      pressControl(findChild(k.button));
      return true;
    }
  }
  return false;
}

void GameScreen::openPauseMenu() {
  renderStaticLayer(1);
  if (hasMenuManager()) menuManager().openDialog("resumemenu");
}
