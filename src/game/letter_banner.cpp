// SPDX-License-Identifier: MIT
#include "game/letter_banner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "graphics/sprite.h"

namespace {

// Characters that cannot be part of a file name (and the controls): they take a space's room.
bool canNameLetterFile(char c) {
  // Read unsigned so that bytes above 127 fail the range test; of the rest, the separators,
  // wildcards, quote, angle brackets, pipe and dot are refused, so the character alone names the
  // file between the letters folder and ".tga".
  const auto u = static_cast<unsigned char>(c);
  if (u <= 32 || u >= 127) return false;
  return std::string_view("\\/:*?\"<>|.").find(c) == std::string_view::npos;
}

bool hasPixels(const Sprite* s) { return s && s->width > 0 && s->height > 0; }

}  // namespace

Sprite* letterImage(char c) {
  if (!canNameLetterFile(c)) return nullptr;
  char path[32];
  std::snprintf(path, sizeof path, "data\\letters\\%c.tga", c);
  Sprite* image = LoadSprite(path);
  return hasPixels(image) ? image : nullptr;
}

// Only a space adds LETTER_SPACE here; other characters without a picture add no width. Example:
// "A B" with pictures 40 and 35 px wide gives a word 40 + 30 + 35 = 105 px wide.
Sprite* textFromLetters(std::string_view text) {
  int width = 0, height = 0;
  bool anyPicture = false;
  for (char c : text) {
    const Sprite* image = letterImage(c);
    if (image) {
      width += image->width;
      height = std::max(height, image->height);
      anyPicture = true;
    } else if (c == ' ') {
      width += LETTER_SPACE;
    }
  }
  if (!anyPicture) return nullptr;
  Sprite* word = CreateAlphaSprite(width, height, "", 0);
  if (!hasPixels(word)) {
    DestroyImage(word);
    return nullptr;
  }
  int left = 0;
  for (char c : text) {
    Sprite* image = letterImage(c);
    if (image) {
      word->DrawWithAlpha(left, 0, image);
      left += image->width;
    } else if (c == ' ') {
      left += LETTER_SPACE;
    }
  }
  return word;
}

void drawScaledToWidth(Sprite* target, Sprite* image, float width, float cx, float cy) {
  if (!target || !hasPixels(image) || width <= 0.0f) return;
  // Example: a 200 x 50 picture at width 100 is drawn 100 x 25 from (cx - 50, cy - 12); hasPixels
  // above rules out dividing by a zero width.
  const int w = static_cast<int>(std::lround(width));
  const int h = static_cast<int>(
      std::lround(width * static_cast<float>(image->height) / static_cast<float>(image->width)));
  target->DrawScaled(static_cast<int>(cx) - w / 2, static_cast<int>(cy) - h / 2, w, h, image, 0, 0,
                     image->width, image->height, OP_NORMAL, 0);
}

float bannerLetterScale(float r) {
  if (r >= 1.0f) return 1.0f;
  if (r < 0.0f) return 0.0f;
  if (r < 0.7f) return r * 1.8571428f;
  return 1.9999998f - 0.9999998f * r;
}

bool BannerLetter::update(int ms) {
  time += phase == 0 ? ms : -ms;
  if (!image) return false;
  // Going out, t reaches 0 only when time falls to minus the delay, so the letters leave in the
  // order they came; the third letter (delay 160) grows while time runs from 160 to 410.
  const int t = phase == 0 ? time - delay : time + delay;
  scale = bannerLetterScale(static_cast<float>(t) / static_cast<float>(LETTER_POP_MS));
  drawnWidth = static_cast<int>(std::lround(static_cast<float>(image->width) * scale));
  drawnHeight = static_cast<int>(std::lround(static_cast<float>(image->height) * scale));
  return phase == 0 || scale != 0.0f;
}

void BannerLetter::draw(Sprite* target, int shift) const {
  if (!target || !image || drawnWidth <= 0 || drawnHeight <= 0) return;
  // Example: a 40 px letter drawn 52 px wide starts at x + 20 - 26 = x - 6.
  const int left = image->width / 2 - drawnWidth / 2 - shift * 20 + x;
  const int top = y - drawnHeight / 2;
  target->DrawScaled(left, top, drawnWidth, drawnHeight, image, 0, 0, image->width, image->height,
                     OP_NORMAL, 0);
}

// Unlike textFromLetters, any character without a picture takes LETTER_SPACE and a slot here, and
// its index adds to the delay of the letters after it.
void LetterBanner::build(std::string_view text, int x, int y, int hold) {
  count_ = 0;
  int left = x;
  for (char c : text) {
    if (count_ == MAX_LETTERS) break;
    BannerLetter& letter = letters_[static_cast<size_t>(count_)];
    letter = BannerLetter{};
    letter.image = letterImage(c);
    letter.delay = LETTER_DELAY_MS * count_;
    letter.x = left;
    letter.y = y;
    left += letter.image ? letter.image->width : LETTER_SPACE;
    ++count_;
  }
  hold_ = hold;
  reset();
}

void LetterBanner::reset() {
  clock_ = 0;
  leaving_ = false;
  for (int i = 0; i < count_; ++i) {
    BannerLetter& letter = letters_[static_cast<size_t>(i)];
    letter.time = 0;
    letter.phase = 0;
    letter.scale = 0.0f;
    letter.drawnWidth = letter.drawnHeight = 0;
  }
}

bool LetterBanner::update(int ms) {
  bool busy = false;
  for (int i = 0; i < count_; ++i) busy |= letters_[static_cast<size_t>(i)].update(ms);
  // The hold counts from the banner's start, not from the last letter settling: at 20 ms per call
  // a hold of 1500 is reached after 75 calls, and the 76th sends every letter out.
  if (clock_ < hold_) {
    clock_ += ms;
  } else if (!leaving_ && hold_ != 0) {
    for (int i = 0; i < count_; ++i) letters_[static_cast<size_t>(i)].phase = 1;
    leaving_ = true;
  }
  return !busy;
}

void LetterBanner::draw(Sprite* target, int shift) const {
  for (int i = 0; i < count_; ++i) letters_[static_cast<size_t>(i)].draw(target, shift);
}
