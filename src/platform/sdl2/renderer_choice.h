// SPDX-License-Identifier: MIT
// Which SDL renderer shows the game. Where the GL driver is itself a software rasteriser (a
// virtual display, a machine without a GPU driver), GL only adds a second software pipeline and
// its memory to the same picture: SDL's software renderer then draws it for a fraction of the
// cost. The GL driver is asked in a short-lived child process started before SDL opens the
// display, so the game itself never loads a GL driver it will not use. Its answer is kept in
// $XDG_CACHE_HOME/ploks/renderer (~/.cache/...) with the graphics driver it was given for (the
// display, the kernel's GPU drivers and the GL libraries' versions): later starts with the same
// driver take it from there and start no child; a new driver, display or GL version asks again.
#pragma once
#include <sys/types.h>

#include <string>

// True for the GL_RENDERER strings of software rasterisers (Mesa's llvmpipe, softpipe and swrast,
// and the like).
bool isSoftwareRasteriser(const char* glRenderer);

// A question to the GL driver under way in a child process.
class RendererProbe {
 public:
  // Starts the child, unless SDL_RENDER_DRIVER chooses the renderer already. Call before SDL_Init.
  void start();
  // True when the window should get SDL's software renderer: the kept answer, else the child's
  // (waited for, at most about two seconds); no answer keeps the accelerated renderer.
  bool wantsSoftware();
  // Takes the child's answer, waiting at most `waitMs`, keeps it when it is new, and ends the
  // child. The destructor finishes with it too.
  void finish(int waitMs);
  // True while a child is asking the driver.
  bool probing() const { return child_ >= 0; }
  ~RendererProbe();

 private:
  pid_t child_ = -1;
  int pipe_ = -1;
  int answer_ = -1;  // the child's: -1 none yet, 0 accelerated, 1 software
  int kept_ = -1;    // from the cache file, the same way
  bool fromEnvironment_ = false;
};

// The cache file's path; empty when neither XDG_CACHE_HOME nor a home folder is known.
std::string rendererCachePath();

// What the kept answer depends on, as one line: the display the game opens, the environment that
// chooses a GL driver, the kernel's GPU drivers and the size and time of the GL libraries (an
// upgrade changes them).
std::string graphicsDriverKey();
// The cache file's text for an answer (0 accelerated, 1 software) under a key, and the answer a
// text holds for a key: -1 when it was kept for another key or is damaged.
std::string keptText(int answer, const std::string& key);
int keptAnswer(const std::string& text, const std::string& key);
