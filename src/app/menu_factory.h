// SPDX-License-Identifier: MIT
// The menu classes by name: the one place that knows every screen class, above the menus and
// the game screen. The menu manager reaches it through its factory hook.
#pragma once
#include <memory>
#include <string_view>

class Menu;

// A new, empty menu of the class that serves `name` (ignoring ASCII case, first match wins);
// a plain Menu for any other name.
std::unique_ptr<Menu> CreateMenuByName(std::string_view name);
