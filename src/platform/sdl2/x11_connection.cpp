#include "platform/sdl2/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace {

std::atomic<bool> connectionLost{false};

// Xlib calls this first on any broken connection. Its default prints a line and calls exit();
// returning hands over to the connection's exit handler.
int onIOError(Display*) { return 0; }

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
  // own) still ends the process through its default exit handler, without the line.
  XSetIOErrorHandler(onIOError);
  XSetIOErrorExitHandler(info.info.x11.display, onConnectionLost, nullptr);
  return true;
}

bool x11ConnectionLost() { return connectionLost.load(); }
