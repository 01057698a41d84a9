// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <cstdlib>
#include <string_view>

#include "ploks_version.h"
#include "shell/app_state.h"

namespace {

// Every error carries the same prefix and the pointer to --help.
CommandLine failed(std::string text) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = "ploks: " + std::move(text) + " (ploks --help lists the options)";
  return line;
}

}  // namespace

// A null argv entry is read as "", which is then rejected as an unexpected argument. --help and
// --version end the scan at once, so arguments after them are never checked, while a bad argument
// before them still fails. Of --fullscreen and --windowed, the last one given wins.
CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (arg == "--fullscreen" || arg == "--windowed") {
      line.fullScreen = arg == "--fullscreen" ? 1 : 0;
      continue;
    }
    if (arg == "--renderer" || arg.starts_with("--renderer=")) {
      std::string_view value;
      if (arg == "--renderer") {
        // The separate value must exist, be non-null and not start with '-'. So "--renderer
        // --windowed" is an error, not a renderer named "--windowed".
        if (i + 1 >= argc || !argv[i + 1] || std::string_view(argv[i + 1]).starts_with("-"))
          return failed("option --renderer needs a value: software or gl");
        value = argv[++i];
      } else {
        // 11 is the length of "--renderer=". "--renderer=" alone leaves an empty value, which the
        // check below rejects.
        value = arg.substr(11);
      }
      if (value != "software" && value != "gl")
        return failed("--renderer takes software or gl, not '" + std::string(value) + "'");
      line.renderer = value;
      continue;
    }
    // No positional arguments are taken: anything left over ends the parse with an error.
    if (arg.starts_with("-")) return failed("unknown option '" + std::string(arg) + "'");
    return failed("unexpected argument '" + std::string(arg) + "'");
  }
  // With no arguments: Run, fullScreen -1 and an empty renderer.
  return line;
}

std::string commandLineHelp() {
  return "Usage: ploks [OPTION]...\n"
         "A tile-matching game: swap neighbouring ploks to line up three or more of a kind.\n"
         "\n"
         "  --fullscreen          start in full screen (this run; Alt+Enter switches)\n"
         "  --windowed            start in a window (this run)\n"
         "  --renderer=software   draw with SDL's software renderer\n"
         "  --renderer=gl         draw with OpenGL\n"
         "  -h, --help            show this help and end\n"
         "      --version         show the version and the commit it was built from, and end\n"
         "\n"
         "Without a renderer option the game asks the GL driver once and keeps the answer.\n"
         "Settings: $XDG_CONFIG_HOME/ploks/game.ini; players and saves: $XDG_DATA_HOME/ploks/\n"
         "(an installed game; one started from its game folder keeps them there). See ploks(6).\n";
}

std::string versionText() {
  return std::string("ploks ") + PLOKS_VERSION + " (commit " + PLOKS_COMMIT + ")\n";
}

void applyCommandLine(const CommandLine& line) {
  // The last setenv argument overwrites an existing value, so the command line wins. An empty
  // renderer leaves the environment alone, and "gl" maps to SDL's "opengl" driver.
  if (line.renderer == "software") setenv("SDL_RENDER_DRIVER", "software", 1);
  if (line.renderer == "gl") setenv("SDL_RENDER_DRIVER", "opengl", 1);
  // -1 leaves the window mode to game.ini; 0 or 1 overrides it for this run.
  FullScreenChoice = line.fullScreen;
}
