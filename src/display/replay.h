// Showing a solution one position at a time.
#pragma once

#include "board/board.h"
#include "console/keys.h"
#include "display/blank_style.h"
#include "display/board_picture.h"

namespace ondivar {

class Output;

// The screen of a replay. While it lives, a terminal that the keys come from
// is in key mode, so that each key press shows one position.
class ReplayScreen {
 public:
  ReplayScreen(KeyInput& keys, Output& out);
  ReplayScreen(const ReplayScreen&) = delete;
  ReplayScreen& operator=(const ReplayScreen&) = delete;

  // The prompt, one key taken (any key; at the end of input nothing waits),
  // then the framed picture of `board`. On a terminal, when the program
  // continues after a stop while it waits, the picture shown last and the
  // prompt are written again.
  void show(const Board& board);

 private:
  void prompt();

  KeyInput& keys_;
  Output& out_;
  KeyMode keyMode_;
  BlankStyle blanks_;
  BoardPicture picture_;
  bool drawnAny_ = false;  // picture_ holds the position shown last
};

}  // namespace ondivar
