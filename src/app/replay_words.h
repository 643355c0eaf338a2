// The words of the replay: its prompt, the line under each picture, the
// move in words and what the keys do.
#pragma once

#include <string>

#include "display/piece_move.h"
#include "display/view_words.h"

namespace ondivar {

// For example "un rectangle debout de la ligne 2, colonne 1 monte": the
// piece, its top-left cell before the move counted from 1, the way.
std::string moveInWords(const PieceMove& move);

const ReplayWords& replayWords();

}  // namespace ondivar
