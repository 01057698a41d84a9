// SPDX-License-Identifier: MIT
// The board's effects, sounds and art as the game runs them: the process-wide effect manager,
// the sound catalogue's groups and the pictures of the image registry. The game screen keeps one
// BoardMedia beside its board and attaches it once, when the screen is made (the display and the
// sound device are up by then): the sound groups are built once per screen, not per level.
#pragma once
#include <array>
#include <cstddef>

#include "board/board_art.h"
#include "board/board_seams.h"

class Board;
struct BoardVelocities;
class SoundGroup;
class Sound;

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

// The board's twenty sound groups of "data\sound\sound.ini" and its appear sound ("birth").
class SoundGroupBoardAudio : public BoardAudio {
 public:
  // Builds the groups in the board's order; an event without files stays silent.
  void load();
  void play(BoardSound sound, int x, int y, int x2, int y2) override;
  void playAppear() override;
  void stopMusic() override;

 private:
  std::array<SoundGroup*, static_cast<std::size_t>(BoardSound::Count)> groups_{};
  Sound* appear_ = nullptr;
};

struct BoardMedia {
  BoardArt art;
  SoundGroupBoardAudio audio;
  EffectManagerBoardEffects effects;
};

// Loads the art and sounds, reads the velocities and attaches everything to the board.
void attachBoardMedia(Board& board, BoardMedia& media);

// The slide and fall speeds of "data\\common.ini" (the board keeps its own for a missing value).
BoardVelocities loadBoardVelocities();
