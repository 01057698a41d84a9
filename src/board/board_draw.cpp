// SPDX-License-Identifier: MIT
// Drawing the board: cells and still ploks into the game screen's static layer, and every frame
// the selection frame, the ploks that move, the keyboard's cursor and the overlay menu.
#include <cmath>
#include <cstdio>

#include "board/board.h"
#include "board/board_art.h"
#include "graphics/sprite.h"
#include "shell/rounding.h"

// The raduga kind is tested before the range check because it has its own picture outside the
// per-kind arrays. Any other kind outside the arrays gets null, and the callers draw nothing for
// it.
Sprite* BoardArt::plokSprite(int kind, bool hint) const {
  if (kind == KIND_RADUGA) return raduga;
  if (kind < 0 || kind >= PLOK_ART_KINDS) return nullptr;
  return hint ? help[static_cast<size_t>(kind)] : active[static_cast<size_t>(kind)];
}

// Each slot keeps whatever LoadSprite returned, so a missing file leaves it null. Animate is
// called only on a sprite that loaded; the field, locks, layers and border tiles are never
// animated.
void loadBoardArt(BoardArt& art) {
  char name[64];
  art.teleport = LoadSprite("data\\fx\\teleport.tga");
  if (art.teleport) art.teleport->Animate(6, 600);
  art.select = LoadSprite("data\\select.tga");
  if (art.select) art.select->Animate(11, 800);
  art.cursor = LoadSprite("data\\cell_cursor.tga");
  if (art.cursor) art.cursor->Animate(CURSOR_FRAMES, CURSOR_PERIOD);
  art.locked[0] = LoadSprite("data\\locked0.tga");
  art.locked[1] = LoadSprite("data\\locked1.tga");
  art.field = LoadSprite("data\\field.tga");
  art.layers[0] = LoadSprite("data\\cell0.tga");
  art.layers[1] = LoadSprite("data\\cell1.tga");
  art.layers[2] = LoadSprite("data\\cell_score.tga");
  art.layers[3] = LoadSprite("data\\cell_wand.tga");
  for (int k = 0; k < PLOK_ART_KINDS; ++k) {
    std::snprintf(name, sizeof name, "data\\ploks\\NONE\\active%d.tga", k);
    Sprite*& active = art.active[static_cast<size_t>(k)];
    active = LoadSprite(name);
    if (active) active->Animate(20, 500);
    std::snprintf(name, sizeof name, "data\\ploks\\HELP\\help%d.tga", k);
    Sprite*& help = art.help[static_cast<size_t>(k)];
    help = LoadSprite(name);
    if (help) help->Animate(15, 750);
  }
  art.raduga = LoadSprite("data\\Ploks\\raduga.tga");
  if (art.raduga) art.raduga->Animate(20, 500);
  for (int t = 0; t < 20; ++t) {
    // Tile names always take two digits: t = 3 gives data\tiles\03.tga, and t = 12 gives
    // data\tiles\12.tga.
    std::snprintf(name, sizeof name, t < 10 ? "data\\tiles\\0%d.tga" : "data\\tiles\\%d.tga", t);
    art.tiles[static_cast<size_t>(t)] = LoadSprite(name);
  }
}

// Every kind first falls back to PLOK_SIZE, then takes the size of its normal art where both sides
// are positive; the appearing step scales ploks to these sizes. With null art the early return
// leaves the spans untouched. idleStep reads the spans to time a hint.
void Board::setArt(const BoardArt* boardArt) {
  art_ = boardArt;
  plokFrameWidth.fill(PLOK_SIZE);
  plokFrameHeight.fill(PLOK_SIZE);
  if (!art_) return;
  for (int k = 0; k < static_cast<int>(plokFrameWidth.size()); ++k) {
    const Sprite* s = art_->plokSprite(k, false);
    if (s && s->width > 0 && s->height > 0) {
      plokFrameWidth[static_cast<size_t>(k)] = s->width;
      plokFrameHeight[static_cast<size_t>(k)] = s->height;
    }
  }
  for (size_t k = 0; k < normalSpan.size(); ++k) {
    const Sprite* normal = art_->active[k];
    const Sprite* hint = art_->help[k];
    if (normal && normal->frameSpan > 0) normalSpan[k] = normal->frameSpan;
    if (hint && hint->frameSpan > 0) hintSpan[k] = hint->frameSpan;
  }
}

