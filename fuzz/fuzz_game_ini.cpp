// SPDX-License-Identifier: MIT
// game.ini made of arbitrary bytes, through the readers and writers of its settings alone: the
// window settings of [main] and the high-score table are read, written back into the same file
// and read again, which must give the same settings and scores.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/runwin.h"
#include "fuzz_folder.h"
#include "graphics/graph.h"
#include "menus/high_scores_menu.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/ini.h"

namespace {

struct Settings {
  bool fullScreen = false;
  bool systemCursor = false;
  bool maximized = false;
  int color32 = 0;
  int width = 0;
  int height = 0;
  std::array<HighScoreEntry, HIGH_SCORE_COUNT> scores;
};

Settings readAll() {
  iniRelease();  // read the file, not the text cached from before
  readWindowSettings();
  readHighScores();
  return {bFullScreen, bNOTCustom, WindowMaximized, Color32, WindowWidth, WindowHeight, HighScores};
}

bool same(const Settings& a, const Settings& b) {
  if (a.fullScreen != b.fullScreen || a.systemCursor != b.systemCursor ||
      a.maximized != b.maximized || a.color32 != b.color32 || a.width != b.width ||
      a.height != b.height)
    return false;
  for (size_t i = 0; i < a.scores.size(); ++i)
    if (a.scores[i].score != b.scores[i].score ||
        std::strcmp(a.scores[i].name.c_str(), b.scores[i].name.c_str()) != 0)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_folder::setUp("game_ini");
  iniRelease();
  if (fileWriteAll(GAME_INI, {data, size}) != 0) return 0;
  const Settings first = readAll();
  iniBeginBatch();
  writeWindowSettings();
  writeHighScores();
  if (iniEndBatch() != 0) return 0;
  if (!same(first, readAll())) std::abort();
  return 0;
}
