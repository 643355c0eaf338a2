#include "app/replay_words.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "display/key_tables.h"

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
    line.append(shown.fromPlay ? " : ou vous en etiez" : " : depart");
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

// "3 coups", "1 coup".
std::string moves(std::uint32_t count) {
  return std::to_string(count) + (count == 1 ? " coup" : " coups");
}

// "coup 3", "au mieux encore 12 coups", what the key had to say.
std::string playStatus(const PlayStatus& shown) {
  std::vector<std::string> phrases{"coup " + std::to_string(shown.moves)};
  // Play that begins at the goal has nothing to solve.
  const bool solvedAlready = shown.distance == 0u && shown.moves == 0;
  if (solvedAlready) {
    phrases.emplace_back("deja resolu");
  } else if (shown.distance == 0u) {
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
      if (!solvedAlready) phrases.emplace_back("deja resolu");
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

// The name of a key, as the help and the hints give it.
std::string keyWords(const KeyName& key) {
  switch (key.named) {
    case NamedKey::Up:
      return "Haut";
    case NamedKey::Down:
      return "Bas";
    case NamedKey::Left:
      return "Gauche";
    case NamedKey::Right:
      return "Droite";
    case NamedKey::Home:
      return "Debut";
    case NamedKey::End:
      return "Fin";
    case NamedKey::PageUp:
      return "PageUp";
    case NamedKey::PageDown:
      return "PageDown";
    case NamedKey::None:
      break;
  }
  switch (key.character) {
    case ' ':
      return "Espace";
    case '\r':
    case '\n':
      return "Entree";
    case '\x7f':
    case '\b':
      return "Backspace";
    case '\f':
      return "Ctrl-L";
    default:
      return std::string(1, key.character);
  }
}

// Every key of a row, its bytes first.
template <typename Action>
std::vector<KeyName> keysOf(const KeyRow<Action>& row) {
  std::vector<KeyName> keys;
  for (const char byte : row.bytes)
    keys.push_back(byteKey(byte));
  for (const NamedKey named : row.named) {
    if (named != NamedKey::None) keys.push_back(namedKey(named));
  }
  return keys;
}

// The names of the keys of every row of `table` whose action `takes`
// accepts, in the table's order, each name once (Enter is CR and LF).
template <typename Action, typename Takes>
std::vector<std::string> keyNames(std::span<const KeyRow<Action>> table, Takes takes) {
  std::vector<std::string> names;
  for (const KeyRow<Action>& row : table) {
    if (!takes(row.action)) continue;
    for (const KeyName& key : keysOf(row)) {
      std::string name = keyWords(key);
      if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
    }
  }
  return names;
}

// The first key of the first row whose action `takes` accepts: the one a
// hint names.
template <typename Action, typename Takes>
std::string firstKeyWhere(std::span<const KeyRow<Action>> table, Takes takes) {
  for (const KeyRow<Action>& row : table) {
    if (takes(row.action)) return keyWords(keysOf(row).front());
  }
  return "?";
}

std::string firstKey(std::span<const KeyRow<ViewerAction>> table, ViewerAction action) {
  return firstKeyWhere(table, [action](ViewerAction taken) { return taken == action; });
}

std::string joined(const std::vector<std::string>& words, std::string_view between,
                   std::string_view beforeLast) {
  std::string text;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) text.append(k + 1 == words.size() ? beforeLast : between);
    text.append(words[k]);
  }
  return text;
}

// What a viewer's key does, in its help line.
std::string_view actionWords(ViewerAction action) {
  switch (action) {
    case ViewerAction::Forward:
    case ViewerAction::ForwardOrGoTo:
      return "suivante";
    case ViewerAction::Back:
      return "precedente";
    case ViewerAction::First:
      return "premiere position";
    case ViewerAction::Last:
      return "derniere position";
    case ViewerAction::Play:
      return "jouer depuis la position montree";
    case ViewerAction::Help:
      return "cette aide";
    case ViewerAction::Redraw:
      return "redessiner";
    case ViewerAction::Quit:
      return "quitter";
    case ViewerAction::Digit:
      break;
  }
  return {};
}

