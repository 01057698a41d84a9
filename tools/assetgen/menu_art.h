// SPDX-License-Identifier: MIT
// Menu art: the logo and main menu backgrounds with the title lettering, the dialog panels with
// their headings, and every control picture (buttons in four states, check boxes, sliders, the
// edit field, scroll arrows), all in the board's brass-and-glass material.
#pragma once
#include <string>

#include "image.h"
#include "output.h"

// Widget sizes the menu files are laid out for.
inline constexpr int BUTTON_W = 170, BUTTON_H = 42;
inline constexpr int WIDE_W = 220, WIDE_H = 48;
inline constexpr int CHECK_SIZE = 32;
inline constexpr int SLIDER_W = 200, SLIDER_H = 14;
inline constexpr int KNOB_SIZE = 28;

// Brass rim colour of a bevel at position t across it (0 outer edge, 1 inner edge), lit from
// the upper left when `lit` is set.
Rgba brassBevel(float t, bool lit);
// A dialog panel w x h: navy glass in a brass frame with a soft shadow, the heading in the display
// face centred at the top (no heading when empty).
Image dialogPanel(int w, int h, const std::string& heading, const std::string& faceFile);
// Draws a line of the display face centred on cx with its baseline at y: gold with a dark edge.
void drawHeading(Image& img, const std::string& faceFile, int pixels, float cx, float baseline,
                 const std::string& text, bool light = true);

// A control plate w x h in one of the four looks: 0 normal, 1 under the mouse, 2 pressed,
// 3 disabled.
Image controlPlate(int w, int h, int state, float radius);

// The control pictures.
void makeMenuArt(Output& out);
// Every menu picture: the controls, the screens and the dialogs, drawn side by side on threads
// (after the board, scenery and interface art they borrow from).
void makeMenus(Output& out, const std::string& fontDir);
