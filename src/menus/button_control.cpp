// SPDX-License-Identifier: MIT
// Push buttons: four pictures by state, a caption, an optional prompt button drawn with the same
// state, the click sound, and the press-and-release click.
#include "menus/button_control.h"

#include "graphics/font.h"
#include "graphics/sprite.h"
#include "menus/control_pictures.h"
#include "platform/messages.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

// Buttons take part in the tab order.
ButtonControl::ButtonControl() { btabstop = true; }
ButtonControl::~ButtonControl() = default;

// A top-level button starts with no chain of outer sections.
void ButtonControl::load(const char* file, const char* section) {
  loadButton(file, section, nullptr);
}

void ButtonControl::loadButton(const char* file, const char* section, const LoadChain* outer) {
  Control::load(file, section);
  FixedString<256> promptSection;
  // A prompt button is built only when the prompt name is taken whole and is not empty.
  if (promptSection.assignWhole(iniGetString(file, section, "prompt")) && !promptSection.empty()) {
    // A prompt naming a section on the chain being loaded would recurse for ever: refused.
    bool onChain = promptSection.equalsNoCase(section);
    // Names are compared without case against this section and every section that led here. With A
    // prompting B and B prompting A, loading B finds A on the chain, so B gets no prompt.
    for (const LoadChain* c = outer; c && !onChain; c = c->outer)
      onChain = promptSection.equalsNoCase(c->section);
    if (!onChain) {
      // The chain entry lives on the stack only for the nested load.
      const LoadChain here{section, outer};
      prompt = std::make_unique<ButtonControl>();
      prompt->loadButton(file, promptSection.c_str(), &here);
    }
  }
  images[0] = loadControlPicture(file, section, "path");
  images[1] = loadControlPicture(file, section, "path_a");
  // Each state falls back to the one before it: images[1] to images[0] and images[2] to images[1].
  // images[3] has no fallback and may stay null.
  if (!images[1]) images[1] = images[0];
  images[2] = loadControlPicture(file, section, "path_p");
  if (!images[2]) images[2] = images[1];
  images[3] = loadControlPicture(file, section, "path_d");
  // A size from the file is kept. Otherwise it comes from the first picture that loaded, then from
  // the caption's width and line height.
  if (width == 0 || height == 0) {
    if (Sprite* picture = images[0] ? images[0] : images[1]) {
      width = picture->width;
      height = picture->height;
    } else if (!text.empty() && FontMenu) {
      width = TextWidth(FontMenu, text.c_str());
      height = FontMenu->lineHeight;
    }
  }
  clickSound = LoadSoundGroup(SOUND_INI, "click");
}

void ButtonControl::draw(int ox, int oy, Sprite* target) {
  if (!visible || !enabled || !target) return;
  const int s = state();
  Sprite* picture = images[s];
  if (picture) target->Draw(x + ox, y + oy, picture, OP_NORMAL, 0);
  if (!text.empty() && FontMenu) {
    // The caption sits 4 px lower over a picture and 1 px more in state 2.
    const int drop = (picture ? 4 : 0) + (s == 2 ? 1 : 0);
    DrawText(target, FontMenu, x + ox + width / 2, y + oy + height / 2 + drop, text.c_str(), s + 1,
             0, 0);
  }
  if (prompt) {
    // The prompt copies this button's state on every draw, so it shows the matching picture.
    prompt->enabled = enabled;
    prompt->visible = visible;
    prompt->pressed = pressed;
    prompt->hover = hover;
    prompt->draw(ox, oy, target);
  }
}

bool ButtonControl::keyDown(uint32_t key, uint32_t) {
  if (!enabled) return false;
  // While enabled, keys other than the left button are consumed and do nothing. A disabled button
  // returns false so the key can go elsewhere.
  if (key != VK_LBUTTON) return true;
  pressed = true;
  onPress();
  PlaySoundGroup(clickSound, 10, 10, 10, 10);
  return true;
}

bool ButtonControl::keyUp(uint32_t key, uint32_t) {
  if (!enabled) return false;
  // A release counts as a click only after a press on this button, and the parent is told on
  // release, not on press.
  if (key != VK_LBUTTON || !pressed) return true;
  pressed = false;
  if (parent) parent->onCommand(this);
  return true;
}

void ButtonControl::setPromptText(std::string_view newText) {
  if (prompt) prompt->setText(newText);
}

// This does nothing by default. keyDown calls it before the click sound plays.
void ButtonControl::onPress() {}
