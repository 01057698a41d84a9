// SPDX-License-Identifier: MIT
// The control class for a menu file's type key: static, button, checkbox, progress or edit,
// compared ignoring case. Null for any other type (the entry is skipped).
#pragma once
#include <memory>
#include <string_view>

#include "menus/control.h"

std::unique_ptr<Control> createControl(std::string_view type);
