// SPDX-License-Identifier: MIT
// The game's command line: ploks [--fullscreen | --windowed] [--renderer=software|gl], --help,
// --version. An unknown option or a missing value is one line on stderr and the exit status 2.
#pragma once
#include <string>

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  int fullScreen = -1;   // -1: as game.ini says; 0 a window; 1 full screen (this run)
  std::string renderer;  // "", "software" or "gl"
  std::string error;     // the line for stderr (Action::Error)
};

CommandLine parseCommandLine(int argc, const char* const* argv);
// The text of --help and --version, each ending in a newline.
std::string commandLineHelp();
std::string versionText();
// Applies a parsed command line for this run: the renderer choice goes to SDL's environment
// (the command line wins over SDL_RENDER_DRIVER), the window mode to the start-up settings.
void applyCommandLine(const CommandLine& line);
