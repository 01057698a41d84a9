// SPDX-License-Identifier: MIT
#include "platform/sdl2/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> connectionLost{false};
std::atomic<Display*> watched{nullptr};

// Xlib calls this first on any broken connection; its default prints a line and calls exit().
// Returning hands over to the connection's exit handler. SDL keeps a second connection of its
// own (it wakes a waiting event loop through it), whose exit handler is still Xlib's exit():
// the flag is set first, so that the clean-up exit() runs does not wait on the dead server.
int onIOError(Display* display) {
  connectionLost.store(true);
  if (display != watched.load())
    std::fprintf(stderr, "ploks: the connection to the X display %s broke\n",
                 XDisplayString(display));
  return 0;
}

// The exit handler of the watched connection: it only records the loss. Once it returns, Xlib
// has marked the connection dead, and X calls on it return without waiting for the server.
void onConnectionLost(Display*, void*) { connectionLost.store(true); }

}  // namespace

bool watchX11Connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      !info.info.x11.display)
    return false;
  // The first handler is process-wide: another connection that breaks (a message box has its
  // own) still ends the process through its default exit handler.
  watched.store(info.info.x11.display);
  XSetIOErrorHandler(onIOError);
  XSetIOErrorExitHandler(info.info.x11.display, onConnectionLost, nullptr);
  return true;
}

bool x11ConnectionLost() { return connectionLost.load(); }
