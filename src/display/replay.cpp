#include "display/replay.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "console/key_mode.h"
#include "console/keys.h"
#include "console/output.h"
#include "console/sequences.h"
#include "console/terminal.h"
#include "display/board_picture.h"
#include "display/phrase_rows.h"
#include "display/picture_style.h"
#include "display/piece_letters.h"
#include "display/play.h"
#include "display/view_layout.h"
#include "display/viewer_navigation.h"
#include "solver/coach.h"

namespace ondivar {

namespace {

// A framed picture's size on the screen.
constexpr int kFramedLines = kPictureLines + 2;
constexpr int kFramedColumns = kPictureColumns + 4;

ReplayStep stepAt(const std::vector<Board>& path, std::size_t at) {
  ReplayStep step{at + 1, path.size(), std::nullopt};
  if (at > 0) step.move = moveBetween(path[at - 1], path[at]);
  return step;
}

// The position of `place` and the move that its picture marks.
ReplayStep stepShown(const std::vector<Board>& path, const ViewerPlace& place) {
  if (!place.steppedBack || place.at + 1 >= path.size()) return stepAt(path, place.at);
  return {place.at + 1, path.size(), moveBetween(path[place.at], path[place.at + 1]), true};
}

// The piece that the step's move moved, where it stands in the step's
// position, where highlights are shown.
Highlight highlightFor(const ReplayStep& step, const PictureStyle& style) {
  if (!style.highlights || !step.move) return {};
  return pieceArea(step.move->kind, step.steppedBack ? step.move->from : step.move->to());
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

std::size_t digitsOf(std::size_t number) { return std::to_string(number).size(); }

// Both the keys and the output on a terminal: the view of one position
// (its picture, then its status line) stands still while the keys move
// over the path, where the terminal takes control sequences and the
// window holds it; otherwise each view is printed under the last. Play is
// a mode of it: the same view, of the position the player has reached.
class Viewer {
 public:
  Viewer(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys, Output& out,
         const ReplayWords& words, const PictureStyle& style, bool controlSequences)
      : path_(path),
        startLetters_(letters),
        keys_(keys),
        out_(out),
        words_(words),
        style_(style),
        controlSequences_(controlSequences),
        digits_(std::max<std::size_t>(3, digitsOf(path.size()))) {}

  void run();

 private:
  enum class Redraw { IfChanged, Whole };

  // Answers false when the viewer is to end; sets `whole` for a key that
  // asks for the whole view again.
  bool take(const KeyPress& press, bool& whole);
  // The last view stays; the program's next line comes under it.
  void leave() {
    if (midRow_) out_.writeLine("");
  }
  void takePlayKey(const KeyPress& press);
  void startPlaying();
  ViewForm formFor(const WindowSize& size);
  int viewHeight(std::size_t width);
  void show(Redraw how);
  void showInPlace(const WindowSize& size, Redraw how);
  void showScrolling(Redraw how);
  // Draws the picture of the position shown into picture_; answers what of
  // it stands out.
  Highlight drawShown();
  std::string statusText() const;
  std::string hintText() const;
  PlayStatus playStatus() const;
  std::size_t last() const { return path_.size() - 1; }

  // The path shown: the solution, or the coach's way from where play left.
  std::vector<Board> path_;
  BoardLetters startLetters_;  // of path_'s first position
  KeyInput& keys_;
  Output& out_;
  const ReplayWords& words_;
  PictureStyle style_;
  bool controlSequences_;
  BoardPicture picture_;
  ViewerPlace place_;
  bool helpShown_ = false;
  // Made at the first play: every position of the paths shown is in the set
  // of the first one's, since the coach's ways start in it.
  std::optional<Coach> coach_;
  std::optional<PlayState> play_;

  std::optional<ViewForm> form_;  // of the view drawn last
  WindowSize drawnSize_;
  ViewRows screen_;      // the view drawn last in place
  ViewRows printed_;     // the view printed last in the scrolling form
  bool midRow_ = false;  // the cursor stands at the end of the view's last row
  // The digits of the longest path shown, and the height of the view at
  // one width for them, kept.
  std::size_t digits_;
  std::size_t heightWidth_ = 0;
  std::size_t heightDigits_ = 0;
  int height_ = 0;
};

void Viewer::run() {
  show(Redraw::IfChanged);
  for (;;) {
    out_.flush();
    // On a slow line the keys typed while the last view goes out are taken
    // together, and only the view they lead to is drawn.
    waitUntilSent(out_.fd());
    KeyPress press = keys_.takeKey();
    bool whole = false;
    bool resized = false;
    for (;;) {
      if (press.wait == KeyWait::Ended) {
        // The end of input, Ctrl-D: from the viewer the goal, and the end.
        helpShown_ = false;
        if (!play_) place_ = {last(), false, std::nullopt};
        show(Redraw::IfChanged);
        leave();
        return;
      }
      if (press.wait == KeyWait::Continued) {
        whole = true;  // after a stop the shell has written its lines
      } else if (press.wait == KeyWait::Resized) {
        resized = true;
      } else if (!take(press, whole)) {
        leave();
        return;
      }
      if (!keys_.keyWaiting()) break;
      press = keys_.takeKey();
    }
    // A new size redraws a view in place, which the terminal may have
    // moved or rewrapped, and any view whose form it changes.
    if (resized && !whole) {
      const std::optional<ViewForm> before = form_;
      whole = formFor(windowSize(out_.fd())) != before || before == ViewForm::InPlace;
    }
    show(whole ? Redraw::Whole : Redraw::IfChanged);
  }
}

bool Viewer::take(const KeyPress& press, bool& whole) {
  if (helpShown_) {
    helpShown_ = false;  // any key closes it, and does nothing more
    return true;
  }
  if (play_) {
    if (press.key == Key::Redraw) {
      whole = true;
    } else {
      takePlayKey(press);
    }
    return true;
  }
  switch (viewerKey(press, place_, last())) {
    case ViewerAct::Show:
      return true;
    case ViewerAct::Redraw:
      whole = true;
      return true;
    case ViewerAct::Help:
      helpShown_ = true;
      return true;
    case ViewerAct::Play:
      startPlaying();
      return true;
    case ViewerAct::Leave:
      return false;
  }
  return true;
}

void Viewer::startPlaying() {
  if (!coach_) coach_.emplace(path_.front());
  play_ = startPlay(path_[place_.at], lettersAt(path_, startLetters_, place_.at), *coach_);
}

void Viewer::takePlayKey(const KeyPress& press) {
  switch (playKey(*play_, press, *coach_)) {
    case PlayExit::Stay:
      break;
    case PlayExit::Back:
      play_.reset();
      break;
    case PlayExit::Solution:
      startLetters_ = play_->letters;
      path_ = coach_->pathToGoal(play_->board);
      digits_ = std::max(digits_, digitsOf(path_.size()));
      place_ = {};
      play_.reset();
      break;
  }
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

std::string Viewer::statusText() const {
  if (play_) return words_.playStatus(playStatus());
  return words_.status(stepShown(path_, place_));
}

std::string Viewer::hintText() const {
  if (play_) return std::string(words_.playKeyHint);
  if (place_.count) return words_.countHint(*place_.count);
  return std::string(words_.keyHint(place_.at == last()));
}

int Viewer::viewHeight(std::size_t width) {
  if (width == heightWidth_ && digits_ == heightDigits_) return height_;
  std::size_t help = 0;
  for (const std::string_view line : words_.help)
    help += phraseRows(line, "", width).size();
  height_ = static_cast<int>(std::max(
      static_cast<std::size_t>(kFramedLines) + tallestStatusRows(words_, width, digits_), help));
  heightWidth_ = width;
  heightDigits_ = digits_;
  return height_;
}

ViewForm Viewer::formFor(const WindowSize& size) {
  if (!controlSequences_ || size.columns < kFramedColumns) return ViewForm::Scrolling;
  return viewForm(size, kFramedColumns, viewHeight(static_cast<std::size_t>(size.columns)));
}

Highlight Viewer::drawShown() {
  if (play_) {
    picture_.draw(play_->board);
    picture_.letter(play_->board, play_->letters);
    const int anchor = selectedAnchor(*play_);
    if (!style_.highlights || anchor < 0) return {};
    return pieceArea(play_->board[anchor], anchor);
  }
  picture_.draw(path_[place_.at]);
  return highlightFor(stepShown(path_, place_), style_);
}

void Viewer::show(Redraw how) {
  const WindowSize size = windowSize(out_.fd());
  if (formFor(size) == ViewForm::InPlace) {
    showInPlace(size, how);
  } else {
    showScrolling(how);
  }
}

void Viewer::showInPlace(const WindowSize& size, Redraw how) {
  const std::size_t width = static_cast<std::size_t>(size.columns);
  const std::size_t height = static_cast<std::size_t>(viewHeight(width));
  ViewRows rows;
  if (helpShown_) {
    for (const std::string_view line : words_.help) {
      for (std::string& row : phraseRows(line, "", width))
        rows.push_back(std::move(row));
    }
    rows.resize(height);
  } else {
    const Highlight highlight = drawShown();
    // Only a count of play moves beyond the tallest's could take more rows
    // than the view has; they would not show.
    rows = viewRows(picture_, highlight, style_.blanks, statusText(), hintText(), width, height);
  }
  std::string bytes;
  const bool over = form_ == ViewForm::InPlace && how == Redraw::IfChanged &&
                    size.rows == drawnSize_.rows && size.columns == drawnSize_.columns;
  if (!over) {
    // A first view starts under the lines before it; a view drawn again
    // whole, after a stop or a new size, at the top of a cleared screen.
    if (form_) {
      bytes = kClearScreen;
    } else if (midRow_) {
      bytes = "\n";
    }
    screen_.clear();
  }
  bytes.append(redrawBytes(screen_, rows));
  out_.write(bytes);
  screen_ = std::move(rows);
  form_ = ViewForm::InPlace;
  drawnSize_ = size;
  midRow_ = true;
}

void Viewer::showScrolling(Redraw how) {
  ViewRows lines;
  if (helpShown_) {
    lines.assign(words_.help.begin(), words_.help.end());
  } else {
    picture_.appendLines(lines, style_.blanks, drawShown());
    lines.push_back(statusText());
    lines.push_back(hintText());
  }
  if (form_ == ViewForm::Scrolling && how == Redraw::IfChanged && lines == printed_) return;
  if (midRow_) out_.writeLine("");
  for (const std::string& line : lines)
    out_.writeLine(line);
  printed_ = std::move(lines);
  screen_.clear();
  form_ = ViewForm::Scrolling;
  midRow_ = false;
}

}  // namespace

std::size_t tallestStatusRows(const ReplayWords& words, std::size_t width, std::size_t digits) {
  std::size_t most = 0;
  const auto consider = [&](const std::string& status, std::string_view hint) {
    most = std::max(most, phraseRows(status, hint, width).size());
  };
  const std::size_t positions = std::stoull(std::string(digits, '9'));
  const std::string counted = words.countHint(std::stoul(std::string(kCountDigits, '9')));
  const auto withEveryHint = [&](const ReplayStep& step, bool atGoal) {
    const std::string status = words.status(step);
    consider(status, words.keyHint(atGoal));
    consider(status, counted);
  };
  withEveryHint({1, positions, std::nullopt}, false);
  constexpr Direction kWays[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
  for (const CellCode kind : {CellCode::Small, CellCode::Wide, CellCode::Tall, CellCode::Big}) {
    for (const Direction way : kWays) {
      const PieceMove move{kind, 0, way};
      withEveryHint({positions - 1, positions, move}, false);
      withEveryHint({positions - 1, positions, move, true}, false);
    }
  }
  // The last move of a way to the goal moves the big square.
  for (const Direction way : kWays)
    withEveryHint({positions, positions, PieceMove{CellCode::Big, 0, way}}, true);
  const PieceMove hint{CellCode::Big, 0, Direction::Right};
  for (const std::optional<std::uint32_t> distance :
       {std::optional<std::uint32_t>(999), std::optional<std::uint32_t>(0)}) {
    for (const PlayNote note :
         {PlayNote::None, PlayNote::Hint, PlayNote::NoSelection, PlayNote::Edge, PlayNote::Taken,
          PlayNote::NothingToUndo, PlayNote::Solved}) {
      if (note == PlayNote::Hint && distance == 0u) continue;  // at the goal: Solved
      // A piece is selected but where none is asked for.
      const char named = note == PlayNote::NoSelection ? '\0' : 'L';
      consider(words.playStatus({999, distance, 999, note, hint, 'L', named}), words.playKeyHint);
    }
  }
  return most;
}

void replay(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys,
            Output& out, const ReplayWords& words) {
  const bool onTerminal = out.toTerminal();
  // What goes to a file or a pipe waits for no key from a terminal: the
  // keys there are for a person who cannot see what they would show.
  if (!onTerminal && isatty(keys.fd()) != 0) keys.end();
  std::optional<KeyMode> keyMode;
  if (!keys.ended()) keyMode.emplace(keys);
  const PictureStyle style = pictureStyleFor(out);
  if (onTerminal && keyMode && keyMode->active()) {
    Viewer(path, letters, keys, out, words, style, takesControlSequences(std::getenv("TERM")))
        .run();
  } else {
    promptedReplay(path, keys, out, words, style, onTerminal);
  }
}

}  // namespace ondivar
