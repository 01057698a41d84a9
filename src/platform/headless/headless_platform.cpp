// SPDX-License-Identifier: MIT
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/headless/png_writer.h"

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

// ---- Window and display

bool HeadlessPlatform::createWindow(const char* title, int x, int y, int width, int height) {
  // A missing display, or a size beyond the scripted largest window, makes creation fail, which
  // lets tests exercise the game's fallback paths.
  if (!displayAvailable_ || width > largestWindowW_ || height > largestWindowH_) return false;
  window_ = true;
  // A null title is stored as an empty string, so windowTitle() always has something to return.
  title_ = title ? title : "";
  windowX_ = x;
  windowY_ = y;
  windowW_ = width;
  windowH_ = height;
  // A new window always starts restored and windowed, whatever the earlier window was.
  fullScreen_ = maximised_ = false;
  shape_ = {width, height, false};
  return true;
}

void HeadlessPlatform::destroyWindow() {
  // Destroying twice queues MSG_DESTROY only once, because the second call finds no window.
  if (!window_) return;
  window_ = false;
  queue(MSG_DESTROY, 0, 0);
}

bool HeadlessPlatform::hasWindow() const { return window_; }
void HeadlessPlatform::setWindowIcon(const CursorImage&) {}

void HeadlessPlatform::desktopSize(int& width, int& height) const {
  width = desktopW_;
  height = desktopH_;
}
int HeadlessPlatform::desktopBitsPerPixel() const { return desktopBpp_; }
uint32_t HeadlessPlatform::desktopGreenMask() const { return desktopGreen_; }

void HeadlessPlatform::setDesktop(int width, int height, int bitsPerPixel, uint32_t greenMask) {
  desktopW_ = width;
  desktopH_ = height;
  desktopBpp_ = bitsPerPixel;
  desktopGreen_ = greenMask;
}

bool HeadlessPlatform::placeWindow(bool fullScreen, int x, int y, int width, int height) {
  // A windowed request while the window is maximised changes nothing and still reports success, so
  // the window keeps filling the desktop.
  if (!fullScreen && !fullScreen_ && maximised_) return true;  // stays maximised
  fullScreen_ = fullScreen;
  maximised_ = false;
  // Full screen takes the desktop size but leaves shape_ untouched, so windowShape() still gives
  // the windowed size to return to.
  if (fullScreen) {
    windowX_ = windowY_ = 0;
    windowW_ = desktopW_;
    windowH_ = desktopH_;
  } else {
    windowX_ = x;
    windowY_ = y;
    windowW_ = width;
    windowH_ = height;
    shape_ = {width, height, false};
  }
  return true;
}

void HeadlessPlatform::maximizeWindow() {
  // Maximising is ignored in full screen. Otherwise it marks shape_ as maximised while keeping the
  // restored width and height.
  if (fullScreen_) return;
  maximised_ = true;
  shape_.maximised = true;
  windowX_ = windowY_ = 0;
  windowW_ = desktopW_;
  windowH_ = desktopH_;
}

WindowShape HeadlessPlatform::windowShape() const { return shape_; }

void HeadlessPlatform::injectResize(int width, int height) {
  maximised_ = false;
  windowW_ = width;
  windowH_ = height;
  shape_ = {width, height, false};
  // The new client size travels in lParam with the same 16-bit packing as a mouse position.
  queue(MSG_SIZE, SIZE_RESTORED, packMousePos(width, height));
}

bool HeadlessPlatform::setDisplayDepth(int bitsPerPixel) {
  // Every requested depth is recorded, even refused ones. With accepted depths {16}, a request for
  // 32 returns false and triedDepths() becomes [32].
  triedDepths_.push_back(bitsPerPixel);
  return acceptedDepths_.empty() || std::find(acceptedDepths_.begin(), acceptedDepths_.end(),
                                              bitsPerPixel) != acceptedDepths_.end();
}

void HeadlessPlatform::clientSize(int& width, int& height) const {
  // A minimised window reports a zero client area.
  width = minimised_ ? 0 : windowW_;
  height = minimised_ ? 0 : windowH_;
}

