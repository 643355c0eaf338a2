// The screen planner of the viewer: the form of the view, the size it was
// drawn for, the rows on the screen and where the cursor stands; from a
// model and a window, the bytes that show it. Whether a view is drawn
// whole or only what changed of it is decided here alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/terminal.h"
#include "display/picture_style.h"
#include "display/view_layout.h"
#include "display/view_words.h"
#include "display/viewer_model.h"

namespace ondivar {

// How the view is shown on one terminal.
struct ScreenSettings {
  const ReplayWords* words;
  PictureStyle style;
  bool controlSequences;  // TERM names a terminal that takes them
};

// What is on the screen, as the planner left it.
struct Screen {
  std::optional<ViewForm> form;  // of the view drawn last; none before the first
  WindowSize drawnSize;          // the window it was drawn for
  ViewRows rows;                 // the view drawn last in place
  ViewRows printed;              // the view printed last in the scrolling form
  bool midRow = false;           // the cursor stands at the end of the view's last row
  // The height of the view and the rows of its status at one width for
  // some digits, kept.
  std::size_t heightWidth = 0;
  std::size_t heightDigits = 0;
  int height = 0;
  std::size_t statusRows = 0;
};

// What happened to the screen since it was drawn, beside the model.
enum class ScreenChange {
  None,     // nothing: only what changed is drawn
  Resized,  // the window changed size, or told that it did
  Whole,    // the screen may show anything (after a stop, or asked with Ctrl-L)
};

// The bytes that show `model` in `window` on `screen`, which then shows
// it. In place, where the terminal takes control sequences and the window
// holds the tallest view that any key can bring: only the cells that
// changed, or the whole view at the top of a cleared screen where the
// change or a new size asks it (the first view under the lines before
// it). Otherwise the view's lines under the last, unless they are the
// same lines and nothing asks for them again.
std::string showView(Screen& screen, const ViewerModel& model, const ScreenSettings& settings,
                     const WindowSize& window, ScreenChange change);

// The bytes that end the viewer: the last view stays, and the program's
// next line comes under it.
std::string leaveView(Screen& screen);

// The most rows that a status line and its key hint can take at `width`
// in the viewer, for paths of positions of at most `digits` digits: every
// kind of move either way, forward, back and at the goal, with either key
// hint or the longest count; and every status of play, with counts of up
// to three digits. A view in place keeps this many rows for its status.
std::size_t tallestStatusRows(const ReplayWords& words, std::size_t width, std::size_t digits);

}  // namespace ondivar
