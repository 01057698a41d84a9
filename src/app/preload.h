// SPDX-License-Identifier: MIT
// Start-up's preloading of the menus behind the logo's loading bar: the menus that take longest
// to build are made while the bar fills, one frame shown between steps. The logo stays current,
// with its start button shown only once everything is loaded; the sound effects stay silent
// until the last step, so the menus shown on the way make no sound.
#pragma once
#include <functional>

class MenuManager;

// Runs the five steps; `frame` draws and presents the manager after each one (step 1..5).
void preloadMenus(MenuManager& manager, const std::function<void(int step)>& frame);
