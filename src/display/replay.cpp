#include "display/replay.h"

#include <cstdlib>

#include "console/key_mode.h"
#include "console/keys.h"
#include "console/output.h"
#include "console/terminal.h"
#include "display/board_picture.h"
#include "display/picture_style.h"

namespace ondivar {

namespace {

// ECMA-48 control sequences, which every terminal that takes any knows:
// no terminal description needs to be loaded for them.
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";  // cursor home, erase the display
constexpr std::string_view kEraseToLineEnd = "\x1b[K";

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

// Both the keys and the output on a terminal that takes control
// sequences: the view of one position (its picture, then its status
// line) stands still while the keys move over the path.
class Viewer {
 public:
  Viewer(const std::vector<Board>& path, KeyInput& keys, Output& out, const ReplayWords& words,
         const PictureStyle& style)
      : path_(path), keys_(keys), out_(out), words_(words), style_(style) {}

  void run();

 private:
  enum class Draw { Changed, Whole };

  // Where a key leads from the position shown; none to leave.
  std::optional<std::size_t> target(Key key) const;
  void show(Draw how);
  void showInPlace(const ReplayStep& step, const WindowSize& size, Draw how, int statusHeight);
  int statusHeightAt(std::size_t width);
  std::size_t last() const { return path_.size() - 1; }

  const std::vector<Board>& path_;
  KeyInput& keys_;
  Output& out_;
  const ReplayWords& words_;
  PictureStyle style_;
  BoardPicture picture_;
  std::size_t at_ = 0;
  bool inPlace_ = false;  // the view stands in the rows that end at the cursor
  bool midRow_ = false;   // the cursor stands at the end of the view's last row
  bool drawn_ = false;
  WindowSize drawnSize_;
  // The rows that every status line needs at one width, kept for that width.
  std::size_t heightWidth_ = 0;
  int statusHeight_ = 0;
};

void Viewer::run() {
  show(Draw::Changed);
  for (;;) {
    out_.flush();
    const KeyPress press = keys_.takeKey();
    if (press.wait == KeyWait::Ended) {
      // The end of input, Ctrl-D: the goal, and the end.
      if (at_ != last()) {
        at_ = last();
        show(Draw::Changed);
      }
      break;
    }
    if (press.wait != KeyWait::Pressed) {
      show(Draw::Whole);  // continued after a stop, or a new size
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

int Viewer::statusHeightAt(std::size_t width) {
  if (width == heightWidth_) return statusHeight_;
  std::size_t most = 0;
  for (std::size_t at = 0; at < path_.size(); ++at) {
    const std::size_t rows =
        statusRows(words_.status(stepAt(path_, at)), words_.keyHint(at == last()), width).size();
    most = std::max(most, rows);
  }
  heightWidth_ = width;
  statusHeight_ = static_cast<int>(most);
  return statusHeight_;
}

void Viewer::show(Draw how) {
  const ReplayStep step = stepAt(path_, at_);
  picture_.draw(path_[at_]);
  const WindowSize size = windowSize(out_.fd());
  const int statusHeight =
      size.columns >= kFramedColumns ? statusHeightAt(static_cast<std::size_t>(size.columns)) : 0;
  if (size.columns >= kFramedColumns && size.rows >= kFramedLines + statusHeight) {
    showInPlace(step, size, how, statusHeight);
    return;
  }
  // Too small a window for the view: it scrolls.
  if (midRow_) out_.writeLine("");
  picture_.print(out_, style_.blanks, highlightFor(step, style_));
  out_.writeLine(words_.status(step));
  out_.writeLine(words_.keyHint(at_ == last()));
  midRow_ = false;
  inPlace_ = false;
  drawn_ = true;
}

void Viewer::showInPlace(const ReplayStep& step, const WindowSize& size, Draw how,
                         int statusHeight) {
  const bool sameSize = size.rows == drawnSize_.rows && size.columns == drawnSize_.columns;
  if (inPlace_ && how == Draw::Changed && sameSize) {
    out_.write(cursorUpToLineStart(kFramedLines + statusHeight - 1));
  } else if (drawn_ && (inPlace_ || how == Draw::Whole)) {
    // After a stop the shell has written its lines, and after a new size
    // the terminal may have moved or rewrapped the rows: the view starts
    // again at the top of a cleared screen.
    out_.write(kClearScreen);
  } else if (midRow_) {
    out_.writeLine("");
  }
  picture_.print(out_, style_.blanks, highlightFor(step, style_));
  const std::vector<std::string> rows = statusRows(
      words_.status(step), words_.keyHint(at_ == last()), static_cast<std::size_t>(size.columns));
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
}

}  // namespace

void replay(const std::vector<Board>& path, KeyInput& keys, Output& out, const ReplayWords& words) {
  const KeyMode keyMode(keys);
  const PictureStyle style = pictureStyleFor(out);
  const bool onTerminal = out.toTerminal();
  if (onTerminal && keyMode.active() && takesControlSequences(std::getenv("TERM"))) {
    Viewer(path, keys, out, words, style).run();
  } else {
    promptedReplay(path, keys, out, words, style, onTerminal);
  }
}

}  // namespace ondivar
