// SPDX-License-Identifier: MIT
// Border placement: holes first, then the rows above and below, the side columns and corners.
// The right and bottom lines sit where a 14 x 10 board would end, whatever the board's size.
#include "border.h"

// Cells are read only through b.at, which indexes exists[r * w + c] with no bounds check, so w * h
// must stay within 140. Every neighbour read below is guarded to stay inside the grid, and each
// later place call draws over the earlier ones.
void layBorder(const BoardShape& b, const std::function<void(int, int, int)>& place) {
  const int w = b.w, h = b.h;
  auto E = [&](int r, int c) { return b.at(r, c); };
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      // Board cells get nothing here. A hole inside the grid takes its tiles at its own 48-pixel
      // position, and the guards treat anything past the grid edge as missing.
      if (E(r, c)) continue;
      const int x = b.x0 + c * 48, y = b.y0 + r * 48;
      auto put = [&](int t) { place(t, x, y); };
      if (c < w - 1) {
        if (E(r, c + 1)) {
          put(10);
          // The last row has no cell below, so that neighbour counts as missing and 12 is used.
          // Example: a hole with board cells to its right and below, but none above, gets 10, 5
          // and 13.
          if (r < h - 1) put(E(r + 1, c) ? 5 : 12);
          else put(12);
          put(r > 0 && E(r - 1, c) ? 6 : 13);
        } else if (r < h - 1 && !E(r + 1, c) && E(r + 1, c + 1)) {
          put(1);
        }
      }
      if (r > 0 && c < w - 1 && !E(r, c + 1) && !E(r - 1, c) && E(r - 1, c + 1)) put(2);
      if (c > 0) {
        if (E(r, c - 1)) {
          put(8);
          if (r < h - 1) put(E(r + 1, c) ? 4 : 15);
          else put(15);
          put(r > 0 && E(r - 1, c) ? 7 : 14);
        } else if (r < h - 1 && !E(r + 1, c) && E(r + 1, c - 1)) {
          put(0);
        }
        if (r > 0 && !E(r - 1, c) && E(r - 1, c - 1) && !E(r, c - 1)) put(3);
      }
      if (r < h - 1 && E(r + 1, c)) {
        put(9);
        if (c == w - 1 || !E(r, c + 1)) put(17);
        if (!(c > 0 && E(r, c - 1))) put(16);
      }
      if (r > 0 && E(r - 1, c)) {
        put(11);
        if (c == w - 1 || !E(r, c + 1)) put(19);
        if (!(c > 0 && E(r, c - 1))) put(18);
      }
    }
  // Above each board cell of row 0, the frame row stacks 17, 9 and 16. Above a missing cell, it
  // places 0 or 1 next to a present neighbour.
  for (int c = 0; c < w; ++c) {
    const int x = b.x0 + c * 48, y = b.y0 - 48;
    if (E(0, c)) {
      place(17, x, y);
      place(9, x, y);
      place(16, x, y);
    } else {
      if (c > 0 && E(0, c - 1)) place(0, x, y);
      if (c < w - 1 && E(0, c + 1)) place(1, x, y);
    }
  }
  for (int c = 0; c < w; ++c) {
    // The bottom frame row is fixed ten cells below y0, so on a board shorter than 10 rows it
    // stands below the grid's last row.
    const int x = b.x0 + c * 48, y = b.y0 + 480;
    if (E(h - 1, c)) {
      place(19, x, y);
      place(11, x, y);
      place(18, x, y);
    } else {
      if (c > 0 && E(h - 1, c - 1)) place(3, x, y);
      if (c < w - 1 && E(h - 1, c + 1)) place(2, x, y);
    }
  }
  for (int r = 0; r < h; ++r)
    if (E(r, 0)) {
      place(10, b.x0 - 48, b.y0 + r * 48);
      place(12, b.x0 - 48, b.y0 + r * 48);
      place(13, b.x0 - 48, b.y0 + r * 48);
    }
  for (int r = 0; r < h; ++r)
    if (E(r, w - 1)) {
      // 672 is 14 cells of 48, the right line of a 14-wide board.
      place(14, b.x0 + 672, b.y0 + r * 48);
      place(15, b.x0 + 672, b.y0 + r * 48);
      place(8, b.x0 + 672, b.y0 + r * 48);
    }
  // Where a side column switches between present and missing from row r to r + 1, a piece goes
  // into the frame column at the missing row.
  for (int r = 0; r < h - 1; ++r) {
    if (!E(r, 0) && E(r + 1, 0)) place(1, b.x0 - 48, b.y0 + r * 48);
    if (E(r, 0) && !E(r + 1, 0)) place(2, b.x0 - 48, b.y0 + (r + 1) * 48);
    if (E(r, w - 1) && !E(r + 1, w - 1)) place(3, b.x0 + 672, b.y0 + (r + 1) * 48);
    if (!E(r, w - 1) && E(r + 1, w - 1)) place(0, b.x0 + 672, b.y0 + r * 48);
  }
  if (E(0, 0)) place(1, b.x0 - 48, b.y0 - 48);
  if (E(0, w - 1)) place(0, b.x0 + 672, b.y0 - 48);
  if (E(h - 1, 0)) place(2, b.x0 - 48, b.y0 + 480);
  if (E(h - 1, w - 1)) place(3, b.x0 + 672, b.y0 + 480);
}
