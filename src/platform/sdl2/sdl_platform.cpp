// SPDX-License-Identifier: MIT
#include "platform/sdl2/sdl_platform.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/sdl2/event_translator.h"
#include "platform/sdl2/renderer_choice.h"
#include "platform/sdl2/sdl_audio.h"
#include "platform/sdl2/sdl_controllers.h"
#include "platform/sdl2/x11_connection.h"
#include "platform/single_instance.h"

namespace {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct CursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

SDL_Surface* surfaceFor(const CursorImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return nullptr;
  // SDL only borrows the pixels, so the surface is copied to own them.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()),
                                                         image.width, image.height, 32,
                                                         image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!view) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(view);
  return copy;
}

bool isInvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() {
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");    // no reports from outside the window
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest scaling
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    rendererProbe_.start();
    videoReady_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!videoReady_) {
      std::fprintf(stderr, "ploks: no display: %s\n", SDL_GetError());
    } else if (!std::getenv("SDL_VIDEODRIVER") && isInvisibleDriver(SDL_GetCurrentVideoDriver())) {
      // SDL falls back to an off-screen driver when there is no display; a game nobody can see
      // would run for ever, so that counts as no display unless it was asked for.
      std::fprintf(stderr, "ploks: no display (set DISPLAY or WAYLAND_DISPLAY)\n");
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      videoReady_ = false;
    }
    // Controllers are a bonus: without the subsystem the game plays as before.
    if (videoReady_) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  ~SdlPlatform() override {
    closeAudio();
    instance_.release();
    if (displayLost()) abandonDisplay();
    texture_.reset();
    renderer_.reset();
    window_.reset();
    customCursor_.reset();
    controllers_.closeAll();
    // SDL's video shutdown waits for answers of the X server (a window's unmapping) and would
    // wait for ever on a lost one; the process ends right after, which frees it all.
    if (displayLost()) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER);
    else SDL_Quit();
  }

  // ---- Window

  bool createWindow(const char* title, int x, int y, int width, int height) override {
    if (!videoReady_ || window_) return false;
    char utf8[1024];
    latin1ToUtf8(title, utf8, sizeof utf8);
    // The renderer is decided before the window shows: when the driver's answer is not kept yet
    // the wait for it (at most two seconds) passes before there is a window to size or click.
    const bool software = rendererProbe_.wantsSoftware();
    window_.reset(SDL_CreateWindow(utf8, x, y, width, height, SDL_WINDOW_BORDERLESS));
    if (!window_) return false;
    watchX11Connection(window_.get());  // the display's connection, from now on for good
    SDL_SetWindowMinimumSize(window_.get(), MIN_WINDOW_W, MIN_WINDOW_H);
    shape_ = {width, height, false};
    if (software) {
      // The window's pixels go straight to the window system, not through a GL texture.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_)
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    SDL_RendererInfo info{};
    softwareRenderer_ = renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!renderer_) {
      // No way to draw into it: no window at all, so the caller may try another size.
      window_.reset();
      return false;
    }
    SDL_StartTextInput();
    return true;
  }

  void destroyWindow() override {
    if (!window_) return;
    if (displayLost()) abandonDisplay();
    texture_.reset();
    renderer_.reset();
    window_.reset();
    pending_.push_back({MSG_DESTROY, 0, 0});
  }

  bool hasWindow() const override { return window_ != nullptr; }

  void setWindowIcon(const CursorImage& image) override {
    if (!window_ || displayLost()) return;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(surfaceFor(image));
    if (surface) SDL_SetWindowIcon(window_.get(), surface.get());
  }

  void desktopSize(int& width, int& height) const override {
    SDL_DisplayMode mode{};
    if (videoReady_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      width = mode.w;
      height = mode.h;
    } else {
      width = 800;
      height = 600;
    }
  }

  int desktopBitsPerPixel() const override {
    SDL_DisplayMode mode{};
    if (!videoReady_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
  }

  uint32_t desktopGreenMask() const override {
    SDL_DisplayMode mode{};
    if (!videoReady_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0x0000FF00;
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    SDL_PixelFormatEnumToMasks(mode.format, &bpp, &r, &g, &b, &a);
    return g;
  }

  bool placeWindow(bool fullScreen, int x, int y, int width, int height) override {
    if (!window_ || displayLost()) return false;
    SDL_Window* w = window_.get();
    const Uint32 flags = SDL_GetWindowFlags(w);
    if (flags & SDL_WINDOW_MINIMIZED) return true;  // placing never restores a minimised window
    if (fullScreen) {
      if (flags & SDL_WINDOW_FULLSCREEN) return true;
      redrawFrames_ = REDRAW_AFTER_CHANGE;
      return SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    int curX = 0, curY = 0, curW = 0, curH = 0;
    SDL_GetWindowPosition(w, &curX, &curY);
    SDL_GetWindowSize(w, &curW, &curH);
    const bool windowed = (flags & SDL_WINDOW_FULLSCREEN) == 0;
    if (windowed && !(flags & SDL_WINDOW_BORDERLESS) && curX == x && curY == y && curW == width &&
        curH == height)
      return true;  // already there: presenting asks again every frame
    redrawFrames_ = REDRAW_AFTER_CHANGE;
    if (!windowed && SDL_SetWindowFullscreen(w, 0) != 0) return false;
    // Back from full screen the window system may give the maximised window back by itself.
    if (SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) return true;
    // The borderless start window gains a caption once it is placed as a window.
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowResizable(w, SDL_TRUE);
    SDL_SetWindowSize(w, width, height);
    SDL_SetWindowPosition(w, x, y);
    shape_ = {width, height, false};
    return true;
  }

  void maximizeWindow() override {
    if (!window_ || displayLost() || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN))
      return;
    redrawFrames_ = REDRAW_AFTER_CHANGE;
    SDL_MaximizeWindow(window_.get());
    shape_.maximised = true;
  }

  WindowShape windowShape() const override { return shape_; }

  bool setDisplayDepth(int) override { return true; }  // the desktop mode serves every depth

  void clientSize(int& width, int& height) const override {
    width = height = 0;
    if (!window_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowSize(window_.get(), &width, &height);
  }

  void windowTopLeft(int& x, int& y) const override {
    x = y = 0;
    if (window_) SDL_GetWindowPosition(window_.get(), &x, &y);
  }

  void present(const uint16_t* pixels, int width, int height, int pitch, PixelLayout layout,
               RowBand changed) override {
    if (!renderer_ || !pixels || width <= 0 || height <= 0 || displayLost()) {
      textureStale_ = true;
      return;
    }
    if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) {
      textureStale_ = true;  // the frames shown meanwhile never reached the texture
      return;
    }
    const bool sameShape =
        texture_ && textureW_ == width && textureH_ == height && textureLayout_ == layout;
    // Only the changed rows go to the texture, and a picture that did not change is not drawn
    // again: presenting costs far more than the comparison the frame loop made (all of it on
    // machines that render in software). After a change of the window the window system may
    // resize it only later, so the next frames are drawn regardless, and an unchanged picture
    // is still drawn about once a second.
    if (++presentsSinceDraw_ >= REDRAW_EVERY) redrawFrames_ = std::max(redrawFrames_, 1);
    int top = 0, bottom = height;  // the rows to upload
    if (sameShape && !textureStale_) {
      top = std::clamp(changed.top, 0, height);
      bottom = std::clamp(changed.bottom, top, height);
      if (top == bottom && redrawFrames_ == 0) return;
    } else if (!sameShape) {
      Uint32 format =
          layout == PixelLayout::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
      texture_.reset(
          SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STREAMING, width, height));
      if (!texture_) return;
      textureW_ = width;
      textureH_ = height;
      textureLayout_ = layout;
    }
    textureStale_ = false;
    if (top < bottom) {
      const SDL_Rect rows{0, top, width, bottom - top};
      const auto* first = reinterpret_cast<const uint8_t*>(pixels) +
                          static_cast<size_t>(top) * static_cast<size_t>(pitch);
      SDL_UpdateTexture(texture_.get(), &rows, first, pitch);
    }
    const bool wholePicture = redrawFrames_ > 0 || !sameShape;
    if (redrawFrames_ > 0) --redrawFrames_;
    presentsSinceDraw_ = 0;
    if (wholePicture) drawTexture();
    else drawTexture(top, bottom);
  }

  // ---- Messages

  bool peekMessage(Message& out) override {
    SDL_Event event;
    if (displayLost() && !lossReported_) {
      lossReported_ = true;
      pending_.push_back({MSG_CLOSE, 0, 0});
    }
    if (videoReady_) controllers_.poll(SDL_GetTicks(), pending_);
    if (raiseAsked_.exchange(false)) raiseWindow();
    while (pending_.empty() && videoReady_ && !displayLost() && SDL_PollEvent(&event))
      handle(event);
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    trackShiftKey(out, shiftHeld_);
    return true;
  }

  void waitMessage(int timeoutMs) override {
    // A lost display wakes nothing up any more; its close is reported at the next peek.
    if (!pending_.empty() || !videoReady_ || displayLost()) return;
    timeoutMs = controllers_.shortenWait(timeoutMs, SDL_GetTicks());
    // NULL: the event stays queued for peekMessage. A display lost during the wait sends no
    // event, and SDL would go on waiting for one for ever: an endless wait is cut into slices.
    if (timeoutMs >= 0) {
      SDL_WaitEventTimeout(nullptr, timeoutMs);
      return;
    }
    while (!SDL_WaitEventTimeout(nullptr, WAIT_SLICE_MS) && !displayLost() && !raiseAsked_) {
    }
  }

  bool displayLost() const override { return x11ConnectionLost(); }

  void postMessage(const Message& message) override { pending_.push_back(message); }

  bool cursorPosition(int& x, int& y) const override {
    x = y = 0;
    if (!window_ || SDL_GetMouseFocus() != window_.get()) return false;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    return viewport().toGame(wx, wy, x, y);
  }

  bool shiftHeld() const override { return shiftHeld_; }

  // ---- Cursor

  bool setCursor(const CursorImage& image) override {
    if (!videoReady_ || displayLost()) return false;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(surfaceFor(image));
    if (!surface) return false;
    std::unique_ptr<SDL_Cursor, CursorDeleter> cursor(
        SDL_CreateColorCursor(surface.get(), image.hotX, image.hotY));
    if (!cursor) return false;
    SDL_SetCursor(cursor.get());
    customCursor_ = std::move(cursor);  // the old one is freed only after the switch
    return true;
  }

  void resetCursor() override {
    if (!videoReady_ || displayLost()) return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    customCursor_.reset();
  }

  void showSystemCursor(bool show) override {
    if (videoReady_ && !displayLost()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  // ---- Time

  uint32_t tickCount() const override {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    uint64_t ms =
        static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
  }
  int64_t perfCounter() const override { return static_cast<int64_t>(SDL_GetPerformanceCounter()); }
  int64_t perfFrequency() const override {
    return static_cast<int64_t>(SDL_GetPerformanceFrequency());
  }
  void sleepMs(int ms) override { SDL_Delay(ms > 0 ? static_cast<Uint32>(ms) : 0); }
  void raiseThreadPriority() override {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);  // usually refused without rtkit
  }

  // ---- Message box, single instance, audio

  void messageBox(const char* caption, const char* text) override {
    char utf8Caption[512], utf8Text[2048];
    latin1ToUtf8(caption, utf8Caption, sizeof utf8Caption);
    latin1ToUtf8(text, utf8Text, sizeof utf8Text);
    // PLOKS_MESSAGE_BOX=stderr: unattended runs (the smoke test) must not wait for a click.
    const char* route = std::getenv("PLOKS_MESSAGE_BOX");
    const bool toStderr = route && std::strcmp(route, "stderr") == 0;
    if (videoReady_ && !toStderr && !displayLost() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption, utf8Text,
                                 window_.get()) == 0)
      return;
    std::fprintf(stderr, "%s: %s\n", utf8Caption, utf8Text);
  }

  bool claimSingleInstance(const char* name) override {
    if (!instance_.claim(name ? name : "")) return false;
    // The listener only leaves a note that the main loop reads at its next look at the queue (an
    // endless wait looks every WAIT_SLICE_MS). An SDL event pushed from this thread would make
    // SDL wake the waiting loop with an X event sent to the window over a second connection: sent
    // while the main thread destroys the window on its way out, it fails with BadWindow, whose
    // default handler ends the process with status 1 after the game has saved.
    if (videoReady_) instance_.listen([this] { raiseAsked_ = true; });
    return true;
  }

  bool openAudio(AudioPull pull, void* user) override { return audio_.open(pull, user); }
  void closeAudio() override { audio_.close(); }

 private:
  // Draws the last frame letter-boxed into the window. The software renderer keeps what it drew
  // last, so where the picture fills the window unscaled only the rows from `top` to `bottom`
  // are drawn again; otherwise the whole picture, over black bars.
  void drawTexture(int top = 0, int bottom = -1) {
    if (!renderer_ || !texture_ || displayLost()) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH);
    GameViewport v = gameView(outW, outH, fullScreen());
    SDL_SetTextureScaleMode(texture_.get(),
                            v.wholeStep() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const bool fills = v.x == 0 && v.y == 0 && v.w == outW && v.h == outH;
    if (!fills || !softwareRenderer_ || v.w != textureW_ || v.h != textureH_ || bottom < 0 ||
        bottom > textureH_) {
      top = 0;
      bottom = textureH_;
    }
    if (!fills) {
      SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
      SDL_RenderClear(renderer_.get());
    }
    const SDL_Rect src{0, top, textureW_, bottom - top};
    const SDL_Rect dst{v.x, v.y + top * v.h / textureH_, v.w, (bottom - top) * v.h / textureH_};
    if (bottom > top) SDL_RenderCopy(renderer_.get(), texture_.get(), &src, &dst);
    SDL_RenderPresent(renderer_.get());
  }

  // Lets go of the window and everything drawn into it without asking SDL to destroy them: on a
  // lost X connection SDL would wait for ever for the server to confirm. Only the process's end
  // frees them.
  void abandonDisplay() {
    (void)texture_.release();
    (void)renderer_.release();
    (void)window_.release();
    (void)customCursor_.release();
  }

  GameViewport viewport() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_.get(), &w, &h);
    return gameView(w, h, fullScreen());
  }

  bool fullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  }

  // Follows the player's resizing and maximising of the window. The window system may report
  // the size that a maximising brings before the maximised state (or after it): a size that
  // fills the desktop's work area is then taken back.
  void trackShape(const SDL_WindowEvent& e) {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
    const bool maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED && !maximised) {
      shapeBefore_ = shape_;
      shape_ = {e.data1, e.data2, false};
    }
    if (maximised && !shape_.maximised && fillsWorkArea(shape_.width, shape_.height))
      shape_ = shapeBefore_;
    shape_.maximised = maximised;
  }

  // Whether a client of w x h, with the window's frame, covers the work area of its display.
  bool fillsWorkArea(int w, int h) const {
    SDL_Rect area{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0) return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right);
    return w >= area.w - left - right && h >= area.h - top - bottom;
  }

  // Another copy was started: this one comes to the front instead.
  void raiseWindow() {
    if (!window_ || displayLost()) return;
    SDL_RestoreWindow(window_.get());
    SDL_RaiseWindow(window_.get());
  }

  void handle(const SDL_Event& event) {
    // A renderer that lost its textures gets the next frame whole, in a texture made anew.
    if (event.type == SDL_RENDER_DEVICE_RESET) texture_.reset();
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) drawTexture();  // even while paused
      if (window_ && event.window.windowID == SDL_GetWindowID(window_.get()))
        trackShape(event.window);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED)
        redrawFrames_ = REDRAW_AFTER_CHANGE;
    }
    if (controllers_.handle(event, SDL_GetTicks(), pending_)) return;
    translator_.translate(event, viewport(), pending_);
  }

  RendererProbe rendererProbe_;
  bool videoReady_ = false;
  std::atomic<bool> raiseAsked_{false};  // set by the single-instance listener thread
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  WindowShape shape_;        // the player's window, kept through full screen
  WindowShape shapeBefore_;  // the one before the last resize
  static constexpr int MIN_WINDOW_W = 320, MIN_WINDOW_H = 240;
  int textureW_ = 0, textureH_ = 0;
  bool softwareRenderer_ = false;  // draws into the window's own pixels, which it keeps
  PixelLayout textureLayout_ = PixelLayout::RGB565;
  bool textureStale_ = false;  // frames were shown that the texture never got: send whole
  static constexpr int REDRAW_AFTER_CHANGE = 10;  // frames drawn whatever they hold
  static constexpr int REDRAW_EVERY = 50;         // presents between draws of a still picture
  static constexpr int WAIT_SLICE_MS = 250;       // an endless wait looks at the display this often
  int redrawFrames_ = REDRAW_AFTER_CHANGE;
  int presentsSinceDraw_ = 0;
  std::unique_ptr<SDL_Cursor, CursorDeleter> customCursor_;
  std::deque<Message> pending_;
  bool shiftHeld_ = false;     // as of the messages taken so far
  bool lossReported_ = false;  // the close that a lost display gives was queued
  EventTranslator translator_;
  SdlControllers controllers_;
  SingleInstance instance_;
  SdlAudio audio_;
};

}  // namespace

std::unique_ptr<Platform> createSdlPlatform() { return std::make_unique<SdlPlatform>(); }
