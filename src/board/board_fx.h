// The board's effects and sounds routed to the game's effect manager and sound catalogue.
#pragma once
#include "board/board_seams.h"

// Forwards every effect maker to the process-wide effect manager (nothing when there is none).
class EffectManagerBoardEffects : public BoardEffects {
 public:
  void addBurst(int x, int y, int kind) override;
  void addChunks(int x, int y, int count) override;
  void flyCell(int x, int y, int kind, int bx, int by) override;
  void addRing(int x, int y) override;
  void addGlow(int x, int y, int colour) override;
  void flashTimeBar() override;
  void playFlyCellSound() override;
};
