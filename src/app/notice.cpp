// SPDX-License-Identifier: MIT
#include "app/notice.h"

#include "graphics/font.h"
#include "graphics/sprite.h"
#include "shell/app_state.h"

namespace {

// State shared by the functions below; remainingMs <= 0 means no notice is showing.
std::string text;
int remainingMs = 0;

constexpr int BAND_TOP = 548, BAND_BOTTOM = 584;
constexpr uint32_t BAND_COLOUR = 0xB4100C08;  // the dialogs' dark brown, seen through

}  // namespace

// A null or empty text shows nothing and cancels any notice already showing.
void showNotice(const char* what, int ms) {
  text = what ? what : "";
  remainingMs = text.empty() ? 0 : ms;
}

// True only on the step that ends the notice. With 20 ms steps, a 6000 ms notice ends at the 300th
// step.
bool stepNotice(int ms) {
  if (remainingMs <= 0) return false;
  remainingMs -= ms;
  if (remainingMs > 0) return false;
  clearNotice();
  return true;
}

void drawNotice(Sprite* target) {
  if (remainingMs <= 0 || !target) return;
  // The band spans the target's full width; the text is drawn only once FontStatic is loaded,
  // centred on row 566.
  target->FillRect(0, BAND_TOP, target->width, BAND_BOTTOM, BAND_COLOUR);
  if (FontStatic)
    DrawText(target, FontStatic, target->width / 2, (BAND_TOP + BAND_BOTTOM) / 2, text.c_str(), 0,
             ALIGN_CENTRE, ALIGN_CENTRE);
}

const std::string& noticeText() { return text; }

void clearNotice() {
  text.clear();
  remainingMs = 0;
}
