// SPDX-License-Identifier: MIT
// The X connection under SDL's window. Xlib's own answer to a connection that breaks (the X
// server ended, the session closed) is to print a line and call exit() from inside whatever X
// call noticed it, with the game's state unsaved and its threads running. Watching the
// connection instead turns the loss into a flag: the X call returns, every later one on that
// connection returns at once, and the game closes the way a closed window does.
#pragma once

struct SDL_Window;

// Watches the connection of the window's display when SDL drives X11; false (and nothing
// changed) for any other video driver, such as Wayland, where SDL keeps its own behaviour.
bool watchX11Connection(SDL_Window* window);
// True once a watched connection broke. Stays true for the rest of the process.
bool x11ConnectionLost();
