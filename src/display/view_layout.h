// Where the viewer's view goes on the screen, as pure functions: which
// form a window takes, and what of the last view a new one rewrites.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "display/board_picture.h"
#include "display/picture_style.h"

namespace ondivar {

// The rows of a view drawn in place, each as the bytes that draw it.
using ViewRows = std::vector<std::string>;

enum class ViewForm {
  InPlace,    // drawn again in the same rows
  Scrolling,  // each view printed under the last
};

// The view in place, `height` rows: `picture` framed, `highlight` in
// reverse video, then `status` and `hint` in an area of `statusRows` rows
// of `width` (statusArea of phrase_rows.h), blank rows under them. Rows
// past `height` are not kept.
ViewRows viewRows(const BoardPicture& picture, const Highlight& highlight, BlankStyle blanks,
                  std::string_view status, std::string_view hint, std::size_t width,
                  std::size_t statusRows, std::size_t height);

// The form of the view in `window`, for a view `columns` wide whose
// tallest state, whatever the keys do, takes `tallestRows` at that width.
ViewForm viewForm(const WindowSize& window, int columns, int tallestRows);

// The rows of `next` that differ from those of `last`; all of them where
// the two have not the same number of rows.
std::vector<std::size_t> rowsToRedraw(const ViewRows& last, const ViewRows& next);

// The bytes that turn the view `last` on the screen into `next`, the
// cursor on the last row before and after: of each row that changed, only
// the cells from the first that differs to the last, reverse video as the
// row's sequences give it (console/sequences.h). Where the two have
// not the same number of rows, `next` is written whole from where the
// cursor is, as a first view.
std::string redrawBytes(const ViewRows& last, const ViewRows& next);

}  // namespace ondivar
