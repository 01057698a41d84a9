// SPDX-License-Identifier: MIT
// The contact sheet: every generated picture on one page, animations as frame strips.
#pragma once
#include <string>

#include "output.h"

// Lays out every picture recorded in `game` and writes it to docs as contact_sheet.png.
void makeContactSheet(const Output& game, Output& docs, const std::string& fontDir);
