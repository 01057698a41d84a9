/*
 * Connects the board's effect interface to the game's effect manager. Each method looks the
 * manager up through effectManager() and passes its arguments on unchanged to the matching call.
 * When there is no manager, the call does nothing, so a board can run with no effects playing.
 */
#include "board/board_fx.h"

#include "effects/effects.h"

void EffectManagerBoardEffects::addBurst(int x, int y, int kind) {
  if (EffectManager* m = effectManager()) m->AddBurst(x, y, kind);
}
void EffectManagerBoardEffects::addChunks(int x, int y, int count) {
  if (EffectManager* m = effectManager()) m->AddChunks(x, y, count);
}
void EffectManagerBoardEffects::flyCell(int x, int y, int kind, int bx, int by) {
  if (EffectManager* m = effectManager()) m->FlyCell(x, y, kind, bx, by);
}
void EffectManagerBoardEffects::addRing(int x, int y) {
  if (EffectManager* m = effectManager()) m->AddRing(x, y);
}
void EffectManagerBoardEffects::addGlow(int x, int y, int colour) {
  if (EffectManager* m = effectManager()) m->AddGlow(x, y, colour);
}
void EffectManagerBoardEffects::flashTimeBar() {
  if (EffectManager* m = effectManager()) m->FlashTimeBar();
}