// A hole draws nothing. An existing cell gets the field at its top-left corner and, over it, its
// layer picture when the layer value lies between LAYER_ONE and LAYER_WAND.
void Board::drawCell(Sprite& target, int i) const {
  if (!art_ || i < 0 || i >= count) return;
  const Cell& c = cells[static_cast<size_t>(i)];
  if (!c.exists) return;
  if (art_->field) target.Draw(c.x, c.y, art_->field, OP_NORMAL, 0);
  if (c.layers >= LAYER_ONE && c.layers <= LAYER_WAND) {
    Sprite* layer = art_->layers[static_cast<size_t>(c.layers - 1)];
    if (layer) target.Draw(c.x, c.y, layer, OP_NORMAL, 0);
  }
}

// The art is scaled into a width x height box centred on the plok, so shrinking and growing keep
// the centre: a 48 x 48 plok centred at (100, 200) fills from (76, 176). The plok's own frameClock
// picks the frame.
void Board::drawPlok(Sprite& target, const Plok& p) const {
  if (!art_) return;
  Sprite* s = art_->plokSprite(p.kind, p.hintState == 2);
  const int left = roundToInt(p.x - p.width / 2.0f);
  const int top = roundToInt(p.y - p.height / 2.0f);
  const int dw = roundToInt(p.width), dh = roundToInt(p.height);
  if (s && dw > 0 && dh > 0) {
    target.DrawScaled(left, top, dw, dh, s, 0, 0, s->width, s->height, OP_MASK, p.frameClock);
  }
  // The teleport overlay and the lock stay at a fixed spot 24 px up and left of the centre and do
  // not shrink with the plok. The overlay is drawn with OP_ADD and runs on the board clock.
  const int cornerX = roundToInt(p.x - 24.0f), cornerY = roundToInt(p.y - 24.0f);
  if (p.special == SPECIAL_TELEPORT && art_->teleport)
    target.Draw(cornerX, cornerY, art_->teleport, OP_ADD, clock);
  if (p.lock > 0) {
    Sprite* lock = art_->locked[p.lock == 1 ? 0 : 1];
    if (lock) target.Draw(cornerX, cornerY, lock, OP_MASK, 0);
  }
}

// With all false, animating ploks are left out, because drawOverlay draws them every frame. All
// cells go down before any plok, so the ploks cover them.
void Board::drawCells(Sprite& target, bool all) const {
  for (int i = 0; i < count; ++i) drawCell(target, i);
  for (int16_t id = head_; id != NO_PLOK; id = plok(id).next) {
    const Plok& p = plok(id);
    if (p.animating && !all) continue;
    drawPlok(target, p);
  }
}

// The drawing order decides what covers what: the selection frame, then the animating ploks, then
// the cursor. drawAt places a picture at a cell's top-left corner, with the board clock choosing
// the frame.
void Board::drawOverlay(Sprite& target) const {
  const bool picked =
      art_ && selectionShown && selectionCell >= 0 && selectionCell < count && art_->select;
  auto drawAt = [&](int i, Sprite* picture) {
    const Cell& c = cells[static_cast<size_t>(i)];
    target.Draw(c.x, c.y, picture, OP_MASK, clock);
  };
  if (picked) drawAt(selectionCell, art_->select);
  for (int16_t id = head_; id != NO_PLOK; id = plok(id).next) {
    const Plok& p = plok(id);
    if (p.animating) drawPlok(target, p);
  }
  // The keyboard's cursor on top: its marks keep to the cell's rim, clear of the plok. On the
  // picked plok the golden corners go over it again, so both show.
  if (art_ && art_->cursor && cursorShown && cursor >= 0 && cursor < count &&
      cells[static_cast<size_t>(cursor)].exists) {
    drawAt(cursor, art_->cursor);
    if (picked && selectionCell == cursor) drawAt(selectionCell, art_->select);
  }
}