void HeadlessPlatform::windowTopLeft(int& x, int& y) const {
  x = windowX_;
  y = windowY_;
}

void HeadlessPlatform::present(const uint16_t* pixels, int width, int height, int pitch,
                               PixelLayout layout, RowBand changed) {
  // A null buffer or an empty size is dropped without counting a frame or running the hook.
  if (!pixels || width <= 0 || height <= 0) return;
  // The changed band can only be checked against a kept frame of the same width, height and
  // layout. The first present, or a change of shape, skips the check.
  const bool sameShape = frameWidth_ == width && frameHeight_ == height && frameLayout_ == layout;
  frameWidth_ = width;
  frameHeight_ = height;
  frameLayout_ = layout;
  frame_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
  bool broken = false;
  for (int y = 0; y < height; ++y) {
    uint16_t* kept = frame_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    // pitch is taken as bytes per source row here, while the kept copy is packed at width pixels
    // per row.
    const uint8_t* row = bytes + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
    // Rows outside [top, bottom) must be unchanged. For example, with band {10, 20}, a different
    // row 5 marks the present as broken; the present counts once however many rows differ.
    if (sameShape && (y < changed.top || y >= changed.bottom) &&
        std::memcmp(kept, row, rowBytes) != 0)
      broken = true;
    std::memcpy(kept, row, rowBytes);
  }
  if (broken) ++bandBreaks_;
  ++frameCount_;
  // The hook runs after the copy and the count, so it sees this frame, and input it injects is
  // taken on later peeks.
  if (frameHook_) frameHook_(*this, frameCount_);
  // Only the frame whose count equals the setting queues the close, so it is posted once.
  if (closeAfterFrames_ > 0 && frameCount_ == closeAfterFrames_) injectClose();
}

uint64_t HeadlessPlatform::lastFrameHash() const {
  if (frame_.empty()) return 0;
  uint64_t h = 1469598103934665603ull;
  // Each pixel is hashed low byte then high byte, so the hash does not depend on the host's byte
  // order.
  for (uint16_t p : frame_) {
    h = (h ^ (p & 0xFF)) * 1099511628211ull;
    h = (h ^ (p >> 8)) * 1099511628211ull;
  }
  return h;
}

bool HeadlessPlatform::writeFramePng(const std::string& hostPath) const {
  return writePng16(hostPath, frame_.data(), frameWidth_, frameHeight_, frameWidth_, frameLayout_);
}

// ---- Messages

bool HeadlessPlatform::peekMessage(Message& out) {
  // Due repeats of held controller directions are queued at the current fake time before the front
  // message is taken, so they fall in behind input already queued.
  controllers_.poll(static_cast<uint32_t>(clockMs_), queue_);
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  // The Shift state follows messages as they are taken, not as they are injected, so shiftHeld()
  // matches the message being handled.
  trackShiftKey(out, shiftHeld_);
  return true;
}

bool HeadlessPlatform::shiftHeld() const { return shiftHeld_; }

void HeadlessPlatform::waitMessage(int timeoutMs) {
  // Waiting with messages already queued returns at once and passes no time.
  if (!queue_.empty()) return;
  // A held direction shortens the wait to its next repeat, or turns an endless wait (-1) into a
  // timed one.
  timeoutMs = controllers_.shortenWait(timeoutMs, static_cast<uint32_t>(clockMs_));
  if (timeoutMs >= 0) {
    // The clock jumps by the whole wait. The next peek then finds any repeat that fell due.
    clockMs_ += timeoutMs;  // the time the wait would have taken
    return;
  }
  // The hook gets the chance to inject messages, such as a restore, before the wait counts as a
  // stall.
  if (idleHook_) idleHook_(*this, frameCount_);
  if (!queue_.empty()) return;
  ++stallCount_;
  // Closing keeps a game that waits for ever from hanging the test.
  injectClose();
}

bool HeadlessPlatform::displayLost() const { return displayLost_; }

void HeadlessPlatform::postMessage(const Message& message) { queue_.push_back(message); }

