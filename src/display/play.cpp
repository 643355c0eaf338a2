#include "display/play.h"

#include "display/piece_letters.h"
#include "solver/slide.h"

namespace ondivar {

namespace {

constexpr char kBackspace = 0x08;
constexpr char kDelete = 0x7F;

std::optional<Direction> directionOf(Arrow arrow) {
  switch (arrow) {
    case Arrow::Up:
      return Direction::Up;
    case Arrow::Down:
      return Direction::Down;
    case Arrow::Left:
      return Direction::Left;
    case Arrow::Right:
      return Direction::Right;
    case Arrow::None:
      break;
  }
  return std::nullopt;
}

// The board letter of a piece's key, upper case, or 0: the free cells A
// and B name no piece.
char pieceLetter(char key) {
  if (key >= 'c' && key <= 'l') return static_cast<char>(key - 'a' + 'A');
  if (key >= 'C' && key <= 'L') return key;
  return 0;
}

void play(PlayState& state, const Board& after) {
  const std::optional<PieceMove> move = moveBetween(state.board, after);
  if (!move) return;
  state.history.emplace_back(state.board, state.letters);
  state.letters = lettersAfter(state.letters, *move);
  state.board = after;
}

}  // namespace

PlayState startPlay(const Board& board, const BoardLetters& letters, const Coach& coach) {
  PlayState state;
  state.board = board;
  state.letters = letters;
  state.shortest = coach.distance(board).value_or(0);
  return state;
}

int selectedAnchor(const PlayState& state) {
  if (state.selected == 0) return -1;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (state.letters[static_cast<std::size_t>(cell)] == state.selected) return cell;
  }
  return -1;
}

PlayExit playKey(PlayState& state, const KeyPress& press, const Coach& coach) {
  state.note = PlayNote::None;
  state.hint.reset();
  if (const std::optional<Direction> direction = directionOf(press.arrow)) {
    const int anchor = selectedAnchor(state);
    if (anchor < 0) {
      state.note = PlayNote::NoSelection;
      return PlayExit::Stay;
    }
    const Slide slide = slidePiece(state.board, anchor, *direction);
    if (slide.refusal == SlideRefusal::None) {
      play(state, slide.after);
    } else {
      state.note = slide.refusal == SlideRefusal::Edge ? PlayNote::Edge : PlayNote::Taken;
    }
    return PlayExit::Stay;
  }
  const char key = press.character;
  if (const char letter = pieceLetter(key)) {
    state.selected = letter;
    return PlayExit::Stay;
  }
  switch (key) {
    case 'q':
    case 'Q':
      return PlayExit::Back;
    case 's':
    case 'S':
      return PlayExit::Solution;
    case ' ':
    case '\r':
    case '\n':
    case '?': {
      const std::optional<Board> best = coach.bestMove(state.board);
      if (!best) {
        state.note = PlayNote::Solved;
        break;
      }
      const std::optional<PieceMove> move = moveBetween(state.board, *best);
      if (!move) break;
      state.selected = state.letters[static_cast<std::size_t>(move->from)];
      if (key == '?') {
        state.note = PlayNote::Hint;
        state.hint = move;
      } else {
        play(state, *best);
      }
      break;
    }
    case 'u':
    case 'U':
    case kBackspace:
    case kDelete:
      if (state.history.empty()) {
        state.note = PlayNote::NothingToUndo;
        break;
      }
      state.board = state.history.back().first;
      state.letters = state.history.back().second;
      state.history.pop_back();
      break;
    default:
      break;
  }
  return PlayExit::Stay;
}

}  // namespace ondivar
