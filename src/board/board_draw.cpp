// Drawing the board: cells and still ploks into the game screen's static layer, and every frame
// the selection frame, the ploks that move and the overlay menu.
#include <cmath>
#include <cstdio>

#include "board/board.h"
#include "board/board_art.h"
#include "graphics/sprite.h"

namespace {
int roundHalfEven(float v) { return static_cast<int>(std::lrint(v)); }
}  // namespace

Sprite* BoardArt::plokSprite(int kind, bool hint) const {
  if (kind == KIND_RADUGA) return raduga;
  if (kind < 0 || kind >= PLOK_ART_KINDS) return nullptr;
  return hint ? help[static_cast<size_t>(kind)] : active[static_cast<size_t>(kind)];
}

void loadBoardArt(BoardArt& art) {
  char name[64];
  art.teleport = LoadSprite("data\\fx\\teleport.tga");
  if (art.teleport) art.teleport->Animate(6, 600);
  art.select = LoadSprite("data\\select.tga");
  if (art.select) art.select->Animate(11, 800);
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
    std::snprintf(name, sizeof name, t < 10 ? "data\\tiles\\0%d.tga" : "data\\tiles\\%d.tga", t);
    art.tiles[static_cast<size_t>(t)] = LoadSprite(name);
  }
}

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
  if (art_->active[0] && art_->active[0]->frameSpan > 0) normalSpan = art_->active[0]->frameSpan;
  if (art_->help[0] && art_->help[0]->frameSpan > 0) hintSpan = art_->help[0]->frameSpan;
}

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

void Board::drawPlok(Sprite& target, const Plok& p) const {
  if (!art_) return;
  Sprite* s = art_->plokSprite(p.kind, p.hintState == 2);
  const int left = roundHalfEven(p.x - p.width / 2.0f);
  const int top = roundHalfEven(p.y - p.height / 2.0f);
  const int dw = roundHalfEven(p.width), dh = roundHalfEven(p.height);
  if (s && dw > 0 && dh > 0) {
    target.DrawScaled(left, top, dw, dh, s, 0, 0, s->width, s->height, OP_MASK, p.frameClock);
  }
  const int cornerX = roundHalfEven(p.x - 24.0f), cornerY = roundHalfEven(p.y - 24.0f);
  if (p.special == SPECIAL_TELEPORT && art_->teleport)
    target.Draw(cornerX, cornerY, art_->teleport, OP_ADD, clock);
  if (p.lock > 0) {
    Sprite* lock = art_->locked[p.lock == 1 ? 0 : 1];
    if (lock) target.Draw(cornerX, cornerY, lock, OP_MASK, 0);
  }
}

void Board::drawCells(Sprite& target, bool all) const {
  for (int i = 0; i < count; ++i) drawCell(target, i);
  for (int16_t id = head_; id != NO_PLOK; id = plok(id).next) {
    const Plok& p = plok(id);
    if (p.animating && !all) continue;
    drawPlok(target, p);
  }
}

void Board::drawOverlay(Sprite& target) const {
  if (art_ && selectionShown && selectionCell >= 0 && selectionCell < count && art_->select) {
    const Cell& c = cells[static_cast<size_t>(selectionCell)];
    target.Draw(c.x, c.y, art_->select, OP_MASK, clock);
  }
  for (int16_t id = head_; id != NO_PLOK; id = plok(id).next) {
    const Plok& p = plok(id);
    if (p.animating) drawPlok(target, p);
  }
  if (overlayMenu) overlayMenu->draw(target);
}
