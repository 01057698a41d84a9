// SPDX-License-Identifier: MIT
// Contact sheet layout: tiles in name order, each over a checkerboard (or black for pictures
// that add light), labelled with the file name.
#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text.h"

namespace {

constexpr int SHEET_W = 1800;
constexpr int PAD = 10;
constexpr int LABEL_H = 16;

// The picture holds the already laid-out frame strip. additive picks a black backdrop instead of
// the checkerboard.
struct Tile {
  std::string name;
  Image picture;
  bool additive = false;
};

// Frames side by side (at most 20), doubled when small.
Image strip(Output::Entry e, const Image& withMask) {
  // The masked picture is used only for non-additive entries whose width matches; otherwise the
  // entry's own image is kept.
  if (!e.additive && withMask.w == e.image.w) e.image = withMask;
  const int frames = std::max(1, e.frames);
  // Frames are stacked vertically in the image, each fh tall.
  const int fh = e.image.h / frames;
  const int shown = std::min(frames, 20);
  // A 2-pixel gap separates frames. For example, 20 frames 44 wide give 44 × 20 + 2 × 19 = 918
  // pixels.
  Image row(e.image.w * shown + 2 * (shown - 1), fh);
  for (int k = 0; k < shown; ++k)
    over(row, crop(e.image, 0, fh * k, e.image.w, fh), k * (e.image.w + 2), 0);
  // Small strips are doubled only if the doubled width stays within 900 and frames are at most 64
  // tall; the 918-wide strip above stays as is. Frames 300 or more tall are halved. Anything still
  // wider than 1780 is squeezed to fit, keeping its aspect ratio.
  if (row.w * 2 <= 900 && fh <= 64) row = resized(row, row.w * 2, row.h * 2);
  else if (fh >= 300) row = resized(row, row.w / 2, row.h / 2);
  if (row.w > SHEET_W - 2 * PAD) {
    const float k = static_cast<float>(SHEET_W - 2 * PAD) / static_cast<float>(row.w);
    row = resized(row, SHEET_W - 2 * PAD,
                  std::max(1, static_cast<int>(static_cast<float>(row.h) * k)));
  }
  return row;
}

void backdrop(Image& page, int x, int y, int w, int h, bool additive) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const bool dark = ((i / 8) + (j / 8)) % 2 == 0;
      const Rgba c = additive ? rgb(0, 0, 0) : (dark ? hex(0x3A3F4A) : hex(0x50566A));
      // Clipped only at the page's right and bottom edges.
      if (x + i < page.w && y + j < page.h) page.at(x + i, y + j) = c;
    }
}

}  // namespace

void makeContactSheet(const Output& game, Output& docs, const std::string& fontDir) {
  std::vector<Tile> tiles;
  // Tiles follow the order that game.sheet() yields.
  for (const auto& [name, entry] : game.sheet())
    tiles.push_back({name, strip(entry, game.picture(name)), entry.additive});
  Face label(fontDir + "/DejaVuSans.ttf", 11);
  // Shelf packing in name order.
  struct Placed {
    size_t index;
    int x, y;
  };
  std::vector<Placed> placed;
  // The first shelf starts 40 pixels lower to leave room for the title line.
  int x = PAD, y = PAD + 40, shelf = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    // A tile is as wide as its picture or its label plus 4, whichever is larger.
    const int w =
        std::max(tiles[i].picture.w, static_cast<int>(lineWidth(label, tiles[i].name)) + 4);
    const int h = tiles[i].picture.h + LABEL_H;
    // Starts a new shelf when the tile would cross the right margin. The next shelf drops by the
    // tallest tile of the current one.
    if (x + w > SHEET_W - PAD) {
      x = PAD;
      y += shelf + PAD;
      shelf = 0;
    }
    placed.push_back({i, x, y});
    x += w + PAD;
    shelf = std::max(shelf, h);
  }
  // The page height is known only after packing, which is why placement and drawing are two
  // separate passes.
  Image page(SHEET_W, y + shelf + PAD, hex(0x1B1E26));
  Face title(fontDir + "/DejaVuSans-Bold.ttf", 22);
  drawLine(page, title, PAD, 30,
           "Ploks - every picture of the game (" + std::to_string(tiles.size()) + " files)",
           hex(0xF2E6C8));
  for (const Placed& p : placed) {
    const Tile& t = tiles[p.index];
    backdrop(page, p.x, p.y, t.picture.w, t.picture.h, t.additive);
    over(page, t.picture, p.x, p.y);
    // The label baseline sits 12 pixels under the picture, inside the LABEL_H band counted in the
    // shelf height.
    drawLine(page, label, static_cast<float>(p.x), static_cast<float>(p.y + t.picture.h + 12),
             t.name, hex(0xC8CCD8));
  }
  docs.png("contact_sheet.png", page, false);
}
