// The program's entry: reads the window settings, opens the window, runs the frame loop and
// shuts down, writing the settings back to game.ini.
#pragma once

int runGame(int argc, char** argv);
