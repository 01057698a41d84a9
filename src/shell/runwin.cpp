#include "shell/runwin.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/failure_log.h"
#include "shell/frame_clock.h"
#include "shell/game_random.h"
#include "shell/ini.h"

namespace {

constexpr const char* LOG_SOURCE = "runwin";
constexpr int GAME_WIDTH = 800;
constexpr int GAME_HEIGHT = 600;

// The frame clock.
float msPerCount = 1.0f;
int64_t previousCounter = 0;
float stepAccumulator = 0;
// Something to show since the last present: an update step ran or a message arrived. Without it
// the loop waits for the next step instead of drawing the same picture again.
bool frameDirty = true;

// Until the display layer is linked in, frames are a cleared picture of the game's size.
std::vector<uint16_t> fallbackBackBuffer;
bool displayReady = false;

void logFailure(int line, const char* expr) {
  failureLogRecord(LOG_SOURCE, line, expr, 1, __DATE__, __TIME__);
}

void placeGameWindow(bool fullScreen, int width, int height) {
  int screenW = 0, screenH = 0;
  platform().desktopSize(screenW, screenH);
  platform().placeWindow(fullScreen, (screenW - width) / 2, (screenH - height) / 2, width, height);
}

void presentFrame() {
  if (fallbackBackBuffer.empty()) return;
  platform().present(fallbackBackBuffer.data(), GAME_WIDTH, GAME_HEIGHT,
                     GAME_WIDTH * static_cast<int>(sizeof(uint16_t)), PixelLayout::RGB565);
}

// Reads game.ini [main] into the window settings (missing keys are 0 or empty: the shipped file
// holds them all).
void readWindowSettings() {
  dwPosX = iniGetInt(GAME_INI, "main", "x");
  dwPosY = iniGetInt(GAME_INI, "main", "y");
  dwScrX = iniGetInt(GAME_INI, "main", "xs");
  dwScrY = iniGetInt(GAME_INI, "main", "ys");
  bFullScreen = iniGetInt(GAME_INI, "main", "FullScreen") != 0;
  Color32 = iniGetInt(GAME_INI, "main", "Color32");
  bNOTCustom = iniGetInt(GAME_INI, "main", "NOTCustom") != 0;
}

void writeSettingsBack() {
  iniSetInt(GAME_INI, "main", "NOTCustom", bNOTCustom ? 1 : 0);
  iniSetInt(GAME_INI, "main", "FullScreen", bFullScreen ? 1 : 0);
  iniSetInt(GAME_INI, "main", "Color32", Color32);
  // The volumes come from the sound layer once it is linked; until then the stored values stay.
  iniSetFloat(GAME_INI, "main", "music", static_cast<float>(iniGetFloat(GAME_INI, "main", "music")));
  iniSetFloat(GAME_INI, "main", "sound", static_cast<float>(iniGetFloat(GAME_INI, "main", "sound")));
}

void readProfileAndScores() {
  CurrentProfile = iniGetInt("profiles.ini", "main", "current");
  PlayerName.clear();
  if (CurrentProfile != -1) {
    char key[16];
    std::snprintf(key, sizeof key, "%d", CurrentProfile);
    PlayerName.assign(iniGetString("profiles.ini", "users", key));
  }
  for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "name%d", i);
    HighScores[static_cast<size_t>(i)].name.assign(iniGetString(GAME_INI, "highscores", key));
    std::snprintf(key, sizeof key, "score%d", i);
    HighScores[static_cast<size_t>(i)].score = iniGetInt(GAME_INI, "highscores", key);
  }
}

void writeHighScores() {
  for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "name%d", i);
    iniSetString(GAME_INI, "highscores", key, HighScores[static_cast<size_t>(i)].name.c_str());
    std::snprintf(key, sizeof key, "score%d", i);
    iniSetInt(GAME_INI, "highscores", key, HighScores[static_cast<size_t>(i)].score);
  }
}

bool isInputMessage(uint32_t msg) {
  return msg == MSG_KEYDOWN || msg == MSG_KEYUP || msg == MSG_CHAR ||
         (msg >= MSG_MOUSEMOVE && msg <= MSG_RBUTTONDBLCLK);
}

}  // namespace

