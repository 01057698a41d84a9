// SPDX-License-Identifier: MIT
#include "game/tutorial_box.h"

#include <algorithm>
#include <cstdio>

#include "board/board_types.h"
#include "game/bubble_place.h"
#include "game/game_screen.h"
#include "graphics/font.h"
#include "graphics/sprite.h"
#include "shell/app_state.h"
#include "shell/ini.h"

namespace {
// The lines inside the bubble.
constexpr int TEXT_LEFT = 12;
constexpr int TEXT_TOP = 14;
constexpr int LINE_STEP = 16;
// The ring round what the page explains: gold with a dark edge, like the keyboard focus.
constexpr uint32_t MARK_GOLD = 0xFFFFD860;
constexpr uint32_t MARK_EDGE = 0xFF2A1A06;
constexpr int MARK_WIDTH = 3;
// The time page is for the early levels only.
constexpr int LAST_TIME_PAGE_LEVEL = 10;

void frame(Sprite* target, const ControlBox& b, int width, uint32_t colour) {
  target->FillRect(b.left, b.top, b.right, b.top + width, colour);
  target->FillRect(b.left, b.bottom - width, b.right, b.bottom, colour);
  target->FillRect(b.left, b.top + width, b.left + width, b.bottom - width, colour);
  target->FillRect(b.right - width, b.top + width, b.right, b.bottom - width, colour);
}

ControlBox grown(const ControlBox& b, int by) {
  return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}
}  // namespace

const char* GameTutorialBox::fileForMode(BoardMode boardMode) {
  if (boardMode == MODE_CUBE) return "data\\menu\\tutcube.ini";
  if (boardMode == MODE_PUZZLE) return "data\\menu\\tutpuzzle.ini";
  return "data\\menu\\tutorial.ini";
}

bool GameTutorialBox::event(int px, int py, TutorialStep step) {
  const int index = static_cast<int>(step);
  if (index >= TUTORIAL_STEPS) return false;
  if (step == TutorialStep::Swap ? game_.levelNumber > 1 : done[index]) return false;
  x = px;
  y = py;
  char section[16];
  std::snprintf(section, sizeof section, "%d", index);
  const char* file = fileForMode(game_.mode());
  for (int i = 0; i < TUTORIAL_LINES; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "str%d", i);
    lines[i].assign(iniGetString(file, section, key));  // longer lines are cut at 255
  }
  if (!image_) image_ = LoadSprite("data\\hint.tga");
  place();
  done[index] = true;
  counter = 0;
  closing = false;
  game_.comboText.reset();
  return true;
}

bool GameTutorialBox::update(int ms) {
  if (!closing) {
    if (counter < TUTORIAL_FADE_MS) counter += ms;
    return false;
  }
  counter -= ms;
  return counter < 1;
}

void GameTutorialBox::place() {
  const int w = image_ ? image_->width : TUTORIAL_BUBBLE_W;
  const int h = image_ ? image_->height : TUTORIAL_BUBBLE_H;
  const Control* barControl = game_.findChild("timebar");
  const ControlBox bar = barControl ? barControl->focusBox() : ControlBox{};
  bubble = placeBubble(cellsBox(game_.board), bar, x, y, w, h);
  // What the page talks about: the time bar, or the cell at the point.
  if (barControl && x >= bar.left && x < bar.right && y >= bar.top && y < bar.bottom) {
    marked = bar;
  } else if (const int cell = game_.board.cellAt(x, y); cell >= 0) {
    const Cell& c = game_.board.cells[static_cast<size_t>(cell)];
    marked = {c.x, c.y, c.x + CELL_SIZE, c.y + CELL_SIZE};
  } else {
    marked = {x - CELL_SIZE / 2, y - CELL_SIZE / 2, x + CELL_SIZE / 2, y + CELL_SIZE / 2};
  }
}

void GameTutorialBox::draw(Sprite* target) {
  if (!target || !image_) return;
  if (!closing && counter >= TUTORIAL_FADE_MS) {
    target->Draw(bubble.left, bubble.top, image_, OP_NORMAL, 0);
    for (int i = 0; i < TUTORIAL_LINES; ++i)
      DrawText(target, FontHelp, bubble.left + TEXT_LEFT, bubble.top + TEXT_TOP + LINE_STEP * i,
               lines[i].c_str(), 0, ALIGN_START, ALIGN_START);
    // The ring lies on the cells' seams, round the ploks, and leaves them in sight.
    frame(target, grown(marked, 1), 1, MARK_EDGE);
    frame(target, marked, MARK_WIDTH, MARK_GOLD);
    return;
  }
  target->DrawFaded(bubble.left, bubble.top, image_, std::max(0, counter) * 255 / TUTORIAL_FADE_MS,
                    0);
}

void GameTutorialBox::reset(bool newGame) {
  // A page left open when the player left its level goes at once.
  closing = true;
  counter = 0;
  std::fill(std::begin(done), std::end(done), false);
  if (!newGame || game_.levelNumber > 1)
    shown(TutorialStep::Move) = shown(TutorialStep::Layer) = true;
  if (game_.levelNumber > LAST_TIME_PAGE_LEVEL) shown(TutorialStep::Time) = true;
}
