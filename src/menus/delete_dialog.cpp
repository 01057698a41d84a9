// SPDX-License-Identifier: MIT
#include "menus/delete_dialog.h"

#include <cstdio>

#include "menus/edit_name_dialog.h"
#include "menus/menu_manager.h"
#include "menus/profile_menu.h"
#include "menus/static_control.h"
#include "platform/messages.h"
#include "shell/game_files.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

void DeleteDialog::load(const char* file, const char* section) {
  Menu::load(file, section);
  sound = LoadSoundGroup(SOUND_INI, "dialog");
}

void DeleteDialog::onShow() {
  Menu::onShow();
  // The dialog sound plays each time the dialog is shown.
  PlaySoundGroup(sound, 10, 10, 10, 10);
  Control* question = findChild("question");
  MenuManager* m = manager();
  ProfileMenu* profiles = m ? findProfileMenu(*m) : nullptr;
  // Without a "question" control or the players' menu, the question keeps the text it has.
  if (!question || !profiles) return;
  const int row = profiles->selected;
  // Rows count from 1 while the book's entries count from 0, so row 3 reads entry 2; a row outside
  // 1 to count() - 1 gives an empty name.
  const char* playerName =
      row >= 1 && row < profiles->count() ? profiles->book.name(row - 1).c_str() : "";
  // The control's text is cut at its capacity like every caption.
  char questionText[512];
  // snprintf cuts the text at 511 characters and always ends it with a terminator.
  std::snprintf(questionText, sizeof questionText, "%s \"%s\"?",
                iniGetString(LANGUAGE_INI, "game", "areyousure1"), playerName);
  question->setText(questionText);
}

void DeleteDialog::answerYes() {
  MenuManager* m = manager();
  if (ProfileMenu* profiles = m ? findProfileMenu(*m) : nullptr)
    profiles->deleteProfile(profiles->selected);
  answerNo();
}

void DeleteDialog::answerNo() { closeOverProfileMenu(*this); }

bool DeleteDialog::keyDown(uint32_t key, uint32_t lParam) {
  // Enter answers yes only while the focus is not on a button; on a button it goes on to
  // Menu::keyDown.
  if (key == VK_RETURN && !focusOnButton()) {
    answerYes();
    return true;
  }
  if (key == VK_ESCAPE) {
    answerNo();
    return true;
  }
  return Menu::keyDown(key, lParam);
}

int DeleteDialog::onCommand(Control* child) {
  if (!child) return 0;
  // Both names are compared ignoring case; any other child does nothing.
  if (child->name.equalsNoCase("yes")) answerYes();
  else if (child->name.equalsNoCase("no")) answerNo();
  return 0;
}
