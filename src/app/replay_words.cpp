#include "app/replay_words.h"

#include <cstdint>
#include <string_view>
#include <vector>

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
  return {};
}

// Appends "10/117" to `text`.
std::string& appendOutOf(std::string& text, std::size_t number, std::size_t total) {
  return text.append(std::to_string(number)).append("/").append(std::to_string(total));
}

// Appends "coup 9/116 : " and the move, for a position reached by a move.
std::string& appendMove(std::string& text, const ReplayStep& step) {
  appendOutOf(text.append("coup "), step.position - 1, step.positions - 1).append(" : ");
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
                : "Espace: suivant  b: retour  g/G: debut/fin  e: jouer  q: quitter";
}

// "3 coups", "1 coup".
std::string moves(std::uint32_t count) {
  return std::to_string(count) + (count == 1 ? " coup" : " coups");
}

// "coup 3", "au mieux encore 12 coups", what the key had to say.
std::vector<std::string> playStatus(const PlayStatus& shown) {
  std::vector<std::string> phrases{"coup " + std::to_string(shown.moves)};
  if (shown.distance == 0u) {
    phrases.push_back("resolu en " + moves(shown.moves) +
                      " (le plus court : " + std::to_string(shown.shortest) + ")");
  } else if (shown.distance) {
    phrases.push_back("au mieux encore " + moves(*shown.distance));
  }
  switch (shown.note) {
    case PlayNote::Hint:
      if (shown.hint) {
        phrases.push_back(std::string("indice : ") + shown.hintLetter + " " +
                          std::string(directionWords(shown.hint->direction)));
      }
      break;
    case PlayNote::NoSelection:
      phrases.emplace_back("choisissez d'abord une piece par sa lettre");
      break;
    case PlayNote::Edge:
      phrases.emplace_back("bloque par le bord");
      break;
    case PlayNote::Taken:
      phrases.emplace_back("case occupee");
      break;
    case PlayNote::NothingToUndo:
      phrases.emplace_back("rien a annuler");
      break;
    case PlayNote::Solved:
      phrases.emplace_back("deja resolu");
      break;
    case PlayNote::None:
      break;
  }
  if (shown.named != 0) phrases.push_back(std::string("piece ") + shown.named);
  return phrases;
}

constexpr std::string_view kPlayKeyHint =
    "c-l: choisir  fleches: bouger  Espace: coup du coach  ?: indice  u: annuler  "
    "s: solution  q: retour";

}  // namespace

std::string moveInWords(const PieceMove& move) {
  std::string text(pieceWords(move.kind));
  text.append(" de la ligne ").append(std::to_string(move.row() + 1));
  text.append(", colonne ").append(std::to_string(move.column() + 1)).append(" ");
  return text.append(directionWords(move.direction));
}

const ReplayWords& replayWords() {
  static constexpr ReplayWords kWords{kPrompt, countedPrompt, status,
                                      keyHint, playStatus,    kPlayKeyHint};
  return kWords;
}

}  // namespace ondivar
