// SPDX-License-Identifier: MIT
// The diamond collector.
#include "game/diamond_collector.h"

#include <algorithm>

#include "effects/effects.h"
#include "game/game_layout.h"
#include "graphics/sprite.h"

int collectorSlotsForLevel(int level) {
  // For example, level 12 fails the first two tests and gets 5 slots. Levels 33 and up all get 8.
  if (level <= 5) return 3;
  if (level <= 11) return 4;
  if (level <= 17) return 5;
  if (level <= 24) return 6;
  if (level <= 32) return 7;
  return 8;
}

void DiamondCollector::load() {
  empty_ = LoadSprite("DATA\\fx\\diamond_collector.jpg");
  full_ = LoadSprite("DATA\\fx\\diamond_collector_a.jpg");
}

void DiamondCollector::setSlotsForLevel(int level) {
  slots = collectorSlotsForLevel(level);
  // A new level's slot count also empties the row.
  filled = 0;
}

bool DiamondCollector::add() {
  // A full row takes no more diamonds and returns false, so only the filling diamond reports true.
  if (filled >= slots) return false;
  if (EffectManager* fx = effectManager())
    fx->AddSpray(layout::COLLECTOR_SLOT_STEP * filled + layout::COLLECTOR_SPRAY_X - 24 * slots,
                 layout::COLLECTOR_SPRAY_Y);
  filled += 1;
  return filled == slots;
}

void DiamondCollector::setFilled(int n) { filled = std::clamp(n, 0, slots); }

void DiamondCollector::draw(Sprite* target, bool questLayout) const {
  if (!target) return;
  int x = layout::COLLECTOR_X - slots * 24 + (questLayout ? layout::COLLECTOR_QUEST_SHIFT : 0);
  for (int i = 0; i < slots; ++i) {
    if (empty_) target->Draw(x, layout::COLLECTOR_Y, empty_, OP_NORMAL, 0);
    // Every slot gets its empty frame. The filled picture is drawn over the first `filled` slots,
    // offset inside the frame.
    if (i < filled && full_)
      target->Draw(x + layout::COLLECTOR_GEM_DX, layout::COLLECTOR_Y + layout::COLLECTOR_GEM_DY,
                   full_, OP_NORMAL, 0);
    x += layout::COLLECTOR_SLOT_STEP;
  }
}
