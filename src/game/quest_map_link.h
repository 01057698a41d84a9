// What the level result screens need from the quest map, which they open after a won episode:
// reveal the new episode's button and mark the continue question as dealt with.
#pragma once

class QuestMapLink {
 public:
  virtual ~QuestMapLink() = default;
  virtual void revealEpisode(int e) = 0;
  virtual void setReady(bool ready) = 0;
};
