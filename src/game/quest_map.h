// SPDX-License-Identifier: MIT
// The quest map ("questmap"): one button per quest episode. The episodes the player has reached
// start from their first level ("episode1" .. "episode6" playable, "episode1_f" .. "episode6_f"
// the same episode shown as finished, drawn over the playable one); "continue" resumes the saved
// quest (or starts a new one once the quest was won), "back" returns to the main menu. A player
// with a saved quest is first asked whether to continue it (the "continue" dialog); declining it
// reaches the map through the game link (continueDeclined), and the map stops asking.
//
// After the last level of an episode the result screen makes the map current, marks the question
// as dealt with and calls revealEpisode: the previous episode's plain button fades into its
// finished look inside a circle of sparks, then the new button fades in from the background.
#pragma once
#include <cstdint>

#include "game/quest_map_link.h"
#include "menus/menu.h"
#include "shell/fixed_string.h"

class ButtonControl;
class SoundGroup;
class Sprite;

inline constexpr int QUEST_EPISODES = 6;

class QuestMap final : public Menu, public QuestMapLink {
 public:
  QuestMap();  // reads its texts
  ~QuestMap() override;

  int onCommand(Control* child) override;                     // slot 5: the choice
  void load(const char* file, const char* section) override;  // slot 6: the base, then sounds
  void draw(int ox, int oy, Sprite* target) override;         // slot 7: reveal, effects, fade
  bool update(int ms) override;                               // slot 8
  bool mouseMove(uint32_t wParam, uint32_t lParam) override;  // slot 12: ignored in a reveal
  void onShow() override;                                     // slot 15: reads the progress

  // Shows the buttons for a highest quest level.
  void setupEpisodes(int highest);
  // Starts the reveal of episode e (2..6; 1 plays only the ring and the sound).
  void revealEpisode(int e) override;
  void setReady(bool isReady) override { ready = isReady; }

  // The first quest level of episode e (1..6).
  static int firstLevelOf(int episode);

  bool ready = false;       // the continue question has been dealt with
  bool noProgress = false;  // no progress file, or its highest quest level is 0
  int choice = 0;           // 0 none, 1..6 an episode, 7 continue
  int fadeTimer = 0;        // ms into the fade to black after a choice
  int openEpisodes = 1;
  int revealing = 0;    // the episode being revealed, 0 none
  int previous = 0;     // revealing - 1 during the first phase, else 0
  int revealTimer = 0;  // ms into the current phase
  float angle = 0.0f;   // of the circling spark

 private:
  struct Patch {               // a picture copied for the reveal and where it goes
    Sprite* sprite = nullptr;  // owned (registered with the image registry)
    int x = 0, y = 0;
  };
  ButtonControl* button(const char* format, int episode) const;
  void releasePatches();
  void stepReveal(int ms);
  void startChosenGame();

  FixedString<256> restartText, startText, newGameText, continueText;
  SoundGroup* newEpisodeSound_ = nullptr;
  Patch background_;  // the background under the new button
  Patch plain_;       // the previous episode's plain button image
};
