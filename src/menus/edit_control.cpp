// SPDX-License-Identifier: MIT
// The one-line text field: insertion at the caret, the editing keys, the blinking caret.
#include "menus/edit_control.h"

#include <string_view>

#include "graphics/font.h"
#include "graphics/sprite.h"
#include "menus/control_pictures.h"
#include "platform/messages.h"
#include "shell/app_state.h"

namespace {
// age & 512 is set for 512 ms and then clear for 512 ms, which gives the 1024 ms blink period.
constexpr int CARET_BLINK_BIT = 512;  // the caret shows while this bit of the age is set
constexpr int CARET_WIDTH = 3;
constexpr uint32_t CARET_COLOUR = 0xFFFFFFFF;
// What Up and Down turn the letter at the caret through: a name can be spelled with the arrows
// alone, as a game controller must.
constexpr std::string_view PICKER_LETTERS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
}  // namespace

void EditControl::load(const char* file, const char* section) {
  Control::load(file, section);
  image = loadControlPicture(file, section, "path");
  if (FontStatic) {
    // The default size is ten space widths by one line, set only when the file gives none and
    // FontStatic exists.
    if (width == 0) width = 10 * FontStatic->spaceAdvance;
    if (height == 0) height = FontStatic->lineHeight;
  }
  // Control::load has just loaded the toggle sound; it is dropped here.
  toggleSound = nullptr;  // an edit field makes no hover sound
  // Setting the caption again cuts it to 9 characters and puts the caret at its end.
  setText(text.view());
}

void EditControl::setText(std::string_view newText) {
  // "Alexandria" becomes "Alexandri", and the caret moves to 9.
  text.assign(newText.substr(0, EDIT_MAX_CHARS));
  caret = text.size();
}

bool EditControl::update(int ms) {
  age += ms;
  return false;
}

void EditControl::draw(int ox, int oy, Sprite* target) {
  if (!visible || !target) return;
  if (image) target->Draw(x + ox, y + oy, image, OP_NORMAL, 0);
  if (!FontStatic) return;
  DrawText(target, FontStatic, x + ox, y + oy + height / 2, text.c_str(), 0, -1, 0);
  // The caret shows only while the field has hover or pressed and the blink bit is set.
  if ((hover || pressed) && (age & CARET_BLINK_BIT)) {
    // The caret's x is the pixel width of the characters in front of it.
    const int w = TextWidth(FontStatic, text.c_str(), static_cast<int>(caret));
    const int h = FontStatic->lineHeight;
    // The caret is one line tall, centred in the field and raised 2 px: with height 30 and a line
    // of 20 it runs from 3 to 23.
    target->FillRect(x + ox + w, y + oy + (height - h) / 2 - 2, x + ox + w + CARET_WIDTH,
                     y + oy + (h + height) / 2 - 2, CARET_COLOUR);
  }
}

bool EditControl::wantsKey(uint32_t key) const {
  // These are the keys that the menu's keyboard navigation leaves to the field.
  return key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END || key == VK_BACK ||
         key == VK_DELETE || key == VK_UP || key == VK_DOWN;
}

bool EditControl::turnLetter(int step) {
  const std::string_view now = text.view();
  // At the end, onChar appends 'A' for Up or '9' for Down, and the caret steps back onto it so the
  // next press turns that letter; a full field refuses.
  if (caret >= now.size()) {
    // Past the end a new letter starts, and the caret stays on it.
    if (!onChar(static_cast<uint8_t>(step > 0 ? PICKER_LETTERS.front() : PICKER_LETTERS.back()), 0))
      return false;
    --caret;
    return true;
  }
  const size_t n = PICKER_LETTERS.size();
  const size_t at = PICKER_LETTERS.find(now[caret]);
  // Turning wraps: Up on 'Z' gives 'a', Up on '9' gives 'A', Down on 'A' gives '9'. A character
  // outside the list, such as '-', becomes 'A' in either direction.
  const size_t turned = at == std::string_view::npos ? 0 : (at + (step > 0 ? 1 : n - 1)) % n;
  char buf[EDIT_MAX_CHARS + 1];
  // The letter is replaced in a copy of the text, so the length stays the same.
  now.copy(buf, now.size());
  buf[caret] = PICKER_LETTERS[turned];
  text.assign({buf, now.size()});
  return true;
}

bool EditControl::keyDown(uint32_t key, uint32_t) {
  char buf[EDIT_MAX_CHARS + 1];
  const std::string_view now = text.view();
  switch (key) {
    case VK_LEFT:
      if (caret > 0) --caret;
      return true;
    case VK_RIGHT:
      if (caret < now.size()) ++caret;
      return true;
    case VK_HOME: caret = 0; return true;
    case VK_END: caret = now.size(); return true;
    case VK_UP: return turnLetter(1);
    case VK_DOWN: return turnLetter(-1);
    case VK_BACK:
      // Backspace at the start is reported unhandled; otherwise the caret steps back and the
      // character there is deleted as Delete does.
      if (caret == 0) return false;
      --caret;
      [[fallthrough]];
    case VK_DELETE: {
      // Delete at the end changes nothing and is reported unhandled.
      if (caret >= now.size()) return false;
      size_t n = 0;
      // The text is rebuilt without the character at the caret, and the caret stays put: "abc"
      // with the caret at 1 becomes "ac", with the caret now on 'c'.
      for (size_t i = 0; i < now.size(); ++i)
        if (i != caret) buf[n++] = now[i];
      text.assign({buf, n});
      return true;
    }
    default: return false;
  }
}

bool EditControl::onChar(uint32_t ch, uint32_t) {
  // Control characters and codes above one byte are refused.
  if (ch < 32 || ch > 255) return false;
  const std::string_view now = text.view();
  // A field already holding 9 characters refuses further input.
  if (now.size() >= EDIT_MAX_CHARS) return false;
  if (caret > now.size()) caret = now.size();
  char buf[EDIT_MAX_CHARS + 1];
  size_t n = 0;
  // Inserting 'b' into "ac" with the caret at 1 gives "abc", and the caret moves to 2.
  for (size_t i = 0; i < caret; ++i) buf[n++] = now[i];
  buf[n++] = static_cast<char>(static_cast<uint8_t>(ch));
  for (size_t i = caret; i < now.size(); ++i) buf[n++] = now[i];
  text.assign({buf, n});
  ++caret;
  return true;
}
