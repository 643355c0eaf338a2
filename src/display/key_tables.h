// What each key does in each mode of the viewer, as data: one table a
// mode, from a key press to an action. The help lines and the key hints
// are read from the same tables, so that a key is said once.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "board/board.h"
#include "console/keys.h"

namespace ondivar {

// One row of a mode's table: its keys, of one byte (each byte a key) and
// named ones, and what they do.
template <typename Action>
struct KeyRow {
  std::string_view bytes;
  std::array<NamedKey, 3> named{};  // None for no key
  Action action;

  bool holds(const KeyName& key) const {
    if (key.named != NamedKey::None) {
      for (const NamedKey named_key : named) {
        if (named_key == key.named) return true;
      }
      return false;
    }
    return key.character != 0 && bytes.find(key.character) != std::string_view::npos;
  }
};

// The row of `table` that holds `key`, the first where several do; none
// for a key of no row, which the mode's default takes.
template <typename Action>
const KeyRow<Action>* rowOf(std::span<const KeyRow<Action>> table, const KeyName& key) {
  for (const KeyRow<Action>& row : table) {
    if (row.holds(key)) return &row;
  }
  return nullptr;
}

// The viewer's actions on a path of positions.
enum class ViewerAction {
  Forward,        // on one position, or the count typed; at the last, the end
  ForwardOrGoTo,  // the same; with a count, the position of that number
  Back,           // back one position, or the count
  First,          // the first position; with a count, that position
  Last,           // the last position; with a count, that position
  Digit,          // adds to the count
  Play,           // play from the position shown
  Help,           // the keys, until the next key
  Redraw,         // the whole view again
  Quit,           // the end
};

// The viewer's keys: Enter as the terminal sends it with and without the
// translation of CR (CR and LF), Backspace as DEL and ^H. A key of no row
// goes Forward.
std::span<const KeyRow<ViewerAction>> viewerKeys();
inline constexpr ViewerAction kViewerDefault = ViewerAction::Forward;

// Whether a count typed before `action` goes to the position of that
// number, rather than moving by it.
constexpr bool goesToCount(ViewerAction action) {
  return action == ViewerAction::ForwardOrGoTo || action == ViewerAction::First ||
         action == ViewerAction::Last;
}

// Help shown: no key has a row of its own, every key closes it and does
// nothing more.
enum class HelpAction { Close };
std::span<const KeyRow<HelpAction>> helpKeys();
inline constexpr HelpAction kHelpDefault = HelpAction::Close;

// Play's actions.
enum class PlayAction {
  None,      // nothing changes
  Select,    // the piece of the key's letter
  Slide,     // the selected piece, one cell the row's way
  Coach,     // the coach's best move
  Hint,      // the best move named and its piece selected, not played
  Undo,      // the last move played
  Solution,  // the coach's way from here, in the viewer
  Back,      // back to the viewer where play began
  Redraw,    // the whole view again
};

// One of play's actions with what it needs: the way of a slide.
struct PlayKey {
  PlayAction action = PlayAction::None;
  Direction way = Direction::Up;  // for Slide
};

// Play's keys: each piece by its letter, C to L in either case (A and B
// are the free cells); Enter, Backspace and q as in the viewer. A key of
// no row changes nothing.
std::span<const KeyRow<PlayKey>> playKeys();
inline constexpr PlayKey kPlayDefault{};

// The board letter of the piece that the key `key` selects, 'C' to 'L'.
// REQUIRES: `key` is held by a Select row of playKeys().
char pieceLetterOf(const KeyName& key);

}  // namespace ondivar