// The viewer's keys from its table, a line for each action; the guide
// and the manual list the same lines. Short enough for a manual page read
// at 60 columns.
std::vector<std::string> helpLines() {
  const auto table = viewerKeys();
  const auto line = [&](auto takes, ViewerAction action) {
    return joined(keyNames(table, takes), " ", " ") + ": " + std::string(actionWords(action));
  };
  const auto only = [](ViewerAction wanted) {
    return [wanted](ViewerAction action) { return action == wanted; };
  };
  std::vector<std::string> toCount;
  for (const KeyRow<ViewerAction>& row : table) {
    if (goesToCount(row.action)) toCount.push_back(keyWords(keysOf(row).front()));
  }
  const auto forward = [](ViewerAction action) {
    return action == ViewerAction::Forward || action == ViewerAction::ForwardOrGoTo;
  };
  return {
      "Touches (une touche pour revenir) :",
      line(forward, ViewerAction::Forward),
      line(only(ViewerAction::Back), ViewerAction::Back),
      line(only(ViewerAction::First), ViewerAction::First),
      line(only(ViewerAction::Last), ViewerAction::Last),
      "N puis " + joined(toCount, ", ", " ou ") + ": position N",
      "N puis " + std::string(actionWords(ViewerAction::Forward)) + " ou " +
          std::string(actionWords(ViewerAction::Back)) + ": N positions",
      line(only(ViewerAction::Play), ViewerAction::Play),
      line(only(ViewerAction::Help), ViewerAction::Help),
      line(only(ViewerAction::Redraw), ViewerAction::Redraw),
      line(only(ViewerAction::Quit), ViewerAction::Quit),
      "toute autre touche: " + std::string(actionWords(kViewerDefault)),
  };
}

// Short enough that the longest status and its hint take two rows of 80
// columns: a window of 18 rows then holds the view in place.
std::string_view keyHint(bool atGoal) {
  static const std::string kBefore = [] {
    const auto table = viewerKeys();
    return firstKey(table, ViewerAction::Forward) + "/" + firstKey(table, ViewerAction::Back) +
           ": suivant/retour  " + firstKey(table, ViewerAction::Play) + ": jouer  " +
           firstKey(table, ViewerAction::Help) + ": aide  " + firstKey(table, ViewerAction::Quit) +
           ": quitter";
  }();
  static const std::string kAtGoal = [] {
    const auto table = viewerKeys();
    return firstKey(table, ViewerAction::Quit) + ": terminer  " +
           firstKey(table, ViewerAction::Back) + ": retour  " +
           firstKey(table, ViewerAction::First) + ": debut";
  }();
  return atGoal ? kAtGoal : kBefore;
}

// "12 : g position, Espace/b coups"
std::string countHint(std::uint32_t count) {
  static const std::string kKeys = [] {
    const auto table = viewerKeys();
    return " : " + firstKey(table, ViewerAction::First) + " position, " +
           firstKey(table, ViewerAction::Forward) + "/" + firstKey(table, ViewerAction::Back) +
           " coups";
  }();
  return std::to_string(count) + kKeys;
}

// Play's keys: the pieces' letters as their range, the arrows together.
// As the viewer's, two rows of 80 columns with the longest status.
std::string playKeyHint() {
  const auto table = playKeys();
  std::string letters;
  for (const KeyRow<PlayKey>& row : table) {
    if (row.action.action == PlayAction::Select) letters = row.bytes;
  }
  const std::size_t lower = letters.find_last_of("abcdefghijklmnopqrstuvwxyz");
  const std::string range = letters.substr(0, 1) + "-" + letters.substr(lower, 1);
  const auto key = [&](PlayAction action) {
    return firstKeyWhere(table, [action](const PlayKey& taken) { return taken.action == action; });
  };
  return range + ", fleches: jouer  " + key(PlayAction::Coach) + ": coach  " +
         key(PlayAction::Hint) + ": indice  " + key(PlayAction::Undo) + ": annule  " +
         key(PlayAction::Solution) + ": solution  " + key(PlayAction::Back) + ": retour";
}

// Worked out once, when first asked for.
std::span<const std::string> helpOnce() {
  static const std::vector<std::string> kHelp = helpLines();
  return kHelp;
}

std::string_view playKeyHintOnce() {
  static const std::string kPlayKeyHint = playKeyHint();
  return kPlayKeyHint;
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
  static constexpr ReplayWords kWords{
      .prompt = kPrompt,
      .countedPrompt = countedPrompt,
      .status = status,
      .keyHint = keyHint,
      .countHint = countHint,
      .help = helpOnce,
      .playStatus = playStatus,
      .playKeyHint = playKeyHintOnce,
  };
  return kWords;
}

}  // namespace ondivar
