// SPDX-License-Identifier: MIT
#include "menus/edit_name_dialog.h"

#include <string>

#include "menus/edit_control.h"
#include "menus/menu_manager.h"
#include "menus/profile_book.h"
#include "menus/profile_menu.h"
#include "platform/messages.h"
#include "shell/game_files.h"
#include "shell/profile_paths.h"
#include "sound/sound_catalogue.h"

// The manager is taken before the dialog closes; the players' menu then has its slide set to 0, so
// it shows in place.
void closeOverProfileMenu(Menu& dialog) {
  MenuManager* m = dialog.manager();
  dialog.closeDialog();
  if (!m) return;
  if (ProfileMenu* profiles = findProfileMenu(*m)) profiles->slide.position = 0.0f;
}

void EditNameDialog::load(const char* file, const char* section) {
  Menu::load(file, section);
  sound = LoadSoundGroup(SOUND_INI, "dialog");
}

// The result is null when "edit" is absent or is not an edit field.
EditControl* EditNameDialog::field() const { return dynamic_cast<EditControl*>(findChild("edit")); }

bool EditNameDialog::cancelAvailable() const {
  Control* cancel = findChild("cancel");
  return cancel && cancel->enabled && cancel->visible;
}

bool EditNameDialog::refusedCharacter(uint32_t ch) {
  // Codes of 256 and above are not refused here; EditControl::onChar rejects them itself.
  return ch < 256 && isFileNameSign(static_cast<unsigned char>(ch));
}

void EditNameDialog::onShow() {
  Menu::onShow();
  PlaySoundGroup(sound, 10, 10, 10, 10);
  if (EditControl* edit = field()) {
    // The field is emptied each time the dialog is shown.
    edit->setText("");
    // The field has the keyboard focus from the start: its caret shows and the caret keys work.
    setHoverChild(edit);
  }
}

bool EditNameDialog::onChar(uint32_t ch, uint32_t lParam) {
  EditControl* edit = field();
  // A refused character is reported unhandled and is not typed.
  if (!edit || refusedCharacter(ch)) return false;
  // The INI reader skips blanks and '=' in front of a value: such a name would come back
  // without them.
  if (edit->caret == 0 && (ch == ' ' || ch == '=')) return false;
  return edit->onChar(ch, lParam);
}

bool EditNameDialog::mouseMove(uint32_t wParam, uint32_t lParam) {
  // The field's hover flag, which governs the caret drawing, is set before the menu handles the
  // move.
  if (EditControl* edit = field()) edit->hover = true;
  return Menu::mouseMove(wParam, lParam);
}

void EditNameDialog::accept() {
  EditControl* edit = field();
  if (!edit) return;
  // The typed name is trimmed first; an empty result leaves the dialog open.
  const std::string typed(trimTypedName(edit->text.view()));
  if (typed.empty()) return;
  MenuManager* m = manager();
  ProfileMenu* profiles = m ? findProfileMenu(*m) : nullptr;
  // A negative result from addProfile counts as failure, and the dialog stays open.
  if (!profiles || profiles->addProfile(typed) < 0) return;
  closeOverProfileMenu(*this);
}

void EditNameDialog::leave() {
  // Escape and cancel close the dialog only while the cancel button exists, is enabled and is
  // visible; otherwise nothing happens.
  if (cancelAvailable()) closeOverProfileMenu(*this);
}

bool EditNameDialog::keyDown(uint32_t key, uint32_t lParam) {
  EditControl* edit = field();
  switch (key) {
    // Backspace goes straight to the field rather than through the menu's handling.
    case VK_BACK: return edit && edit->keyDown(key, lParam);
    case VK_ESCAPE: leave(); return true;
    case VK_RETURN:
      // Enter on a focused button breaks out of the switch to Menu::keyDown instead of accepting.
      if (focusOnButton()) break;
      accept();
      return true;
    default: break;
  }
  return Menu::keyDown(key, lParam);
}

int EditNameDialog::onCommand(Control* child) {
  if (!child) return 0;
  if (child->name.equalsNoCase("ok")) accept();
  else if (child->name.equalsNoCase("cancel")) leave();
  return 0;
}
