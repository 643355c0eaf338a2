#include "display/replay.h"

#include <algorithm>
#include <cstdlib>

#include "console/key_mode.h"
#include "console/keys.h"
#include "console/output.h"
#include "console/terminal.h"
#include "display/board_picture.h"
#include "display/picture_style.h"
#include "display/piece_letters.h"
#include "display/play.h"
#include "solver/coach.h"

namespace ondivar {

namespace {

// ECMA-48 control sequences, which every terminal that takes any knows:
// no terminal description needs to be loaded for them.
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";  // cursor home, erase the display
constexpr std::string_view kEraseToLineEnd = "\x1b[K";
constexpr std::string_view kEraseBelow = "\x1b[J";

std::string cursorUpToLineStart(int rows) { return "\r\x1b[" + std::to_string(rows) + "A"; }

// A framed picture's size on the screen.
constexpr int kFramedLines = kPictureLines + 2;
constexpr int kFramedColumns = kPictureColumns + 4;

ReplayStep stepAt(const std::vector<Board>& path, std::size_t at) {
  ReplayStep step{at + 1, path.size(), std::nullopt};
  if (at > 0) step.move = moveBetween(path[at - 1], path[at]);
  return step;
}

// The piece that led to the position, where highlights are shown.
Highlight highlightFor(const ReplayStep& step, const PictureStyle& style) {
  if (!style.highlights || !step.move) return {};
  return pieceArea(step.move->kind, step.move->to());
}

// `text` in rows of at most `width` columns, broken at blanks where it
// can be, appended to `rows`.
void wrapInto(std::vector<std::string>& rows, std::string_view text, std::size_t width) {
  std::string row;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    if (!row.empty() && row.size() + 1 + word.size() <= width) {
      row.append(" ").append(word);
      continue;
    }
    if (!row.empty()) rows.push_back(std::move(row));
    row.clear();
    for (; word.size() > width; word.remove_prefix(width))
      rows.emplace_back(word.substr(0, width));
    row.assign(word);
  }
  if (!row.empty()) rows.push_back(std::move(row));
}

// The status line and the key hint in rows of `width` columns: the hint
// on the status's last row where it fits there.
std::vector<std::string> statusRows(const std::string& status, std::string_view hint,
                                    std::size_t width) {
  constexpr std::string_view kGap = "  ";
  std::vector<std::string> rows;
  wrapInto(rows, status, width);
  if (!rows.empty() && rows.back().size() + kGap.size() + hint.size() <= width) {
    rows.back().append(kGap).append(hint);
  } else {
    wrapInto(rows, hint, width);
  }
  return rows;
}

// Into a file, a pipe, or a terminal that is no viewer: a prompt before
// each position, then one key, then its picture.
void promptedReplay(const std::vector<Board>& path, KeyInput& keys, Output& out,
                    const ReplayWords& words, const PictureStyle& style, bool onTerminal) {
  BoardPicture picture;
  Highlight moved;
  const auto prompt = [&](std::size_t at) {
    if (onTerminal) {
      out.writeLine(words.countedPrompt(stepAt(path, at)));
    } else {
      out.writeLine(words.prompt);
    }
    // Everything is out before the program waits; once the input has ended
    // nothing waits, and the pictures are gathered.
    if (!keys.ended()) out.flush();
  };
  for (std::size_t at = 0; at < path.size(); ++at) {
    prompt(at);
    // After a stop the screen shows the shell's lines, and a stop typed at
    // the keyboard may have discarded output not yet shown: a terminal gets
    // the position shown last again, and what the program waits for. A file
    // keeps exactly one prompt per position.
    for (KeyWait wait = keys.takeKey().wait; wait == KeyWait::Continued || wait == KeyWait::Resized;
         wait = keys.takeKey().wait) {
      if (wait == KeyWait::Resized || !onTerminal) continue;
      if (at > 0) picture.print(out, style.blanks, moved);
      prompt(at);
    }
    moved = onTerminal ? highlightFor(stepAt(path, at), style) : Highlight{};
    picture.draw(path[at]);
    picture.print(out, style.blanks, moved);
  }
}

// The status phrases and the key hint's phrases (two blanks apart) in rows
// of `width` columns: a phrase stays whole on one row where it fits, and
// only one longer than a row is broken, at blanks.
std::vector<std::string> phraseRows(const std::vector<std::string>& status, std::string_view hint,
                                    std::size_t width) {
  constexpr std::string_view kGap = "  ";
  struct Phrase {
    std::string_view text;
    std::string_view before;  // what joins it to the phrase before on a row
  };
  std::vector<Phrase> phrases;
  for (std::size_t k = 0; k < status.size(); ++k)
    phrases.push_back({status[k], k == 0 ? "" : ", "});
  for (std::size_t start = 0; start < hint.size();) {
    const std::size_t gap = hint.find(kGap, start);
    const std::size_t end = gap == std::string_view::npos ? hint.size() : gap;
    phrases.push_back({hint.substr(start, end - start), kGap});
    start = end == hint.size() ? end : end + kGap.size();
  }
  std::vector<std::string> rows;
  std::string row;
  for (const Phrase& phrase : phrases) {
    if (!row.empty() && row.size() + phrase.before.size() + phrase.text.size() <= width) {
      row.append(phrase.before).append(phrase.text);
      continue;
    }
    if (!row.empty()) rows.push_back(std::move(row));
    row.clear();
    if (phrase.text.size() <= width) {
      row.assign(phrase.text);
    } else {
      wrapInto(rows, phrase.text, width);
    }
  }
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

// Both the keys and the output on a terminal that takes control
// sequences: the view of one position (its picture, then its status
// line) stands still while the keys move over the path. Play is a mode of
// it: the same view, of the position the player has reached.
class Viewer {
 public:
  Viewer(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys, Output& out,
         const ReplayWords& words, const PictureStyle& style)
      : path_(path), startLetters_(letters), keys_(keys), out_(out), words_(words), style_(style) {}

  void run();

 private:
  enum class Draw { Changed, Whole };

  // Where a key leads from the position shown; none to leave.
  std::optional<std::size_t> target(Key key) const;
  // Answers false when the program is to end.
  bool takePlayKey(const KeyPress& press);
  void startPlaying();
  void show(Draw how);
  // Draws the picture of the position shown into picture_; answers what of
  // it stands out.
  Highlight drawShown();
  std::vector<std::string> statusRowsAt(std::size_t width) const;
  void showInPlace(const Highlight& highlight, const WindowSize& size, Draw how, int statusHeight);
  int statusHeightAt(std::size_t width);
  PlayStatus playStatus() const;
  std::size_t last() const { return path_.size() - 1; }

  // The path shown: the solution, or the coach's way from where play left.
  std::vector<Board> path_;
  BoardLetters startLetters_;  // of path_'s first position
  KeyInput& keys_;
  Output& out_;
  const ReplayWords& words_;
  PictureStyle style_;
  BoardPicture picture_;
  std::size_t at_ = 0;
  // Made at the first play: every position of the paths shown is in the set
  // of the first one's, since the coach's ways start in it.
  std::optional<Coach> coach_;
  std::optional<PlayState> play_;
  bool inPlace_ = false;  // the view stands in the rows that end at the cursor
  bool midRow_ = false;   // the cursor stands at the end of the view's last row
  bool drawn_ = false;
  WindowSize drawnSize_;
  int drawnHeight_ = 0;  // the rows of the view drawn last in place
  // The rows that every status line of the mode needs at one width, kept
  // for that width and mode.
  std::size_t heightWidth_ = 0;
  bool heightInPlay_ = false;
  int statusHeight_ = 0;
};

void Viewer::run() {
  show(Draw::Changed);
  for (;;) {
    out_.flush();
    const KeyPress press = keys_.takeKey();
    if (press.wait == KeyWait::Ended) {
      // The end of input, Ctrl-D: from the viewer the goal, and the end.
      if (!play_ && at_ != last()) {
        at_ = last();
        show(Draw::Changed);
      }
      break;
    }
    if (press.wait != KeyWait::Pressed) {
      show(Draw::Whole);  // continued after a stop, or a new size
      continue;
    }
    if (play_) {
      if (!takePlayKey(press)) break;
      continue;
    }
    if (press.character == 'e') {
      startPlaying();
      show(Draw::Changed);
      continue;
    }
    const std::optional<std::size_t> next = target(press.key);
    if (!next) break;
    if (*next == at_) continue;
    at_ = *next;
    show(Draw::Changed);
  }
  // The last view stays; the program's next line comes under it.
  if (midRow_) out_.writeLine("");
}

void Viewer::startPlaying() {
  if (!coach_) coach_.emplace(path_.front());
  play_ = startPlay(path_[at_], lettersAt(path_, startLetters_, at_), *coach_);
}

bool Viewer::takePlayKey(const KeyPress& press) {
  switch (playKey(*play_, press, *coach_)) {
    case PlayExit::Stay:
      break;
    case PlayExit::Back:
      play_.reset();
      break;
    case PlayExit::Solution:
      startLetters_ = play_->letters;
      path_ = coach_->pathToGoal(play_->board);
      at_ = 0;
      heightWidth_ = 0;  // another path, other status lines
      play_.reset();
      break;
  }
  show(Draw::Changed);
  return true;
}

std::optional<std::size_t> Viewer::target(Key key) const {
  switch (key) {
    case Key::Quit:
      return std::nullopt;
    case Key::Back:
      return at_ > 0 ? at_ - 1 : at_;
    case Key::Start:
      return 0;
    case Key::End:
      return last();
    case Key::Next:
    case Key::Other:
      break;
  }
  if (at_ == last()) return std::nullopt;
  return at_ + 1;
}

PlayStatus Viewer::playStatus() const {
  const PlayState& play = *play_;
  PlayStatus status{play.moves(), coach_->distance(play.board), play.shortest, play.note,
                    std::nullopt};
  if (play.hint) {
    status.hint = play.hint;
    status.hintLetter = play.letters[static_cast<std::size_t>(play.hint->from)];
  }
  if (!style_.highlights) status.named = play.selected;
  return status;
}

std::vector<std::string> Viewer::statusRowsAt(std::size_t width) const {
  if (play_) return phraseRows(words_.playStatus(playStatus()), words_.playKeyHint, width);
  return statusRows(words_.status(stepAt(path_, at_)), words_.keyHint(at_ == last()), width);
}

int Viewer::statusHeightAt(std::size_t width) {
  const bool inPlay = play_.has_value();
  if (width == heightWidth_ && inPlay == heightInPlay_) return statusHeight_;
  std::size_t most = 0;
  if (inPlay) {
    // The longest status play can show: the largest counts, a hint and a
    // piece named.
    const PlayStatus longest{
        999, 999, 999, PlayNote::Hint, PieceMove{CellCode::Big, 0, Direction::Right}, 'L', 'L'};
    most = phraseRows(words_.playStatus(longest), words_.playKeyHint, width).size();
    for (const PlayNote note : {PlayNote::NoSelection, PlayNote::Edge, PlayNote::Taken,
                                PlayNote::NothingToUndo, PlayNote::Solved}) {
      PlayStatus noted = longest;
      noted.note = note;
      noted.hint.reset();
      most = std::max(most, phraseRows(words_.playStatus(noted), words_.playKeyHint, width).size());
    }
    PlayStatus solved = longest;
    solved.distance = 0;
    most = std::max(most, phraseRows(words_.playStatus(solved), words_.playKeyHint, width).size());
  } else {
    for (std::size_t at = 0; at < path_.size(); ++at) {
      const std::size_t rows =
          statusRows(words_.status(stepAt(path_, at)), words_.keyHint(at == last()), width).size();
      most = std::max(most, rows);
    }
  }
  heightWidth_ = width;
  heightInPlay_ = inPlay;
  statusHeight_ = static_cast<int>(most);
  return statusHeight_;
}

Highlight Viewer::drawShown() {
  if (!play_) {
    picture_.draw(path_[at_]);
    return highlightFor(stepAt(path_, at_), style_);
  }
  picture_.draw(play_->board);
  picture_.letter(play_->board, play_->letters);
  const int anchor = selectedAnchor(*play_);
  if (!style_.highlights || anchor < 0) return {};
  return pieceArea(play_->board[anchor], anchor);
}

void Viewer::show(Draw how) {
  const Highlight highlight = drawShown();
  const WindowSize size = windowSize(out_.fd());
  const int statusHeight =
      size.columns >= kFramedColumns ? statusHeightAt(static_cast<std::size_t>(size.columns)) : 0;
  if (size.columns >= kFramedColumns && size.rows >= kFramedLines + statusHeight) {
    showInPlace(highlight, size, how, statusHeight);
    return;
  }
  // Too small a window for the view: it scrolls.
  if (midRow_) out_.writeLine("");
  picture_.print(out_, style_.blanks, highlight);
  if (play_) {
    std::string line;
    for (const std::string& phrase : words_.playStatus(playStatus()))
      line.append(line.empty() ? "" : ", ").append(phrase);
    out_.writeLine(line);
    out_.writeLine(words_.playKeyHint);
  } else {
    out_.writeLine(words_.status(stepAt(path_, at_)));
    out_.writeLine(words_.keyHint(at_ == last()));
  }
  midRow_ = false;
  inPlace_ = false;
  drawn_ = true;
}

void Viewer::showInPlace(const Highlight& highlight, const WindowSize& size, Draw how,
                         int statusHeight) {
  const bool sameSize = size.rows == drawnSize_.rows && size.columns == drawnSize_.columns;
  const int height = kFramedLines + statusHeight;
  const bool over = inPlace_ && how == Draw::Changed && sameSize;
  if (over) {
    // From the top of the view drawn last, which may be of another height
    // (play's status takes more rows than the viewer's).
    out_.write(cursorUpToLineStart(drawnHeight_ - 1));
  } else if (drawn_ && (inPlace_ || how == Draw::Whole)) {
    // After a stop the shell has written its lines, and after a new size
    // the terminal may have moved or rewrapped the rows: the view starts
    // again at the top of a cleared screen.
    out_.write(kClearScreen);
  } else if (midRow_) {
    out_.writeLine("");
  }
  picture_.print(out_, style_.blanks, highlight);
  // A shorter view than the last leaves none of its rows under it.
  if (over && height < drawnHeight_) out_.write(kEraseBelow);
  const std::vector<std::string> rows = statusRowsAt(static_cast<std::size_t>(size.columns));
  for (int row = 0; row < statusHeight; ++row) {
    // Erased before it is written: erasing after a row that fills the
    // width would take its last character.
    out_.write(kEraseToLineEnd);
    if (static_cast<std::size_t>(row) < rows.size())
      out_.write(rows[static_cast<std::size_t>(row)]);
    if (row + 1 < statusHeight) out_.write("\n");
  }
  midRow_ = true;
  inPlace_ = true;
  drawn_ = true;
  drawnSize_ = size;
  drawnHeight_ = height;
}

}  // namespace

void replay(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys,
            Output& out, const ReplayWords& words) {
  const KeyMode keyMode(keys);
  const PictureStyle style = pictureStyleFor(out);
  const bool onTerminal = out.toTerminal();
  if (onTerminal && keyMode.active() && takesControlSequences(std::getenv("TERM"))) {
    Viewer(path, letters, keys, out, words, style).run();
  } else {
    promptedReplay(path, keys, out, words, style, onTerminal);
  }
}

}  // namespace ondivar
