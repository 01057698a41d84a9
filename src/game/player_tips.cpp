// SPDX-License-Identifier: MIT
#include "game/player_tips.h"

void PlayerTips::follow(std::string_view player) {
  // Following the same player again keeps the tips in memory, including a change whose write
  // failed, instead of rereading the file.
  if (held_ && owner_ == player) return;
  const ProfileFiles files(player);
  tips_ = files.usable() ? readProfileTips(files) : TipsRecord{};
  // held_ takes what assignWhole reports; while it is false, write returns 0 and touches no file.
  held_ = owner_.assignWhole(player);
}

void PlayerTips::startAfresh(std::string_view player) {
  tips_ = TipsRecord{};
  held_ = owner_.assignWhole(player);
}

int PlayerTips::turnOff() {
  tips_.enabled = false;
  return write();
}

int PlayerTips::markShown(int tip) {
  if (tip < 0 || tip >= MAX_TIPS) return 0;
  // Tip 3 sets bit 3 (value 8). A tip already marked changes no bit, but the record is still
  // written.
  tips_.shown |= 1 << tip;
  return write();
}

int PlayerTips::write() {
  if (!held_) return 0;
  const ProfileFiles files(owner_.view());
  if (!files.usable()) return 0;  // a refused name owns no files
  return writeProfileTips(files, tips_);
}
