// SPDX-License-Identifier: MIT
#include "app/runwin.h"

#include <algorithm>
#include <clocale>
#include <cstdio>

#include "app/frame_rest.h"
#include "app/menu_factory.h"
#include "app/notice.h"
#include "app/preload.h"
#include "app/startup_marks.h"
#include "effects/effects.h"
#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/sprite.h"
#include "menus/high_scores_menu.h"
#include "menus/menu_manager.h"
#include "menus/profile_book.h"
#include "menus/save_failure.h"
#include "menus/typed_keys.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/data_fault.h"
#include "shell/failure_log.h"
#include "shell/frame_clock.h"
#include "shell/game_random.h"
#include "shell/ini.h"
#include "shell/window_icon.h"
#include "sound/gsound.h"
#include "sound/sound_catalogue.h"

namespace {

constexpr const char* LOG_SOURCE = "runwin";
constexpr int GAME_WIDTH = 800;
constexpr int GAME_HEIGHT = 600;
// A stored window size outside these is taken as missing (the picture's size).
constexpr int MIN_WINDOW_WIDTH = 320;
constexpr int MIN_WINDOW_HEIGHT = 240;
constexpr int MAX_WINDOW_SIDE = 16384;

// The frame clock.
float msPerCount = 1.0f;
int64_t previousCounter = 0;
float stepAccumulator = 0;
// Something to show since the last present: an update step ran or a message arrived. Without it
// the loop waits for the next step instead of drawing the same picture again.
bool frameDirty = true;
uint64_t stepCount = 0;
bool windowRefused = false;  // startGame found no display
FrameRest frameRest;

// What every way out of the game keeps, in one replacement of game.ini: the window, the volumes,
// the sound note and the high-score table. Needs the window and the sound still open.
void saveSettingsAndScores() {
  iniBeginBatch();
  RememberWindowShape();
  writeWindowSettings();
  iniPutFloat(GAME_INI, "main", "music", GetModeVolume(SoundMode::Music));
  iniPutFloat(GAME_INI, "main", "sound", GetModeVolume(SoundMode::Effects));
  iniPutInt(GAME_INI, "main", "NoSound", SoundHasDevice() ? 0 : 1);
  writeHighScores();
  if (iniEndBatch() != 0) reportSaveFailure(GAME_INI);
}

// The current player through the players' list, which refuses a name that cannot be played (a
// second spelling of an earlier name, a name too long to hold whole).
void readProfile() { ProfileBook().loadAtStartup(); }

void drawMenus() {
  if (BackBuffer && hasMenuManager()) menuManager().draw(0, 0, BackBuffer);
  drawNotice(BackBuffer);
}

bool storedFullScreen = false;  // game.ini's FullScreen as read at start-up

// The start-up mark of the first frame that shows the main menu (alone or under a dialog).
void markMainMenuShown() {
  static bool marked = false;
  if (marked) return;
  const Menu* mainMenu = menuManager().findMenu("mainmenu");
  if (!mainMenu || !mainMenu->shownOnce) return;
  marked = true;
  markStartup("mainmenu");
}

bool isInputMessage(uint32_t msg) {
  return msg == MSG_KEYDOWN || msg == MSG_KEYUP || msg == MSG_CHAR ||
         (msg >= MSG_MOUSEMOVE && msg <= MSG_RBUTTONDBLCLK);
}

}  // namespace

float storedVolume(const char* key) {
  const double v = iniGetFloat(GAME_INI, "main", key);
  if (!(v >= 0.0)) return 0.0f;  // below the range, or not a number
  return static_cast<float>(std::min(v, 1.0));
}

void readWindowSettings() {
  // Every value is taken within its range: a hand-edited or damaged game.ini must not keep the
  // window from opening at every start. Out of range is the shipped meaning (the picture's size,
  // centred, not maximised).
  dwPosX = iniGetInt(GAME_INI, "main", "x");
  dwPosY = iniGetInt(GAME_INI, "main", "y");
  // The picture is drawn at one size only.
  dwScrX = GAME_WIDTH;
  dwScrY = GAME_HEIGHT;
  bFullScreen = iniGetInt(GAME_INI, "main", "FullScreen") != 0;
  storedFullScreen = bFullScreen;
  if (FullScreenChoice >= 0) bFullScreen = FullScreenChoice != 0;
  WindowWidth = iniGetInt(GAME_INI, "main", "WindowWidth");
  WindowHeight = iniGetInt(GAME_INI, "main", "WindowHeight");
  if (WindowWidth < MIN_WINDOW_WIDTH || WindowWidth > MAX_WINDOW_SIDE ||
      WindowHeight < MIN_WINDOW_HEIGHT || WindowHeight > MAX_WINDOW_SIDE)
    WindowWidth = WindowHeight = 0;  // the picture's size
  WindowMaximized = iniGetInt(GAME_INI, "main", "Maximized") != 0;
  Color32 = iniGetInt(GAME_INI, "main", "Color32") != 0 ? 1 : 0;
  bNOTCustom = iniGetInt(GAME_INI, "main", "NOTCustom") != 0;
}

