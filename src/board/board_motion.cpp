// SPDX-License-Identifier: MIT
// Plok motion: the per-step work of each plok state, the idle animation (hover spin, hint blink,
// teleport overlay, selection) and the cell update that retires settled and dead ploks.
#include <algorithm>
#include <cmath>

#include "board/board.h"

void Board::markAnimating(Plok& p) {
  if (!p.animating) {
    p.animating = true;
    dirty = true;
  }
}

// The cases run in priority order. A teleport plok always runs its timer and animates, and stops
// there unless it carries a hint. Next, a selected plok plays its frames at double speed. Then a
// hint plays. A locked plok never spins, and every other plok follows the hover spin.
void Board::idleStep(Plok& p, int dt) {
  if (p.special == SPECIAL_TELEPORT) {
    p.timer += dt;  // its overlay follows the board clock; it is drawn every frame
    markAnimating(p);
    if (p.hintState == 0) return;  // a hint on it blinks as on any plok of its kind (below)
  }
  if (p.selected) {
    p.frameClock += 2 * dt;
    markAnimating(p);
    return;
  }
  if (p.hintState != 0 && p.kind >= 0 && p.kind < KIND_BAD) {
    markAnimating(p);
    const int normalSpanOfKind = normalSpan[static_cast<size_t>(p.kind)];
    const int hintSpanOfKind = hintSpan[static_cast<size_t>(p.kind)];
    // A requested hint waits until the frame clock is at 0 or past the normal span. It then starts
    // half a span in for role 1: with a 750 ms hint span, role 1 runs 375 to 1125 and role 0 runs
    // 0 to 750, so each shows about one span, half a span out of phase.
    if (p.hintState == 1) {
      // A spinning plok finishes its turn before the hint art takes over.
      if (p.frameClock == 0 || p.frameClock >= normalSpanOfKind) {
        p.hintState = 2;
        p.frameClock = (hintSpanOfKind * p.hintRole) / 2;
      }
      p.frameClock += dt;
    }
    p.frameClock += dt;
    if (p.hintState == 2 &&
        static_cast<float>(p.frameClock) >=
            (static_cast<float>(p.hintRole) * 0.5f + 1.0f) * static_cast<float>(hintSpanOfKind)) {
      p.hintState = 0;
      p.frameClock = 0;
    }
    return;
  }
  if (p.lock != 0) {
    p.hoverTrigger = false;
    return;
  }
  if (moving) p.spin *= 0.990099f;
  // Under the pointer, the spin starts at 1 and grows 1.4 times per step up to 20, plus 0.5 above
  // 10, so it settles at 20.5. Once the pointer leaves, it is divided by 1.09 per step and stops
  // below 2.
  if (p.hoverTrigger) {
    if (p.spin == 0.0f) {
      p.spin = 1.0f;
      p.animating = true;
      dirty = true;
    }
    p.spin = std::min(p.spin * 1.4f, 20.0f);
    if (p.spin > 10.0f) p.spin += 0.5f;
  } else if (p.spin == 0.0f) {
    if (p.animating) {
      p.animating = false;
      dirty = true;
    }
  } else {
    p.spin *= 0.9174312f;
    if (p.spin < 2.0f) {
      p.spin = 0.0f;
      p.animating = false;
      dirty = true;
    }
  }
  // Only a spin above 3 advances the frame clock, by the rounded spin in ms per step; an idle plok
  // that is not spinning keeps its frame.
  if (p.spin > 3.0f) p.frameClock += static_cast<int>(std::nearbyint(p.spin));
  p.hoverTrigger = false;
}

void Board::stepPlok(Plok& p, int dt) {
  const float fdt = static_cast<float>(dt);
  if (p.state != PLOK_IDLE) markAnimating(p);
  switch (p.state) {
    case PLOK_IDLE: idleStep(p, dt); break;
    case PLOK_SLIDING: {
      p.x += fdt * p.vx;
      p.y += fdt * p.vy;
      // A slide ends once the plok passes its target along its direction. It is then set exactly
      // on the target, so the overshoot never shows.
      bool passed = (p.direction == 0 && p.x > p.target) || (p.direction == 1 && p.y < p.target) ||
                    (p.direction == 2 && p.x < p.target) || (p.direction == 3 && p.y > p.target);
      if (passed) {
        if (p.direction == 0 || p.direction == 2) p.x = p.target;
        else p.y = p.target;
        p.vx = 0.0f;
        p.vy = 0.0f;
        p.state = PLOK_IDLE;
        p.timer = 0;
      }
      break;
    }
    case PLOK_FALLING:
      p.vy += fdt * FALL_ACCELERATION;
      p.y += p.vy * fdt;
      if (p.vy > FALL_SPEED_CAP) p.vy = FALL_SPEED_CAP;
      // Landing sets landed, which the next update turns into a single fall sound, however many
      // ploks landed.
      if (p.y > p.target) {
        p.y = p.target;
        p.vy = 0.0f;
        p.state = PLOK_IDLE;
        p.timer = 0;
        landed = true;
      }
      break;
    case PLOK_DYING:
      p.timer += dt;
      if (p.width > 10.0f && p.height > 10.0f) {
        p.width -= fdt * SHRINK_SPEED;
        p.height -= fdt * SHRINK_SPEED;
      }
      if (p.width <= 10.0f || p.height <= 10.0f) p.dead = true;
      break;
    case PLOK_TELEPORT_OUT:
      if (p.timer < 0) {
        p.timer += dt;
        break;
      }
      p.width -= fdt * SHRINK_SPEED;
      p.height -= fdt * SHRINK_SPEED;
      // Once shrunk below zero width, the plok moves to the centre of the cell whose index target
      // holds and grows back there; an index off the board leaves it in place.
      if (p.width < 0.0f) {
        int dest = static_cast<int>(p.target);
        p.state = PLOK_APPEARING;
        p.timer = 0;
        if (dest >= 0 && dest < count) {
          p.x = static_cast<float>(centreX(dest));
          p.y = static_cast<float>(centreY(dest));
        }
      }
      break;
    case PLOK_APPEARING: {
      if (p.timer < 0) {
        p.timer += dt;
        break;
      }
      audio_->playAppear();
      p.timer += dt;
      float scale = appearScale(static_cast<float>(p.timer) / static_cast<float>(APPEAR_MS));
      size_t k = (p.kind >= 0 && p.kind < static_cast<int>(plokFrameWidth.size()))
                     ? static_cast<size_t>(p.kind)
                     : 0;
      p.width = static_cast<float>(plokFrameWidth[k]) * scale;
      p.height = static_cast<float>(plokFrameHeight[k]) * scale;
      if (p.timer > APPEAR_MS) {
        p.state = PLOK_IDLE;
        p.timer = 0;
      }
      break;
    }
    default: break;
  }
}

// Returns true while the cell still needs steps. A dead plok is destroyed, a plok that is not idle
// keeps the cell busy, and a hit this step raises removalPending, so the fall and refill start
// once the board is still.
bool Board::updateCell(Cell& c) {
  if (!c.exists || !c.busy) return false;
  if (c.removedThisStep) removalPending = true;
  if (c.plok != NO_PLOK) {
    Plok& p = plok(c.plok);
    if (p.dead) {
      unlinkAndDestroy(c.plok);
      c.plok = NO_PLOK;
      c.busy = false;
      return true;
    }
    if (p.state != PLOK_IDLE) return true;
  }
  c.busy = false;  // settled: one more step before the board is still
  return true;
}
