// Which SDL renderer shows the game. Where the GL driver is itself a software rasteriser (a
// virtual display, a machine without a GPU driver), GL only adds a second software pipeline and
// its memory to the same picture: SDL's software renderer then draws it for a fraction of the
// cost. The GL driver is asked in a short-lived child process started before SDL opens the
// display, so the game itself never loads a GL driver it will not use. Its answer is kept in
// $XDG_CACHE_HOME/ploks/renderer (~/.cache/...): the next start takes it from there at once and
// only corrects the file when the child answers otherwise.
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
  ~RendererProbe();

 private:
  pid_t child_ = -1;
  int pipe_ = -1;
  int answer_ = -1;  // the child's: -1 none yet, 0 accelerated, 1 software
  int kept_ = -1;    // from the cache file, the same way
  bool fromEnvironment_ = false;
};

// The cache file's path; empty when neither XDG_CACHE_HOME nor HOME is set.
std::string rendererCachePath();