void HeadlessPlatform::queue(uint32_t msg, uint32_t wParam, uint32_t lParam) {
  queue_.push_back(Message{msg, wParam, lParam});
}

// ---- Input

void HeadlessPlatform::moveCursorTo(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
  // The game area is 800 by 600 game units; points outside it report the cursor as outside the
  // client.
  cursorInside_ = x >= 0 && y >= 0 && x < 800 && y < 600;
}

bool HeadlessPlatform::cursorPosition(int& x, int& y) const {
  x = cursorX_;
  y = cursorY_;
  return cursorInside_;
}

void HeadlessPlatform::injectMouseMove(int x, int y) {
  moveCursorTo(x, y);
  // The buttons currently held ride in wParam, so moves between a down and an up report a drag.
  queue(MSG_MOUSEMOVE, buttons_, packMousePos(x, y));
}

void HeadlessPlatform::injectMouseDown(int x, int y, bool right) {
  moveCursorTo(x, y);
  // Only the pressed button's flag changes, so a left and a right button can be held together.
  buttons_ |= right ? MK_RBUTTON : MK_LBUTTON;
  queue(right ? MSG_RBUTTONDOWN : MSG_LBUTTONDOWN, buttons_, packMousePos(x, y));
}

void HeadlessPlatform::injectMouseUp(int x, int y, bool right) {
  moveCursorTo(x, y);
  buttons_ &= ~(right ? MK_RBUTTON : MK_LBUTTON);
  queue(right ? MSG_RBUTTONUP : MSG_LBUTTONUP, buttons_, packMousePos(x, y));
}

void HeadlessPlatform::injectClick(int x, int y, bool right) {
  injectMouseMove(x, y);
  injectMouseDown(x, y, right);
  injectMouseUp(x, y, right);
}

void HeadlessPlatform::injectDrag(int x0, int y0, int x1, int y1, int steps) {
  // A step count below 1 is treated as one step. With x0 = 0, x1 = 10 and 4 steps, integer
  // division gives moves to 2, 5, 7 and 10, so the last move lands on the end point before the up.
  if (steps < 1) steps = 1;
  injectMouseMove(x0, y0);
  injectMouseDown(x0, y0);
  for (int i = 1; i <= steps; ++i)
    injectMouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  injectMouseUp(x1, y1);
}

void HeadlessPlatform::injectKeyDown(uint32_t vk) { queue(MSG_KEYDOWN, vk, 1); }
void HeadlessPlatform::injectKeyUp(uint32_t vk) { queue(MSG_KEYUP, vk, 0xC0000001u); }

void HeadlessPlatform::injectKey(uint32_t vk) {
  injectKeyDown(vk);
  // Backspace, Tab, Enter, Escape, Space and the digits type their own code. Letter codes type the
  // lower-case letter, for example 'Q' (81) types 'q' (113). Other keys send no MSG_CHAR.
  if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE ||
      (vk >= '0' && vk <= '9'))
    injectChar(static_cast<uint8_t>(vk));
  else if (vk >= 'A' && vk <= 'Z') injectChar(static_cast<uint8_t>(vk + 32));
  injectKeyUp(vk);
}

void HeadlessPlatform::injectShiftKey(uint32_t vk) {
  injectKeyDown(VK_SHIFT);
  injectKey(vk);
  injectKeyUp(VK_SHIFT);
}

void HeadlessPlatform::injectChar(uint8_t latin1) { queue(MSG_CHAR, latin1, 1); }

void HeadlessPlatform::injectText(std::string_view latin1) {
  for (char c : latin1) injectChar(static_cast<uint8_t>(c));
}

void HeadlessPlatform::injectAltEnter() {
  // The Alt flag sits in lParam, as the game expects for system keys.
  queue(MSG_SYSKEYDOWN, VK_RETURN, 1 | KEY_ALT_FLAG);
  queue(MSG_SYSKEYUP, VK_RETURN, 0xC0000001u | KEY_ALT_FLAG);
}

