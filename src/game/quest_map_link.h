// SPDX-License-Identifier: MIT
// How the level complete screen reaches the quest map ("questmap") without knowing its class:
// the map implements this, and the screen finds it by name through the menu manager.
#pragma once

class QuestMapLink {
 public:
  virtual ~QuestMapLink() = default;
  // Shows episode e (2..6) coming in on the map, as the first level of that episode is next.
  virtual void revealEpisode(int e) = 0;
  // The map is ready for the player's choice (set when the map is opened after a won level).
  virtual void setReady(bool ready) = 0;
};
