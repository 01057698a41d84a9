// SPDX-License-Identifier: MIT
// The program's entry: reads the window settings, opens the window, runs the frame loop and
// shuts down, writing the settings back to game.ini. The platform must be installed first.
#pragma once
#include <cstdint>

// The whole run. Returns 0 when the player ended the game (or another copy runs instead), 1 when
// no window could open, or when the display went away under the window: the game then closed
// and saved as if the window had been closed, and says so on stderr.
int runGame(int argc, char** argv);

// The pieces of the run, for tests that drive them one by one.
// Everything before the message loop: settings, window, InitGame, the game cursor. False when
// another copy runs (nothing was started).
bool startGame();
// Everything after it: the settings written back, ShutdownGame, the window closed.
void endGame();
void InitGame();
void ShutdownGame();
// Returns when the quit message has been handled (or at once without a window).
void RunMessageLoop();
// One pass of the frame loop: true when the game asks to quit.
bool GameFrame();
// Update steps run since the program started (scripted runs fix their step count by it).
uint64_t stepsSinceStart();
// game.ini's [main] window settings: read into the settings as stored (missing keys are 0: the
// shipped file holds them all), and set back (written at once, or when a batch ends). Position and
// desktop size are only read; the window's shape is taken by the caller first.
void readWindowSettings();
// A volume stored in game.ini's [main] (music, sound), within 0 to 1.
float storedVolume(const char* key);
void writeWindowSettings();
// The window procedure: handles one message.
void WindowProc(uint32_t msg, uint32_t wParam, uint32_t lParam);