// Tiles sit on the CELL_SIZE grid. A hole gets an edge tile toward each existing neighbour (10
// right, 8 left, 9 below, 11 above). Tiles 12 to 19 close the ends of those edges, 4 to 7 fill
// corners where two neighbours exist, and 0 to 3 fill diagonal corners. The later loops frame the
// outside of the grid in the same way.
void Board::drawBorder(Sprite& target) const {
  if (!art_) return;
  auto exists = [&](int r, int c) {
    return r >= 0 && r < h && c >= 0 && c < w && cells[static_cast<size_t>(r * w + c)].exists;
  };
  auto tileAt = [&](int t, int px, int py) {
    Sprite* tile = art_->tiles[static_cast<size_t>(t)];
    if (tile) target.Draw(px, py, tile, OP_NORMAL, 0);
  };
  auto place = [&](int t, int r, int c) { tileAt(t, x0 + CELL_SIZE * c, y0 + CELL_SIZE * r); };
  const int right = x0 + CELL_SIZE * MAX_BOARD_COLUMNS;  // 672 px right of the origin
  const int below = y0 + CELL_SIZE * MAX_BOARD_ROWS;     // 480 px below it
  const int left = x0 - CELL_SIZE, above = y0 - CELL_SIZE;
  auto rowY = [&](int r) { return y0 + CELL_SIZE * r; };

  for (int i = 0; i < count; ++i) {
    if (cells[static_cast<size_t>(i)].exists) continue;
    const int r = i / w, c = i % w;
    if (c < w - 1) {
      if (exists(r, c + 1)) {
        place(10, r, c);
        // On the last row there is no cell below, so the right edge always ends with tile 12.
        if (r < h - 1) place(exists(r + 1, c) ? 5 : 12, r, c);
        else place(12, r, c);
        place(r > 0 && exists(r - 1, c) ? 6 : 13, r, c);
      } else if (r < h - 1 && !exists(r + 1, c) && exists(r + 1, c + 1)) {
        place(1, r, c);
      }
    }
    if (r > 0 && c < w - 1 && !exists(r, c + 1) && !exists(r - 1, c) && exists(r - 1, c + 1))
      place(2, r, c);
    if (c > 0) {
      if (exists(r, c - 1)) {
        place(8, r, c);
        if (r < h - 1) place(exists(r + 1, c) ? 4 : 15, r, c);
        else place(15, r, c);
        place(r > 0 && exists(r - 1, c) ? 7 : 14, r, c);
      } else if (r < h - 1 && !exists(r + 1, c) && exists(r + 1, c - 1)) {
        place(0, r, c);
      }
      if (r > 0 && !exists(r - 1, c) && exists(r - 1, c - 1) && !exists(r, c - 1)) place(3, r, c);
    }
    if (r < h - 1 && exists(r + 1, c)) {
      place(9, r, c);
      if (c == w - 1 || !exists(r, c + 1)) place(17, r, c);
      if (!(c > 0 && exists(r, c - 1))) place(16, r, c);
    }
    if (r > 0 && exists(r - 1, c)) {
      place(11, r, c);
      if (c == w - 1 || !exists(r, c + 1)) place(19, r, c);
      if (!(c > 0 && exists(r, c - 1))) place(18, r, c);
    }
  }
  // Over an existing top or bottom cell, the frame row gets the full edge with both ends. Beside
  // one, a corner tile turns the frame.
  for (int c = 0; c < w; ++c) {
    const int px = x0 + CELL_SIZE * c;
    if (exists(0, c)) {
      for (int t : {17, 9, 16}) tileAt(t, px, above);
    } else {
      if (c > 0 && exists(0, c - 1)) tileAt(0, px, above);
      if (c < w - 1 && exists(0, c + 1)) tileAt(1, px, above);
    }
    if (exists(h - 1, c)) {
      for (int t : {19, 11, 18}) tileAt(t, px, below);
    } else {
      if (c > 0 && exists(h - 1, c - 1)) tileAt(3, px, below);
      if (c < w - 1 && exists(h - 1, c + 1)) tileAt(2, px, below);
    }
  }
  for (int r = 0; r < h; ++r) {
    if (exists(r, 0))
      for (int t : {10, 12, 13}) tileAt(t, left, rowY(r));
    if (exists(r, w - 1))
      for (int t : {14, 15, 8}) tileAt(t, right, rowY(r));
  }
  // Where the first column's cells start or stop, a corner tile turns the frame in the outer
  // column. A hole above an existing cell gets tile 1 beside the hole, and an existing cell above
  // a hole gets tile 2 beside the hole.
  for (int r = 0; r < h - 1; ++r) {
    if (!exists(r, 0) && exists(r + 1, 0)) tileAt(1, left, rowY(r));
    if (exists(r, 0) && !exists(r + 1, 0)) tileAt(2, left, rowY(r + 1));
  }
  for (int r = 0; r < h - 1; ++r) {
    if (exists(r, w - 1) && !exists(r + 1, w - 1)) tileAt(3, right, rowY(r + 1));
    if (!exists(r, w - 1) && exists(r + 1, w - 1)) tileAt(0, right, rowY(r));
  }
  // The four outer corners are drawn last, and only where the board's corner cell exists.
  if (exists(0, 0)) tileAt(1, left, above);
  if (exists(0, w - 1)) tileAt(0, right, above);
  if (exists(h - 1, 0)) tileAt(2, left, below);
  if (exists(h - 1, w - 1)) tileAt(3, right, below);
}
