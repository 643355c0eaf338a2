/*
 * Composes the French lines of the replay from a ReplayStep or a PieceMove. replayWords hands them
 * out as one table, a fixed prompt and three functions, so its user needs none of these names. The
 * prompt and the status line share appendOutOf and appendMove, which keeps their numbering the
 * same.
 */
#include "app/replay_words.h"

#include <string_view>

namespace ondivar {

namespace {

constexpr std::string_view kPrompt = "Appuyez sur une touche pour continuer...";

std::string_view pieceWords(CellCode kind) {
  switch (kind) {
    case CellCode::Big:
      return "le grand carre";
    case CellCode::Small:
      return "un petit carre";
    case CellCode::Tall:
      return "un rectangle debout";
    case CellCode::Wide:
      return "un rectangle couche";
    default:
      return "une piece";
  }
}

std::string_view directionWords(Direction direction) {
  switch (direction) {
    case Direction::Up:
      return "monte";
    case Direction::Down:
      return "descend";
    case Direction::Left:
      return "va a gauche";
    case Direction::Right:
      return "va a droite";
  }
  // Reached only by a value outside the four directions.
  return {};
}

// Appends "10/117" to `text`.
std::string& appendOutOf(std::string& text, std::size_t number, std::size_t total) {
  return text.append(std::to_string(number)).append("/").append(std::to_string(total));
}

// Appends "coup 9/116 : " and the move, for a position reached by a move.
std::string& appendMove(std::string& text, const ReplayStep& step) {
  // Positions count from 1 and the first is the start, so position n is reached by move n - 1.
  // Callers check that the position is above 1.
  appendOutOf(text.append("coup "), step.position - 1, step.positions - 1).append(" : ");
  // A step that carries no move shows a question mark in its place.
  return text.append(step.move ? moveInWords(*step.move) : std::string("?"));
}

// "Appuyez sur une touche pour continuer... (10/117) coup 9/116 : ..."
std::string countedPrompt(const ReplayStep& next) {
  std::string line(kPrompt);
  appendOutOf(line.append(" ("), next.position, next.positions).append(")");
  if (next.position > 1) appendMove(line.append(" "), next);
  return line;
}

// "position 10/117, coup 9/116 : ...", and at the goal how many moves solve it.
std::string status(const ReplayStep& shown) {
  std::string line("position ");
  appendOutOf(line, shown.position, shown.positions);
  if (shown.position > 1) {
    appendMove(line.append(", "), shown);
  } else {
    line.append(" : depart");
  }
  // A board already solved has a single position and takes both special cases: "position 1/1 :
  // depart. Deja resolu!".
  if (shown.position == shown.positions) {
    const std::size_t moves = shown.positions - 1;
    if (moves == 0) {
      line.append(". Deja resolu!");
    } else {
      line.append(". Resolu en ").append(std::to_string(moves)).append(" coups!");
    }
  }
  return line;
}

std::string_view keyHint(bool atGoal) {
  return atGoal ? "Espace ou q: terminer  b: retour  g: debut"
                : "Espace: suivant  b: retour  g/G: debut/fin  q: quitter";
}

}  // namespace

std::string moveInWords(const PieceMove& move) {
  std::string text(pieceWords(move.kind));
  // Rows and columns count from 0 in the move and from 1 for the reader: row 0, column 2 reads
  // "ligne 1, colonne 3".
  text.append(" de la ligne ").append(std::to_string(move.row() + 1));
  text.append(", colonne ").append(std::to_string(move.column() + 1)).append(" ");
  return text.append(directionWords(move.direction));
}

const ReplayWords& replayWords() {
  // Static, so the returned reference stays valid after the call. The initializers follow the
  // order of the fields in ReplayWords.
  static constexpr ReplayWords kWords{kPrompt, countedPrompt, status, keyHint};
  return kWords;
}

}  // namespace ondivar
