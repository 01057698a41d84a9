// SPDX-License-Identifier: MIT
// The test backend: no window, no device. Tests inject input between frames, drive a fake
// 1000 Hz clock, read back presented frames and message boxes, and pump audio by hand. Waiting
// for messages passes simulated time instead of sleeping, so whole runs are exact and fast.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controller_input.h"
#include "platform/platform.h"

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  // ---- Platform
  bool createWindow(const char* title, int x, int y, int width, int height) override;
  void destroyWindow() override;
  bool hasWindow() const override;
  void setWindowIcon(const CursorImage& image) override;
  void desktopSize(int& width, int& height) const override;
  int desktopBitsPerPixel() const override;
  uint32_t desktopGreenMask() const override;
  bool placeWindow(bool fullScreen, int x, int y, int width, int height) override;
  void maximizeWindow() override;  // fills the desktop
  WindowShape windowShape() const override;
  bool setDisplayDepth(int bitsPerPixel) override;
  void clientSize(int& width, int& height) const override;
  void windowTopLeft(int& x, int& y) const override;
  void present(const uint16_t* pixels, int width, int height, int pitch, PixelLayout layout,
               RowBand changed) override;
  bool peekMessage(Message& out) override;
  void waitMessage(int timeoutMs) override;
  bool displayLost() const override;
  void postMessage(const Message& message) override;
  bool cursorPosition(int& x, int& y) const override;
  bool shiftHeld() const override;  // follows the Shift key messages as the game takes them
  bool setCursor(const CursorImage& image) override;
  void resetCursor() override;
  void showSystemCursor(bool show) override;
  uint32_t tickCount() const override;
  int64_t perfCounter() const override;
  int64_t perfFrequency() const override;  // 1000: one count is one millisecond
  void sleepMs(int ms) override;           // passes simulated time
  void raiseThreadPriority() override;
  void messageBox(const char* caption, const char* text) override;
  bool claimSingleInstance(const char* name) override;  // no lock: see setOtherCopyRunning
  bool openAudio(AudioPull pull, void* user) override;
  void closeAudio() override;

  // ---- Input, queued in order. Positions are game coordinates.
  void injectMouseMove(int x, int y);
  void injectMouseDown(int x, int y, bool right = false);
  void injectMouseUp(int x, int y, bool right = false);
  void injectClick(int x, int y, bool right = false);  // move, down, up
  // Button down at the start, moves in `steps` even steps, button up at the end.
  void injectDrag(int x0, int y0, int x1, int y1, int steps = 4);
  void injectKeyDown(uint32_t vk);
  void injectKeyUp(uint32_t vk);
  // Key down, the character the key types (8, 9, 13, 27, digits, letters as lower case), key up.
  void injectKey(uint32_t vk);
  // Shift down, injectKey(vk), Shift up (Shift+Tab).
  void injectShiftKey(uint32_t vk);
  void injectChar(uint8_t latin1);
  void injectText(std::string_view latin1);
  void injectAltEnter();  // system key down and up of Enter with the Alt flag
  void injectActivate(bool active);
  void injectMinimise();
  void injectRestore();
  void injectClose();
  // The display goes away under the window: displayLost() turns true and MSG_CLOSE is queued,
  // as the SDL backend reports a broken X connection.
  void injectDisplayLost();
  // Game controllers, through the translator the SDL backend uses: the messages are queued at
  // once, and a held direction repeats on the fake clock as messages are taken.
  void injectPadAdded(int pad = 0);
  void injectPadRemoved(int pad = 0);
  void injectPadButton(PadButton button, bool down, int pad = 0);
  void injectPadPress(PadButton button, int pad = 0);  // down, then up
  void injectPadAxis(PadAxis axis, int value, int pad = 0);
  int padCount() const { return controllers_.padCount(); }
  size_t pendingMessages() const { return queue_.size(); }

  // ---- Time. The performance counter is in milliseconds.
  void advanceClock(int64_t ms) { clockMs_ += ms; }
  int64_t clockMs() const { return clockMs_; }
  void setTickCount(uint32_t ticks) { tickCount_ = ticks; }

  // ---- Frames. Each present is copied; the hook runs after the copy (inject input there).
  using FrameHook = std::function<void(HeadlessPlatform&, int frameIndex)>;
  void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
  // Posts a close message after the n-th present (n >= 1); 0 turns it off.
  void closeAfterFrames(int n) { closeAfterFrames_ = n; }
  int frameCount() const { return frameCount_; }
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  PixelLayout frameLayout() const { return frameLayout_; }
  const std::vector<uint16_t>& lastFrame() const { return frame_; }  // tightly packed rows
  uint64_t lastFrameHash() const;  // FNV-1a over the pixels; 0 before the first present
  // Presents whose rows outside their changed band differed from the frame before: the band is
  // a promise a screen backend relies on to send only those rows, so a break shows as stale rows.
  int bandBreaks() const { return bandBreaks_; }
  [[nodiscard]] bool writeFramePng(const std::string& hostPath) const;
  // Runs when the game waits with no timeout and nothing queued (it is inactive): the hook may
  // pass time and inject messages, such as a restore.
  void setIdleHook(FrameHook hook) { idleHook_ = std::move(hook); }
  // Counts waits that found nothing to do with no timeout, even after the idle hook: the loop
  // would sleep for ever. The backend then posts a close message so a test cannot hang.
  int stallCount() const { return stallCount_; }

  // ---- Message boxes, recorded and answered at once.
  struct Box {
    std::string caption;
    std::string text;
  };
  const std::vector<Box>& messageBoxes() const { return boxes_; }
  void clearMessageBoxes() { boxes_.clear(); }

  // ---- Display script.
  void setDesktop(int width, int height, int bitsPerPixel, uint32_t greenMask);
  // Full-screen depths the fake display accepts (default: all).
  void setAcceptedDepths(std::vector<int> depths) { acceptedDepths_ = std::move(depths); }
  const std::vector<int>& triedDepths() const { return triedDepths_; }
  bool isFullScreen() const { return fullScreen_; }
  bool isMaximised() const { return maximised_; }
  // The player drags the window's edge: a restored window of client size w x h.
  void injectResize(int width, int height);
  bool isMinimised() const { return minimised_; }
  std::string windowTitle() const { return title_; }

  // ---- Cursor.
  bool systemCursorShown() const { return systemCursorShown_; }
  bool hasCustomCursor() const { return hasCustomCursor_; }
  const CursorImage& customCursor() const { return cursor_; }
  // Where the fake pointer is; injected mouse messages move it. Outside the client by default.
  void setCursorInside(bool inside) { cursorInside_ = inside; }

  // ---- Faults of the environment: no display (createWindow fails), another copy holding the
  // single-instance claim, no audio device.
  void setDisplayAvailable(bool available) { displayAvailable_ = available; }
  // createWindow refuses a window bigger than this (as a display refuses a size it cannot make).
  void setLargestWindow(int width, int height) {
    largestWindowW_ = width;
    largestWindowH_ = height;
  }
  void setOtherCopyRunning(bool running) { otherCopyRunning_ = running; }

  // ---- Audio: openAudio keeps the pull function; the test pulls frames itself.
  void setAudioAvailable(bool available) { audioAvailable_ = available; }
  bool audioOpen() const { return audioPull_ != nullptr; }
  // Fills `frames` stereo frames through the game's pull function (silence when closed).
  void pullAudio(int16_t* out, int frames);

 private:
  void queue(uint32_t msg, uint32_t wParam, uint32_t lParam);
  void moveCursorTo(int x, int y);

  std::deque<Message> queue_;
  int64_t clockMs_ = 0;
  uint32_t tickCount_ = 0;
  bool window_ = false;
  int largestWindowW_ = 1 << 30, largestWindowH_ = 1 << 30;
  std::string title_;
  int windowX_ = 0, windowY_ = 0, windowW_ = 0, windowH_ = 0;
  bool fullScreen_ = false;
  bool maximised_ = false;
  WindowShape shape_;  // the windowed shape, kept through full screen
  bool minimised_ = false;
  int desktopW_ = 1920, desktopH_ = 1080, desktopBpp_ = 32;
  uint32_t desktopGreen_ = 0x0000FF00;
  std::vector<int> acceptedDepths_;
  std::vector<int> triedDepths_;

  FrameHook frameHook_;
  FrameHook idleHook_;
  int closeAfterFrames_ = 0;
  int frameCount_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  PixelLayout frameLayout_ = PixelLayout::RGB565;
  std::vector<uint16_t> frame_;
  int bandBreaks_ = 0;
  int stallCount_ = 0;
  std::vector<Box> boxes_;

  bool systemCursorShown_ = true;
  bool hasCustomCursor_ = false;
  CursorImage cursor_;
  bool cursorInside_ = false;
  int cursorX_ = 0, cursorY_ = 0;
  uint32_t buttons_ = 0;
  bool shiftHeld_ = false;
  ControllerInput controllers_;

  bool displayAvailable_ = true;
  bool displayLost_ = false;
  bool otherCopyRunning_ = false;
  bool audioAvailable_ = true;
  AudioPull audioPull_ = nullptr;
  void* audioUser_ = nullptr;
};
