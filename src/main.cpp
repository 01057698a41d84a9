// SPDX-License-Identifier: MIT
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/runwin.h"
#include "platform/platform.h"
#include "shell/game_folder.h"

int main(int argc, char** argv) {
  const CommandLine line = parseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::Help: std::fputs(commandLineHelp().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::fputs(versionText().c_str(), stdout); return 0;
    case CommandLine::Action::Error: std::fprintf(stderr, "%s\n", line.error.c_str()); return 2;
    case CommandLine::Action::Run: break;
  }
  applyCommandLine(line);
  // The window's class (X11) and application id (Wayland) are the id the desktop entry is
  // installed under, so docks group the window under the game's own entry and icon.
  setenv("SDL_VIDEO_X11_WMCLASS", PLOKS_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", PLOKS_APP_ID, 0);
  // Pictures and sounds are big blocks, freed when their screen is out of sight: mapped on their
  // own, their memory goes back to the system when freed, instead of staying in the heap.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  setupGameFolders();
  setPlatform(createPlatform(PlatformKind::SDL2));
  int result = runGame(argc, argv);
  setPlatform(nullptr);
  return result;
}
