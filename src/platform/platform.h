// SPDX-License-Identifier: MIT
// The operating-system services the game uses, behind one interface with two backends:
// SDL2 for play and a headless one for tests and tools. The backend is chosen once at start-up;
// game code never names SDL.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/messages.h"
#include "platform/row_band.h"

// A decoded colour cursor: ARGB pixels (0xAARRGGBB), row by row, top row first.
struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> argb;
};

// A window as the player left it: its client size when neither maximised nor full screen, and
// whether it is maximised.
struct WindowShape {
  int width = 0;
  int height = 0;
  bool maximised = false;
};

// 16-bit channel layouts the back buffer may be in.
enum class PixelLayout { RGB565, RGB555 };

// Pulls mixed 44100 Hz interleaved stereo frames; called on the audio thread.
using AudioPull = void (*)(void* user, int16_t* out, int frames);
inline constexpr int AUDIO_RATE = 44100;

class Platform {
 public:
  virtual ~Platform() = default;

  // Window. Sizes and positions are in desktop pixels; the client area shows the game.
  virtual bool createWindow(const char* title, int x, int y, int width, int height) = 0;
  virtual void destroyWindow() = 0;
  virtual bool hasWindow() const = 0;
  virtual void setWindowIcon(const CursorImage& image) = 0;
  virtual void desktopSize(int& width, int& height) const = 0;
  // Bits per pixel and green mask of the desktop, for the back buffer's pixel format choice.
  virtual int desktopBitsPerPixel() const = 0;
  virtual uint32_t desktopGreenMask() const = 0;
  // Windowed: bordered with a caption, client size w x h at (x, y). Full screen: the whole
  // desktop, the game scaled and letter-boxed. Returns false when the mode cannot be set.
  // The player may resize and maximise a window; placing a maximised window leaves it so.
  virtual bool placeWindow(bool fullScreen, int x, int y, int width, int height) = 0;
  virtual void maximizeWindow() = 0;
  // The last windowed shape: as it is now in a window, as it was before full screen otherwise.
  virtual WindowShape windowShape() const = 0;
  // Tries a full-screen depth; the headless backend can refuse depths to exercise the order.
  virtual bool setDisplayDepth(int bitsPerPixel) = 0;
  virtual void clientSize(int& width, int& height) const = 0;  // 0 x 0 while minimised
  virtual void windowTopLeft(int& x, int& y) const = 0;
  // Shows one frame of 16-bit pixels (pitch in bytes). Only the rows of `changed` may differ
  // from the frame of the same size and layout presented before; RowBand::whole when unknown.
  virtual void present(const uint16_t* pixels, int width, int height, int pitch, PixelLayout layout,
                       RowBand changed) = 0;

  // Messages, in arrival order. peekMessage never blocks.
  virtual bool peekMessage(Message& out) = 0;
  // Blocks until a message is pending or timeoutMs passes (-1 waits for ever).
  virtual void waitMessage(int timeoutMs) = 0;
  // True once the connection to the display broke (the X server ended under the window). The
  // backend then reports MSG_CLOSE once, shows nothing more and no longer waits for messages,
  // so the game saves and ends as if its window had been closed.
  virtual bool displayLost() const = 0;
  virtual void postMessage(const Message& message) = 0;
  // Cursor position in game coordinates; false when it is outside the client area.
  virtual bool cursorPosition(int& x, int& y) const = 0;
  // Whether a Shift key is held, as of the messages taken so far (Shift+Tab in the menus).
  virtual bool shiftHeld() const = 0;

  // Cursor.
  virtual bool setCursor(const CursorImage& image) = 0;
  virtual void resetCursor() = 0;
  virtual void showSystemCursor(bool show) = 0;

  // Time. tickCount counts ms since boot (it seeds the random generator); the performance
  // counter is monotonic with the given frequency.
  virtual uint32_t tickCount() const = 0;
  virtual int64_t perfCounter() const = 0;
  virtual int64_t perfFrequency() const = 0;
  virtual void sleepMs(int ms) = 0;
  // Asks for the highest scheduling priority for the calling thread; best effort.
  virtual void raiseThreadPriority() = 0;

  // A modal OK box; text and caption are Latin-1.
  virtual void messageBox(const char* caption, const char* text) = 0;

  // Single instance: true when this copy may run. When another copy runs, it is asked to
  // restore and raise its window and false comes back.
  virtual bool claimSingleInstance(const char* name) = 0;

  // Audio output. openAudio returns false when there is no device; the game then runs silent.
  virtual bool openAudio(AudioPull pull, void* user) = 0;
  virtual void closeAudio() = 0;
};

enum class PlatformKind { SDL2, Headless };

// Builds a backend (declared here, defined in the platform_select library, which links both).
std::unique_ptr<Platform> createPlatform(PlatformKind kind);

// The process-wide platform, installed once by the entry point (or a test fixture).
Platform& platform();
bool hasPlatform();
void setPlatform(std::unique_ptr<Platform> instance);
