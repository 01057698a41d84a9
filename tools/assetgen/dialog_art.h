// SPDX-License-Identifier: MIT
// Dialog panels with their headings, the game screen's controls and bars, and the small boards
// that illustrate the help pages and the tips.
#pragma once
#include <string>

#include "output.h"

void makeDialogArt(Output& out);
// The help pages' and tips' pictures and headings, and the tip panel.
void makeIllustrations(Output& out, const std::string& face);
