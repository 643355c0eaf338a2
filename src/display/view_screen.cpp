#include "display/view_screen.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/sequences.h"
#include "display/board_picture.h"
#include "display/phrase_rows.h"
#include "display/viewer_navigation.h"

namespace ondivar {

namespace {

// A framed picture's size on the screen.
constexpr int kFramedLines = kPictureLines + 2;
constexpr int kFramedColumns = kPictureColumns + 4;

// The piece that the step's move moved, where it stands in the step's
// position, where highlights are shown.
Highlight highlightFor(const ReplayStep& step, const PictureStyle& style) {
  if (!style.highlights || !step.move) return {};
  return pieceArea(step.move->kind, step.steppedBack ? step.move->from : step.move->to());
}

// What a view shows: the picture with what of it stands out, the status
// and the key hint; or help's lines.
struct ViewContent {
  BoardPicture picture;
  Highlight highlight;
  std::string status;
  std::string hint;
};

ViewContent contentOf(const ViewerModel& model, const ScreenSettings& settings) {
  const ReplayWords& words = *settings.words;
  ViewContent content;
  if (model.play) {
    const PlayState& play = *model.play;
    content.picture.draw(play.board);
    content.picture.letter(play.board, play.letters);
    const int anchor = selectedAnchor(play);
    if (settings.style.highlights && anchor >= 0)
      content.highlight = pieceArea(play.board[anchor], anchor);
    content.status = words.playStatus(playStatus(model, !settings.style.highlights));
    content.hint = std::string(words.playKeyHint());
    return content;
  }
  const ReplayStep step = stepShown(model);
  content.picture.draw(model.path[model.place.at]);
  content.highlight = highlightFor(step, settings.style);
  content.status = words.status(step);
  content.hint = model.place.count ? words.countHint(*model.place.count)
                                   : std::string(words.keyHint(model.place.at == model.last()));
  return content;
}

// The view's height at `width` for `digits`, worked out once for them.
int viewHeight(Screen& screen, const ReplayWords& words, std::size_t width, std::size_t digits) {
  if (width == screen.heightWidth && digits == screen.heightDigits) return screen.height;
  std::size_t help = 0;
  for (const std::string& line : words.help())
    help += phraseRows(line, "", width).size();
  screen.statusRows = tallestStatusRows(words, width, digits);
  screen.height =
      static_cast<int>(std::max(static_cast<std::size_t>(kFramedLines) + screen.statusRows, help));
  screen.heightWidth = width;
  screen.heightDigits = digits;
  return screen.height;
}

ViewForm formFor(Screen& screen, const ScreenSettings& settings, const WindowSize& window,
                 std::size_t digits) {
  if (!settings.controlSequences || window.columns < kFramedColumns) return ViewForm::Scrolling;
  const int height =
      viewHeight(screen, *settings.words, static_cast<std::size_t>(window.columns), digits);
  return viewForm(window, kFramedColumns, height);
}

std::string showInPlace(Screen& screen, const ViewerModel& model, const ScreenSettings& settings,
                        const WindowSize& window, bool whole) {
  const std::size_t width = static_cast<std::size_t>(window.columns);
  const std::size_t height =
      static_cast<std::size_t>(viewHeight(screen, *settings.words, width, model.digits));
  ViewRows rows;
  if (model.helpShown) {
    for (const std::string& line : settings.words->help()) {
      for (std::string& row : phraseRows(line, "", width))
        rows.push_back(std::move(row));
    }
    rows.resize(height);
  } else {
    const ViewContent content = contentOf(model, settings);
    // Only a count of play moves beyond the tallest's could take more rows
    // than the view has; they would not show.
    rows = viewRows(content.picture, content.highlight, settings.style.blanks, content.status,
                    content.hint, width, screen.statusRows, height);
  }
  std::string bytes;
  if (whole) {
    // A first view starts under the lines before it; a view drawn again
    // whole, after a stop or a new size, at the top of a cleared screen.
    if (screen.form) {
      bytes.append(kClearScreen);
    } else if (screen.midRow) {
      bytes.push_back('\n');
    }
    screen.rows.clear();
  }
  bytes.append(redrawBytes(screen.rows, rows));
  screen.rows = std::move(rows);
  screen.form = ViewForm::InPlace;
  screen.drawnSize = window;
  screen.midRow = true;
  return bytes;
}

// The width that a printed view's words are broken at: the window's, or
// 80 columns where it is not known.
constexpr std::size_t kPrintedWidth = 80;

std::string showScrolling(Screen& screen, const ViewerModel& model, const ScreenSettings& settings,
                          const WindowSize& window, bool again) {
  // The view's lines as the program says them; each written in the rows
  // of the window, broken between phrases, else between words, as in place.
  ViewRows lines;
  std::size_t pictureLines = 0;
  if (model.helpShown) {
    lines.assign(settings.words->help().begin(), settings.words->help().end());
  } else {
    const ViewContent content = contentOf(model, settings);
    content.picture.appendLines(lines, settings.style.blanks, content.highlight);
    pictureLines = lines.size();
    lines.push_back(content.status);
    lines.push_back(content.hint);
  }
  if (!again && lines == screen.printed) return {};
  const std::size_t width =
      window.columns > 0 ? static_cast<std::size_t>(window.columns) : kPrintedWidth;
  std::string bytes = screen.midRow ? "\n" : "";
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (at < pictureLines) {
      bytes.append(lines[at]).append("\n");
      continue;
    }
    // The key hint's phrases stand two blanks apart, the others' after ", ".
    const bool hint = !model.helpShown && at + 1 == lines.size();
    const ViewRows rows =
        hint ? phraseRows("", lines[at], width) : phraseRows(lines[at], "", width);
    for (const std::string& row : rows)
      bytes.append(row).append("\n");
    if (rows.empty()) bytes.append("\n");
  }
  screen.printed = std::move(lines);
  screen.rows.clear();
  screen.form = ViewForm::Scrolling;
  screen.midRow = false;
  return bytes;
}

}  // namespace

std::string showView(Screen& screen, const ViewerModel& model, const ScreenSettings& settings,
                     const WindowSize& window, ScreenChange change) {
  const ViewForm form = formFor(screen, settings, window, model.digits);
  const bool sameWindow =
      window.rows == screen.drawnSize.rows && window.columns == screen.drawnSize.columns;
  // A view in place is drawn whole unless it stands where it was drawn:
  // a new size may have moved or rewrapped it. A printed view is printed
  // again for a new form, or where the screen may show anything.
  const bool whole =
      change == ScreenChange::Whole || screen.form != form ||
      (form == ViewForm::InPlace && (change == ScreenChange::Resized || !sameWindow));
  if (form == ViewForm::InPlace) return showInPlace(screen, model, settings, window, whole);
  return showScrolling(screen, model, settings, window, whole);
}

std::string leaveView(Screen& screen) {
  if (!screen.midRow) return {};
  screen.midRow = false;
  return "\n";
}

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
  withEveryHint({1, positions, std::nullopt, false, true}, false);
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
      consider(words.playStatus({999, distance, 999, note, hint, 'L', named}), words.playKeyHint());
    }
  }
  return most;
}

}  // namespace ondivar
