// SPDX-License-Identifier: MIT
// The big words of the result screens and the level intro. A word is built from one picture per
// character ("data\letters\<c>.tga"); a LetterBanner pops its letters in one after another (each
// grows past full size and settles back), holds the word, and pops them out again.
#pragma once
#include <array>
#include <string_view>

class Sprite;

inline constexpr int LETTER_SPACE = 30;     // px a space (or a character without a picture) takes
inline constexpr int LETTER_POP_MS = 250;   // one letter's pop in or out
inline constexpr int LETTER_DELAY_MS = 80;  // between one letter and the next

// The picture of one character: the shared letter image, or null for a space and for characters
// that cannot name a file (or whose file is missing or empty).
Sprite* letterImage(char c);

// A new sprite (with an alpha plane) holding the letter pictures of text side by side from x 0,
// as wide as the letters and spaces together and as high as the tallest letter. Null for an empty
// text or one without a single picture. The caller owns it: DestroyImage.
Sprite* textFromLetters(std::string_view text);

// Draws image scaled to `width` px (height in proportion) centred on (cx, cy); nothing for a
// missing image or a width that is not positive.
void drawScaledToWidth(Sprite* target, Sprite* image, float width, float cx, float cy);

// A letter's size over its pop, for r = the time into the pop / its duration: 0 before it starts,
// growing to 1.3 at r 0.7, settling back to 1 at r 1, and 1 from then on.
float bannerLetterScale(float r);

struct BannerLetter {
  int phase = 0;  // 0 coming in, 1 going out
  int time = 0;   // ms into the pop (runs back down while going out)
  int delay = 0;  // ms before this letter starts: LETTER_DELAY_MS x its index
  float scale = 0.0f;
  int x = 0, y = 0;  // the letter's left edge at full size, and the word's centre line
  int drawnWidth = 0, drawnHeight = 0;
  Sprite* image = nullptr;  // shared letter picture; null: the letter only takes its space

  // Advances the pop; true while the letter is busy (always while coming in; going out, until it
  // has shrunk to nothing). A letter without a picture is never busy.
  bool update(int ms);
  // Centred on its full-size box; shift moves it shift x 20 px to the left.
  void draw(Sprite* target, int shift) const;
};

class LetterBanner {
 public:
  static constexpr int MAX_LETTERS = 20;  // the characters of a longer text are left out

  // The word of text with its first letter's left edge at x and its centre line at y; hold is the
  // time in ms the word stays before the letters pop out again (0: they stay). Resets the banner.
  void build(std::string_view text, int x, int y, int hold);
  // Starts the pop-in again from the first letter.
  void reset();
  // Steps every letter; true when none is busy. A banner that holds its word for good (hold 0)
  // with letters never reports done; a banner without letters is done at once.
  bool update(int ms);
  void draw(Sprite* target, int shift) const;

  int letterCount() const { return count_; }
  const BannerLetter& letter(int i) const { return letters_[static_cast<size_t>(i)]; }
  bool leaving() const { return leaving_; }

 private:
  std::array<BannerLetter, MAX_LETTERS> letters_{};
  int count_ = 0;
  int hold_ = 0;
  int clock_ = 0;
  bool leaving_ = false;
};
