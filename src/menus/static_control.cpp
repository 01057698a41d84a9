// SPDX-License-Identifier: MIT
// Pictures and texts of a menu, and the appearance step every picture control shares.
#include "menus/static_control.h"

#include <cstdint>

#include "effects/effects.h"
#include "graphics/font.h"
#include "graphics/sprite.h"
#include "menus/control_pictures.h"
#include "shell/app_state.h"
#include "shell/ini.h"

namespace {
constexpr int STEP_MS = 20;  // the sparks come in the last step before the control appears
}

bool appearanceUpdate(Control& control, int ms) {
  control.age += ms;
  if (control.phase != 0 && int64_t{control.age} >= int64_t{control.phase} - STEP_MS &&
      control.age < control.phase)
    if (EffectManager* effects = effectManager())
      effects->AddSpray(control.x, control.y + control.height / 2);
  return false;
}

StaticControl::StaticControl() { btabstop = false; }

void StaticControl::load(const char* file, const char* section) {
  Control::load(file, section);
  if (iniGetString(file, section, "path")[0] == '\0') return;
  image = loadControlPicture(file, section, "path");
  const int length = iniGetInt(file, section, "length");
  const int period = iniGetInt(file, section, "period");
  // Sprites are shared by name: a second control with the same file finds the animation set up.
  // Animate refuses a frame count outside 1..height or a period below 1.
  if (image && length != 0 && period != 0 && image->frames != length)
    image->Animate(length, period);
  if (width == 0) width = image ? image->width : 0;
  if (height == 0) height = image ? image->height : 0;
  stretched = image && (width != image->width || height != image->height);
}

void StaticControl::draw(int ox, int oy, Sprite* target) {
  if (!visible || waitingToAppear() || !target) return;
  if (image) {
    if (stretched)
      target->DrawScaled(x + ox, y + oy, width, height, image, 0, 0, image->width, image->height,
                         OP_MASK, age);
    else target->Draw(x + ox, y + oy, image, OP_MASK, age);
  }
  Font* font = parent && parent->fontOverride ? parent->fontOverride : FontStatic;
  if (!text.empty() && font)
    DrawText(target, font, x + ox + width / 2, y + oy + height / 2, text.c_str(), 0, xalign,
             yalign);
}

bool StaticControl::update(int ms) { return appearanceUpdate(*this, ms); }
