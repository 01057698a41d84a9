#include "game/tutorial_box.h"

#include <algorithm>
#include <cstdio>

#include "board/board_types.h"
#include "game/game_screen.h"
#include "graphics/font.h"
#include "graphics/sprite.h"
#include "shell/app_state.h"
#include "shell/ini.h"

namespace {
// The box's tail points at (x, y): the picture sits up and to the left of it.
constexpr int BOX_DX = 58;
constexpr int BOX_DY = 140;
constexpr int TEXT_DX = 45;
constexpr int TEXT_TOP = 20;
constexpr int LINE_STEP = 16;
// The time page is for the early levels only.
constexpr int LAST_TIME_PAGE_LEVEL = 10;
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

void GameTutorialBox::draw(Sprite* target) {
  if (!target || !image_) return;
  const int left = x - BOX_DX, top = std::max(0, y - BOX_DY);
  if (!closing && counter >= TUTORIAL_FADE_MS) {
    target->Draw(left, top, image_, OP_NORMAL, 0);
    for (int i = 0; i < TUTORIAL_LINES; ++i)
      DrawText(target, FontHelp, x - TEXT_DX, top + TEXT_TOP + LINE_STEP * i, lines[i].c_str(), 0,
               ALIGN_START, ALIGN_START);
    return;
  }
  target->DrawFaded(left, top, image_, std::max(0, counter) * 255 / TUTORIAL_FADE_MS, 0);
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