void writeWindowSettings() {
  // A key that is missing goes to the top of its section: the last written comes first.
  iniPutInt(GAME_INI, "main", "Maximized", WindowMaximized ? 1 : 0);
  iniPutInt(GAME_INI, "main", "WindowHeight", WindowHeight);
  iniPutInt(GAME_INI, "main", "WindowWidth", WindowWidth);
  iniPutInt(GAME_INI, "main", "NOTCustom", bNOTCustom ? 1 : 0);
  // A window mode from the command line holds for its run only.
  const bool keepStored = FullScreenChoice >= 0 && bFullScreen == (FullScreenChoice != 0);
  iniPutInt(GAME_INI, "main", "FullScreen", (keepStored ? storedFullScreen : bFullScreen) ? 1 : 0);
  iniPutInt(GAME_INI, "main", "Color32", Color32);
}

void InitGame() {
  fillAngleTables();
  typedKeysReset();
  int64_t frequency = platform().perfFrequency();
  msPerCount = 1000.0f / static_cast<float>(frequency > 0 ? frequency : 1);

  InitDisplay(GAME_WIDTH, GAME_HEIGHT, 16, bFullScreen ? 1 : 0);
  PresentFrame();

  InitSound();  // the effects' sounds are read behind the logo (their groups find them by name)

  readProfile();

  FontMenu = LoadFont("DATA\\fonts\\fontmenu.tga");
  FontStatic = LoadFont("DATA\\fonts\\fontStatic.tga");
  FontDark = LoadFont("DATA\\fonts\\font_dark.tga");
  FontHelp = LoadFont("DATA\\fonts\\font_help.tga");
  FontCombo = LoadFont("DATA\\fonts\\combo.jpg");

  // Effects stay silent while the menus preload; the music plays at its stored volume.
  SetModeVolume(0.0f, SoundMode::Effects);
  SetModeVolume(storedVolume("music"), SoundMode::Music);

  readHighScores();

  previousCounter = platform().perfCounter();
  stepAccumulator = 0;
  frameDirty = true;
  createMenuManager(CreateMenuByName)->load("", "");
  createEffectManager();
  // The menus are made behind the logo's loading bar, a frame shown after each step; the last
  // step gives the sound effects their stored volume. The logo shows first.
  preloadMenus(menuManager(), [](int step) {
    drawMenus();
    PresentFrame();
    if (step != 1) return;
    markStartup("logo");
    LoadSoundCatalogue("DATA\\SOUND\\sound.ini");
  });
  markStartup("ready");
  frameRest = FrameRest();  // the frame loop starts from a whole picture
}

void ShutdownGame() {
  // The menus go first (a screen may still save, enter a score or use the effects on its way
  // out), then the effects, before the sounds and pictures they borrow. What the game keeps is
  // saved next, while the window and the sound can still be asked, on every way out alike.
  destroyMenuManager();
  destroyEffectManager();
  saveSettingsAndScores();
  DestroyImage(FontMenu);
  FontMenu = FontStatic = FontDark = FontHelp = FontCombo = nullptr;  // the display frees them
  ShutdownSound();
  ShutdownDisplay();
  iniRelease();
}

bool GameFrame() {
  int64_t now = platform().perfCounter();
  float elapsed = static_cast<float>(now - previousCounter) * msPerCount;
  previousCounter = now;
  int steps = takeSteps(stepAccumulator, elapsed);
  if (steps == 0 && !frameDirty) {
    // Nothing new to show: sleep until the next step is due (at rest, the next frame to compose)
    // or a message arrives.
    platform().waitMessage(msUntilNextStep(stepAccumulator) +
                           (frameRest.stepsToSleep() - 1) * PERIOD_STEP);
    return false;
  }
  const bool compose = frameRest.wantsCompose(frameDirty, steps);
  if (compose && BackBuffer) BackBuffer->FillRect(0, 0, GAME_WIDTH, GAME_HEIGHT, 0xFF000000);
  for (int i = 0; i < steps; ++i) {
    ++stepCount;
    if (hasMenuManager() && menuManager().update(PERIOD_STEP)) return true;
    if (stepNotice(PERIOD_STEP) && !compose) frameDirty = true;  // the next frame shows it gone
  }
  if (!hasMenuManager()) return true;
  if (!compose) return false;  // at rest: the picture on screen is still the right one
  drawMenus();
  // Only the rows that changed go to the screen: the frame loop's copy is the one comparison.
  if (BackBuffer) PresentFrame(frameRest.composed(*BackBuffer));
  markMainMenuShown();
  frameDirty = false;
  platform().sleepMs(1);
  return false;
}

uint64_t stepsSinceStart() { return stepCount; }

