// SPDX-License-Identifier: MIT
// Full-screen menu pictures: logo, main menu, quest map with its episode buttons, and the frame
// behind the game screen.
#pragma once
#include <string>

#include "output.h"

void makeMenuScreens(Output& out, const std::string& fontDir);
