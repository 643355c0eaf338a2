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

// Appends "coup 9/116 : " and the move that led to the position, or after
// a step back "coup 10/116 annule : " and the move undone.
std::string& appendMove(std::string& text, const ReplayStep& step) {
  const std::size_t number = step.steppedBack ? step.position : step.position - 1;
  appendOutOf(text.append("coup "), number, step.positions - 1);
  text.append(step.steppedBack ? " annule : " : " : ");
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
  if (shown.position > 1 || shown.steppedBack) {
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

// Short enough that the longest status and its hint take two rows of 80
// columns: a window of 18 rows then holds the view in place.
std::string_view keyHint(bool atGoal) {
  return atGoal ? "q: terminer  b: retour  g: debut"
                : "Espace/b: suivant/retour  e: jouer  h: aide  q: quitter";
}

// "3 coups", "1 coup".
std::string moves(std::uint32_t count) {
  return std::to_string(count) + (count == 1 ? " coup" : " coups");
}

// "12 : g position, Espace/b coups"
std::string countHint(std::uint32_t count) {
  return std::to_string(count) + " : g position, Espace/b coups";
}

// The viewer's keys; the guide and the manual list the same lines.
// Short enough for a manual page read at 60 columns.
constexpr std::string_view kHelp[] = {
    "Touches (une touche pour revenir) :",
    "Espace Entree n f j Droite Bas PageDown: suivante",
    "b p k Gauche Haut PageUp Backspace: precedente",
    "g Debut: premiere position",
    "G Fin: derniere position",
    "N puis g, G ou Entree: position N",
    "N puis suivante ou precedente: N positions",
    "e: jouer depuis la position montree",
    "h ?: cette aide",
    "Ctrl-L: redessiner",
    "q Q: quitter",
    "toute autre touche: suivante",
};

// "coup 3", "au mieux encore 12 coups", what the key had to say.
std::string playStatus(const PlayStatus& shown) {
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
      phrases.emplace_back("choisissez une piece");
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
  std::string line;
  for (const std::string& phrase : phrases)
    line.append(line.empty() ? "" : ", ").append(phrase);
  return line;
}

// As the viewer's, two rows of 80 columns with the longest status.
constexpr std::string_view kPlayKeyHint =
    "c-l, fleches: jouer  Espace: coach  ?: indice  u: annule  s: solution  q: retour";

}  // namespace

std::string moveInWords(const PieceMove& move) {
  std::string text(pieceWords(move.kind));
  text.append(" de la ligne ").append(std::to_string(move.row() + 1));
  text.append(", colonne ").append(std::to_string(move.column() + 1)).append(" ");
  return text.append(directionWords(move.direction));
}

const ReplayWords& replayWords() {
  static constexpr ReplayWords kWords{kPrompt,   countedPrompt, status,     keyHint,
                                      countHint, kHelp,         playStatus, kPlayKeyHint};
  return kWords;
}

}  // namespace ondivar
