// SPDX-License-Identifier: MIT
// Where the 800 x 600 game picture lies in the window, how large it is drawn and how mouse
// positions map back to it. Pure arithmetic: tests check it at any window size without SDL.
#pragma once

// Where the game picture lies in the window (window coordinates), for drawing and for mapping
// the mouse.
struct GameViewport {
  int x = 0, y = 0, w = 800, h = 600;
  // Game coordinates of a window position; false in the letter-box bars or outside.
  bool toGame(int windowX, int windowY, int& gameX, int& gameY) const;
  // Whether the picture is drawn at a whole multiple of its size (sharp pixels) rather than at
  // a fraction (smoothed).
  bool wholeStep(int gameW = 800, int gameH = 600) const;
};

// The picture scaled by the largest factor that fits, any fraction, and centred (full screen).
GameViewport letterbox(int windowW, int windowH, int gameW = 800, int gameH = 600);

// A window: the picture grows in whole steps (1x, 2x, 3x...) while a whole step fits, centred
// in black bars; a window smaller than the picture shows it shrunk smoothly to fit.
GameViewport windowView(int windowW, int windowH, int gameW = 800, int gameH = 600);

// The view of a window or of full screen: full screen fills the screen as far as the picture's
// shape allows, a window follows windowView.
GameViewport gameView(int windowW, int windowH, bool fullScreen);
