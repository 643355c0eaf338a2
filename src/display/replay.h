// Showing a solution one position at a time.
#pragma once

#include <cstddef>

#include "board/board.h"
#include "console/keys.h"
#include "display/board_picture.h"
#include "display/picture_style.h"

namespace ondivar {

class Output;

// The screen of a replay. While it lives, a terminal that the keys come from
// is in key mode, so that each key press shows one position.
class ReplayScreen {
 public:
  // A screen for a replay of `positions` positions.
  ReplayScreen(KeyInput& keys, Output& out, std::size_t positions);
  ReplayScreen(const ReplayScreen&) = delete;
  ReplayScreen& operator=(const ReplayScreen&) = delete;

  // The prompt, one key taken (any key; at the end of input nothing waits),
  // then the framed picture of `board`, the next position. On a terminal
  // the prompt also tells which position the key shows and how many there
  // are, as "(12/117)"; each picture after the first shows the piece that
  // moved in reverse video where the terminal takes attributes; and when
  // the program continues after a stop while it waits, the picture shown
  // last and the prompt are written again. Files and pipes get the prompt
  // and the pictures alone.
  void show(const Board& board);

 private:
  void prompt();
  void printPicture();

  KeyInput& keys_;
  Output& out_;
  KeyMode keyMode_;
  bool onTerminal_;
  PictureStyle style_;
  std::size_t positions_;
  std::size_t shown_ = 0;  // positions shown so far
  BoardPicture picture_;
  Board last_{};     // the position shown last, once shown_ > 0
  Highlight moved_;  // in picture_, the piece that moved to it
};

}  // namespace ondivar
