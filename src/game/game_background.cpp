// SPDX-License-Identifier: MIT
// The picture behind the board, composed once per level load: the clean "back" picture, the
// mode's pictures (the quest episode built up level by level), and the board's border tiles.
// Also the level labels and the times the result screens show.
#include "game/game_screen.h"

#include <cstdio>

#include "game/game_layout.h"
#include "graphics/sprite.h"
#include "menus/static_control.h"
#include "shell/files.h"
#include "shell/ini.h"

namespace {

// Draws the picture of that file onto `onto` when the file exists; the picture is released
// again, so that each level load reads the files afresh.
void drawFile(Sprite* onto, const char* file, int x, int y) {
  if (!onto || !fileExists(file)) return;
  Sprite* picture = LoadSprite(file);
  if (picture && picture->width > 0) onto->Draw(x, y, picture, OP_NORMAL, 0);
  DestroyImage(picture);
}

}  // namespace

EpisodeLevel questEpisodeLevel(int level) {
  int episode = 1;
  for (int e = 5; e >= 0; --e) {
    if (level >= EPISODE_FIRST_LEVEL[e]) {
      episode = e + 1;
      break;
    }
  }
  return {episode, level - EPISODE_FIRST_LEVEL[episode - 1] + 1};
}

bool opensNewEpisode(int level) {
  for (int e = 1; e < 6; ++e)
    if (level == EPISODE_FIRST_LEVEL[e]) return true;
  return false;
}

void formatLevelLabel(char* buffer, size_t size, BoardMode boardMode, int level) {
  if (boardMode == MODE_QUEST) {
    const EpisodeLevel e = questEpisodeLevel(level);
    std::snprintf(buffer, size, "%d-%d", e.episode, e.number);
  } else {
    std::snprintf(buffer, size, "%d", level);
  }
}

void formatMinutesSeconds(char* buffer, size_t size, int seconds) {
  if (seconds < 0) seconds = 0;
  std::snprintf(buffer, size, seconds % 60 < 10 ? "%d : 0%d" : "%d : %d", seconds / 60,
                seconds % 60);
}

int GameScreen::elapsedSeconds() const {
  switch (board.mode) {
    case MODE_QUEST: return (board.timeTotal - board.timeLeft) / 1000;
    case MODE_ACTION:
    case MODE_CUBE: return board.clock / 1000;
    default: return 0;
  }
}

int GameScreen::timeBonus() const {
  return board.mode == MODE_QUEST ? board.timeLeft * 50 / 1000 + 500 : 0;
}

void GameScreen::chooseBackground() {
  auto* back = dynamic_cast<StaticControl*>(back_);
  if (episodePicture) DestroyImage(episodePicture);
  episodePicture = nullptr;
  if (!back) return;
  // Start from the clean file every time.
  if (back->image) DestroyImage(back->image);
  back->image = nullptr;
  const char* path = iniGetString("data\\menu\\game.ini", "back", "path");
  if (path && *path) back->image = LoadSprite(path);
  Sprite* picture = back->image;
  if (!picture) return;
  char file[96];
  switch (board.mode) {
    case MODE_QUEST: {
      const EpisodeLevel e = questEpisodeLevel(levelNumber);
      const layout::Point at = layout::EPISODE_PICTURE[e.episode - 1];
      std::snprintf(file, sizeof file, "data\\BACK\\back%d.jpg", e.episode);
      drawFile(picture, file, layout::BACK_X, layout::BACK_Y);
      std::snprintf(file, sizeof file, "data\\BACK\\%d\\plok%dshadow.tga", e.episode, e.episode);
      drawFile(picture, file, at.x, at.y);
      std::snprintf(file, sizeof file, "data\\BACK\\%d\\plok0%d.jpg", e.episode, e.number - 1);
      drawFile(picture, file, at.x, at.y);
      std::snprintf(file, sizeof file, "data\\BACK\\%d\\plok0%d.jpg", e.episode, e.number - 2);
      if (e.number > 1 && freshStart && fileExists(file)) {
        episodePicture = LoadSprite(file);
        episodeX = at.x;
        episodeY = at.y;
      }
      drawFile(picture, "DATA\\BACK\\adventure_right.jpg", layout::PANEL_X, layout::PANEL_Y);
      break;
    }
    case MODE_PUZZLE:
      drawFile(picture, "DATA\\BACK\\puzzle.jpg", layout::BACK_X, layout::BACK_Y);
      drawFile(picture, "DATA\\BACK\\puzzle_right.jpg", layout::PANEL_X, layout::PANEL_Y);
      break;
    case MODE_CUBE:
      drawFile(picture, "DATA\\BACK\\quad.jpg", layout::BACK_X, layout::BACK_Y);
      drawFile(picture, "DATA\\BACK\\quad_right.jpg", layout::PANEL_X, layout::PANEL_Y);
      break;
    default: break;
  }
  board.drawBorder(*picture);
}