void WindowProc(uint32_t msg, uint32_t wParam, uint32_t lParam) {
  if (isInputMessage(msg)) frameDirty = true;
  switch (msg) {
    case MSG_DESTROY: platform().postMessage({MSG_QUIT, 0, 0}); return;
    case MSG_SIZE:
      bActive = wParam != SIZE_MINIMIZED;
      frameDirty = true;
      SetSoundOutputPaused(!bActive);
      return;
    case MSG_ERASEBKGND:
    case MSG_SETCURSOR: return;
    case MSG_ACTIVATEAPP:
      bActive = wParam == 1 || wParam == 2;
      frameDirty = true;
      SetSoundOutputPaused(!bActive);
      if (hasMenuManager()) menuManager().handleMessage(msg, wParam, lParam);
      return;
    case MSG_DISPLAYCHANGE: LoadGameCursor(); return;
    case MSG_SYSKEYUP:
      if (wParam == VK_RETURN && (lParam & KEY_ALT_FLAG)) {
        bFullScreen = !bFullScreen;
        InitDisplay(dwScrX, dwScrY, 16, bFullScreen ? 1 : 0);
        frameDirty = true;
      }
      return;
    case MSG_SYSKEYDOWN: return;
    case MSG_CLOSE:
      platform().destroyWindow();  // gives the destroy message, which posts the quit
      return;
    default:
      if (hasMenuManager()) menuManager().handleMessage(msg, wParam, lParam);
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

bool startGame() {
  std::setlocale(LC_NUMERIC, "C");  // 0.800000 is written and read the same everywhere
  resetDataFaults();
  readWindowSettings();
  RandSeed = platform().tickCount();
  WinName.assign(iniGetString(GAME_INI, "main", "name"));

  int screenW = 0, screenH = 0;
  platform().desktopSize(screenW, screenH);
  // The player's window size, within the desktop; none (or nonsense) is the game's own size.
  if (WindowWidth <= 0 || WindowHeight <= 0) {
    WindowWidth = dwScrX;
    WindowHeight = dwScrY;
  }
  WindowWidth = std::min(WindowWidth, std::max(screenW, dwScrX));
  WindowHeight = std::min(WindowHeight, std::max(screenH, dwScrY));
  if (dwPosX < 0 || dwPosX >= screenW) dwPosX = (screenW - WindowWidth) / 2;
  if (dwPosY < 0 || dwPosY >= screenH) dwPosY = (screenH - WindowHeight) / 2;

  // A second copy brings the first one to the front and ends.
  if (!platform().claimSingleInstance(WinName.c_str())) return false;

  bActive = true;
  bool opened = platform().createWindow(WinName.c_str(), dwPosX, dwPosY, WindowWidth, WindowHeight);
  if (!opened && (WindowWidth != dwScrX || WindowHeight != dwScrY)) {
    // The stored size may be more than this display takes: the picture's own size, centred.
    GCHECK(!opened);
    WindowWidth = dwScrX;
    WindowHeight = dwScrY;
    WindowMaximized = false;
    dwPosX = (screenW - WindowWidth) / 2;
    dwPosY = (screenH - WindowHeight) / 2;
    opened = platform().createWindow(WinName.c_str(), dwPosX, dwPosY, WindowWidth, WindowHeight);
  }
  if (GCHECK(!opened) != 0) {
    // Nothing was loaded and nothing is written: the saves stay as they are.
    platform().messageBox("no display",
                          "The game could not open its window: no display was found (is DISPLAY "
                          "or WAYLAND_DISPLAY set?).");
    windowRefused = true;
    iniRelease();
    return false;
  }
  platform().setWindowIcon(makeWindowIcon());

  InitGame();
  // Told once when the sound goes missing, not at every start while it stays so (game.ini keeps
  // the note); told again after it came back and went missing once more.
  // Said over the logo in the game's own look: the game goes on loading and playing meanwhile.
  clearNotice();
  if (!SoundHasDevice() && iniGetInt(GAME_INI, "main", "NoSound") == 0) {
    showNotice("No sound device could be opened: the game plays silent.");
    frameDirty = true;
    // Said once, even when the game is killed later; a note that cannot be written is logged.
    GCHECK(iniSetInt(GAME_INI, "main", "NoSound", 1));
  }
  LoadGameCursor();
  return true;
}

void endGame() {
  ShutdownGame();
  if (platform().hasWindow()) platform().destroyWindow();
  platform().resetCursor();
  resetCursorState();
}

int runGame(int, char**) {
  windowRefused = false;
  if (!startGame()) return windowRefused ? 1 : 0;  // a second copy ends quietly with 0
  const int failuresBefore = saveFailureCount();
  RunMessageLoop();
  endGame();
  failureLogClose();  // the counts of repeated records
  if (platform().displayLost()) {
    // Saved as on a closed window, but the player did not choose to end: a session script
    // sees the status.
    std::fprintf(stderr, saveFailureCount() == failuresBefore
                             ? "ploks: the display was lost; the game was saved\n"
                             : "ploks: the display was lost; some files could not be saved\n");
    return 1;
  }
  return 0;
}