void HeadlessPlatform::injectActivate(bool active) { queue(MSG_ACTIVATEAPP, active ? 1 : 0, 0); }

void HeadlessPlatform::injectMinimise() {
  minimised_ = true;
  // The size message comes before the deactivation, and injectRestore() reverses both in the same
  // order using the stored window size.
  queue(MSG_SIZE, SIZE_MINIMIZED, 0);
  queue(MSG_ACTIVATEAPP, 0, 0);
}

void HeadlessPlatform::injectRestore() {
  minimised_ = false;
  queue(MSG_SIZE, SIZE_RESTORED, packMousePos(windowW_, windowH_));
  queue(MSG_ACTIVATEAPP, 1, 0);
}

void HeadlessPlatform::injectClose() { queue(MSG_CLOSE, 0, 0); }

void HeadlessPlatform::injectDisplayLost() {
  // The display can be lost only once, so a second call queues no extra close.
  if (displayLost_) return;
  displayLost_ = true;
  queue(MSG_CLOSE, 0, 0);
}

void HeadlessPlatform::injectPadAdded(int pad) { controllers_.added(pad); }

void HeadlessPlatform::injectPadRemoved(int pad) {
  // The controller messages for what the pad released land straight in the queue, stamped with the
  // fake clock.
  controllers_.removed(pad, static_cast<uint32_t>(clockMs_), queue_);
}

void HeadlessPlatform::injectPadButton(PadButton button, bool down, int pad) {
  controllers_.button(pad, button, down, static_cast<uint32_t>(clockMs_), queue_);
}

void HeadlessPlatform::injectPadPress(PadButton button, int pad) {
  injectPadButton(button, true, pad);
  // Down and up are queued back to back at the same fake time.
  injectPadButton(button, false, pad);
}

void HeadlessPlatform::injectPadAxis(PadAxis axis, int value, int pad) {
  controllers_.axis(pad, axis, value, static_cast<uint32_t>(clockMs_), queue_);
}

// ---- Cursor

bool HeadlessPlatform::setCursor(const CursorImage& image) {
  cursor_ = image;
  hasCustomCursor_ = true;
  return true;
}

void HeadlessPlatform::resetCursor() {
  cursor_ = CursorImage{};
  hasCustomCursor_ = false;
}

void HeadlessPlatform::showSystemCursor(bool show) { systemCursorShown_ = show; }

// ---- Time

uint32_t HeadlessPlatform::tickCount() const { return tickCount_; }
// The performance counter is the fake clock itself, which advanceClock(), sleepMs() and timed
// waits move. tickCount() is separate and changes only through setTickCount().
int64_t HeadlessPlatform::perfCounter() const { return clockMs_; }
int64_t HeadlessPlatform::perfFrequency() const { return 1000; }
void HeadlessPlatform::sleepMs(int ms) {
  // Zero or negative sleeps pass no time.
  if (ms > 0) clockMs_ += ms;
}
void HeadlessPlatform::raiseThreadPriority() {}

// ---- Boxes, instance, audio

void HeadlessPlatform::messageBox(const char* caption, const char* text) {
  // Null caption or text is recorded as an empty string.
  boxes_.push_back(Box{caption ? caption : "", text ? text : ""});
}

// The instance name is ignored; the answer comes only from setOtherCopyRunning().
bool HeadlessPlatform::claimSingleInstance(const char*) { return !otherCopyRunning_; }

bool HeadlessPlatform::openAudio(AudioPull pull, void* user) {
  // A null pull function is refused, so audioOpen() is true only while a pull function is kept.
  if (!audioAvailable_ || !pull) return false;
  audioPull_ = pull;
  audioUser_ = user;
  return true;
}

void HeadlessPlatform::closeAudio() {
  audioPull_ = nullptr;
  audioUser_ = nullptr;
}

void HeadlessPlatform::pullAudio(int16_t* out, int frames) {
  // With no pull function, frames * 2 samples are zeroed (two channels per frame).
  if (frames <= 0) return;
  if (audioPull_) audioPull_(audioUser_, out, frames);
  else std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
}
