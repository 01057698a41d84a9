// SPDX-License-Identifier: MIT
#include "menus/options_menu.h"

#include <cmath>

#include "effects/effects.h"
#include "graphics/graph.h"
#include "graphics/sprite.h"
#include "menus/checkbox_control.h"
#include "menus/game_link.h"
#include "menus/menu_manager.h"
#include "menus/progress_control.h"
#include "platform/messages.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "sound/gsound.h"
#include "sound/sound_catalogue.h"

namespace {

// The slide runs from 650 px right of the controls' place when the dialog opens to 550 px when it
// has slid out; step stops the slide-out here.
constexpr float SLIDE_IN_FROM = 650.0f;
constexpr float SLIDE_OUT_TO = 550.0f;

template <class T>
T* childAs(const Menu& menu, const char* name) {
  return dynamic_cast<T*>(menu.findChild(name));
}

}  // namespace

// Returns true only on the step after the slide-out has arrived, because arrived is checked before
// any movement.
bool DialogSlide::step(int ms) {
  if (direction == 0) return false;
  if (arrived) return true;
  // Speed grows with the offset. At 650 it is 647/19 + 17 ≈ 51.05, so a 16 ms step sliding in
  // moves 16 × 51.05 × 0.05 ≈ 40.8 px left. Near 3 it is about 17.
  const float speed = (position - 3.0f) / 19.0f + 17.0f;
  position = position + static_cast<float>(direction * ms) * speed * 0.05f;
  // Sliding in is clamped at exactly 0 and then rests with direction 0, so later steps neither
  // move the dialog nor report a close.
  if (direction < 0 && position <= 0.0f) {
    position = 0.0f;
    direction = 0;
  } else if (direction > 0 && position >= SLIDE_OUT_TO) {
    // The dialog closes in the next step; the direction turns so that a further step does
    // not move it on.
    position = SLIDE_OUT_TO;
    direction = -1;
    arrived = true;
  }
  return false;
}

// The offset is rounded to the nearest pixel rather than cut, so 40.6 becomes 41.
int DialogSlide::offset() const { return static_cast<int>(std::lrint(position)); }

void OptionsMenu::load(const char* file, const char* section) {
  Menu::load(file, section);
  sound = LoadSoundGroup(SOUND_INI, "options");
}

void OptionsMenu::playSound() { PlaySoundGroup(sound, 10, 10, 10, 10); }

void OptionsMenu::slideOut() {
  slide.direction = 1;
  playSound();
}

// The controls are refilled from the live settings on every showing, so changes made elsewhere
// appear; a control missing from the menu file is skipped.
void OptionsMenu::onShow() {
  if (auto* bar = childAs<ProgressControl>(*this, "sound"))
    bar->setValue(GetModeVolume(SoundMode::Effects));
  if (auto* bar = childAs<ProgressControl>(*this, "music"))
    bar->setValue(GetModeVolume(SoundMode::Music));
  if (auto* box = childAs<CheckboxControl>(*this, "fullscreen")) box->checked = bFullScreen;
  // The check box shows the drawn cursor as on, the inverse of bNOTCustom.
  if (auto* box = childAs<CheckboxControl>(*this, "custom")) box->checked = !bNOTCustom;
  slide.slideIn();
  playSound();
}

bool OptionsMenu::update(int ms) {
  if (EffectManager* effects = effectManager()) effects->Update(ms);
  // The controls do not age: the dialog's own update replaces the menu's.
  if (slide.step(ms)) closeDialog();
  return false;
}

void OptionsMenu::draw(int ox, int oy, Sprite* target) {
  if (!target) return;
  if (snapshot) target->Draw(0, 0, snapshot, OP_NORMAL, 0);
  if (EffectManager* effects = effectManager()) effects->Draw(target);
  const int shift = slide.offset();
  // Walks from lastChild back through prev, taking the next control before drawing the current
  // one.
  for (Control* c = lastChild; c;) {
    Control* before = c->prev;
    c->draw(ox + shift, oy, target);
    c = before;
  }
  // The ring takes the same shift, so it moves with the controls during the slide.
  drawFocusRing(ox + shift, oy, target);
}

bool OptionsMenu::keyDown(uint32_t key, uint32_t lParam) {
  // Pause (a controller's Start) closes the pause menu it opened, as Escape does.
  if (key == VK_ESCAPE || key == VK_PAUSE) {
    // Returning true keeps Menu::keyDown from seeing Escape or Pause.
    slideOut();
    return true;
  }
  return Menu::keyDown(key, lParam);
}

int OptionsMenu::onCommand(Control* child) {
  if (!child) return 0;
  const auto& n = child->name;
  if (n.equalsNoCase("ok")) {
    slideOut();
  } else if (n.equalsNoCase("music") || n.equalsNoCase("sound")) {
    // On the press and on every drag step, so the volume follows the knob.
    if (auto* bar = dynamic_cast<ProgressControl*>(child))
      SetModeVolume(bar->value, n.equalsNoCase("music") ? SoundMode::Music : SoundMode::Effects);
  } else if (n.equalsNoCase("fullscreen")) {
    auto* box = dynamic_cast<CheckboxControl*>(child);
    // The display is set up again only when the box differs from the current mode.
    if (box && box->checked != bFullScreen) {
      bFullScreen = box->checked;
      InitDisplay(800, 600, 16, bFullScreen ? 1 : 0);
    }
  } else if (n.equalsNoCase("custom")) {
    if (auto* box = dynamic_cast<CheckboxControl*>(child)) bNOTCustom = !box->checked;
  } else if (n.equalsNoCase("mainmenu")) {
    // Progress is saved before the confirmation dialog opens, whatever the answer turns out to be.
    if (GameLink* link = gameLink()) link->saveProgress();
    if (MenuManager* m = manager()) m->openDialog("confirm_dlg");
  }
  return 0;
}
