// SPDX-License-Identifier: MIT
#include "menus/control_factory.h"

#include "menus/button_control.h"
#include "menus/checkbox_control.h"
#include "menus/edit_control.h"
#include "menus/progress_control.h"
#include "menus/static_control.h"
#include "shell/fixed_string.h"

// Names match ignoring case, so "CheckBox" gives a CheckboxControl; any other name, an empty one
// included, gives null. The new control has no parent and has loaded nothing yet.
std::unique_ptr<Control> createControl(std::string_view type) {
  if (equalsNoCase(type, "static")) return std::make_unique<StaticControl>();
  if (equalsNoCase(type, "button")) return std::make_unique<ButtonControl>();
  if (equalsNoCase(type, "checkbox")) return std::make_unique<CheckboxControl>();
  if (equalsNoCase(type, "progress")) return std::make_unique<ProgressControl>();
  if (equalsNoCase(type, "edit")) return std::make_unique<EditControl>();
  return nullptr;
}