void InitGame() {
  fillAngleTables();
  // The typed-characters history is reset here once the menu manager exists.
  int64_t frequency = platform().perfFrequency();
  msPerCount = 1000.0f / static_cast<float>(frequency > 0 ? frequency : 1);

  fallbackBackBuffer.assign(static_cast<size_t>(GAME_WIDTH) * GAME_HEIGHT, 0);
  displayReady = true;
  placeGameWindow(bFullScreen, GAME_WIDTH, GAME_HEIGHT);
  presentFrame();

  readProfileAndScores();

  previousCounter = platform().perfCounter();
  stepAccumulator = 0;
  frameDirty = true;
  // The menu manager, the effect manager and the preloading of the menus behind the logo's
  // loading bar come here once the menus exist.
}

void ShutdownGame() {
  if (!displayReady) return;
  writeHighScores();
  fallbackBackBuffer.clear();
  displayReady = false;
  iniEndBatch();
  iniRelease();
}

bool GameFrame() {
  int64_t now = platform().perfCounter();
  float elapsed = static_cast<float>(now - previousCounter) * msPerCount;
  previousCounter = now;
  int steps = takeSteps(stepAccumulator, elapsed);
  if (steps == 0 && !frameDirty) {
    // Nothing new to show: sleep until the next step is due or a message arrives.
    platform().waitMessage(msUntilNextStep(stepAccumulator));
    return false;
  }
  std::fill(fallbackBackBuffer.begin(), fallbackBackBuffer.end(), uint16_t{0});
  // Each step advances the game by exactly PERIOD_STEP ms once the menu manager exists.
  presentFrame();
  frameDirty = false;
  platform().sleepMs(1);
  return false;
}

void WindowProc(uint32_t msg, uint32_t wParam, uint32_t lParam) {
  if (isInputMessage(msg)) frameDirty = true;
  switch (msg) {
    case MSG_DESTROY:
      platform().postMessage({MSG_QUIT, 0, 0});
      return;
    case MSG_SIZE:
      bActive = wParam != SIZE_MINIMIZED;
      frameDirty = true;
      return;
    case MSG_ERASEBKGND:
    case MSG_SETCURSOR:
      return;
    case MSG_ACTIVATEAPP:
      bActive = wParam == 1 || wParam == 2;
      frameDirty = true;
      return;
    case MSG_DISPLAYCHANGE:
      LoadGameCursor();
      return;
    case MSG_SYSKEYUP:
      if (wParam == VK_RETURN && (lParam & KEY_ALT_FLAG)) {
        bFullScreen = !bFullScreen;
        placeGameWindow(bFullScreen, dwScrX, dwScrY);
        frameDirty = true;
      }
      return;
    case MSG_SYSKEYDOWN:
      return;
    case MSG_CLOSE:
      platform().destroyWindow();  // gives the destroy message, which posts the quit
      return;
    default:
      return;
  }
}

void RunMessageLoop() {
  if (!platform().hasWindow()) return;
  for (;;) {
    Message message;
    if (platform().peekMessage(message)) {
      if (message.msg == MSG_QUIT) return;
      WindowProc(message.msg, message.wParam, message.lParam);
    } else if (bActive) {
      if (GameFrame()) WindowProc(MSG_CLOSE, 0, 0);
    } else {
      platform().waitMessage(-1);
    }
  }
}

int runGame(int, char**) {
  std::setlocale(LC_NUMERIC, "C");  // 0.800000 is written and read the same everywhere
  readWindowSettings();
  RandSeed = platform().tickCount();
  WinName.assign(iniGetString(GAME_INI, "main", "name"));

  int screenW = 0, screenH = 0;
  platform().desktopSize(screenW, screenH);
  if (dwPosX < 0 || dwPosX >= screenW) dwPosX = (screenW - dwScrX) / 2;
  if (dwPosY < 0 || dwPosY >= screenH) dwPosY = (screenH - dwScrY) / 2;

  // A second copy brings the first one to the front and ends.
  if (!platform().claimSingleInstance(WinName.c_str())) return 0;

  bActive = true;
  if (!platform().createWindow(WinName.c_str(), dwPosX, dwPosY, dwScrX, dwScrY))
    logFailure(__LINE__, "!( gb_hWnd = CreateWindow( WinName, WinName, WS_POPUP | WS_VISIBLE, "
                         "dwPosX,dwPosY, dwScrX,dwScrY, NULL, NULL, NULL, NULL ) )");

  InitGame();
  LoadGameCursor();
  RunMessageLoop();

  // The settings and the high scores are written in one replacement of game.ini.
  iniBeginBatch();
  writeSettingsBack();
  ShutdownGame();
  iniEndBatch();

  if (platform().hasWindow()) platform().destroyWindow();
  platform().resetCursor();
  resetCursorState();
  return 0;
}
