// SPDX-License-Identifier: MIT
// The diamond collector: a row of slots at the top of the screen that big diamonds fill. More
// slots in later levels; a full row pays a bonus and takes no more until the next level.
#pragma once

class Sprite;

inline constexpr int COLLECTOR_BONUS = 10000;

class DiamondCollector {
 public:
  void load();  // the empty-slot and filled-slot pictures
  // 3 slots for levels 1-5, 4 for 6-11, 5 for 12-17, 6 for 18-24, 7 for 25-32, 8 from 33.
  void setSlotsForLevel(int level);
  // One more diamond, with a spray at its slot; true when that filled the last slot.
  bool add();
  void setFilled(int n);  // clamped to 0..slots
  void draw(Sprite* target, bool questLayout) const;

  int slots = 3;
  int filled = 0;

 private:
  Sprite* empty_ = nullptr;  // owned by the image registry
  Sprite* full_ = nullptr;
};

int collectorSlotsForLevel(int level);
