// A status line and its key hint in the rows of a narrow window, broken
// where a reader expects it: between phrases, else between words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ondivar {

// The phrases of `status`, each ending where the text has ", " or ". ",
// its punctuation kept and the blank dropped: "position 2/117," then
// "coup 1/116 : ...".
std::vector<std::string_view> statusPhrases(std::string_view status);

// `status`, then the key hint `hint` (phrases two blanks apart), in rows
// of at most `width` columns. A phrase goes on the row being filled where
// it fits there, else it starts a row of its own where it fits on one;
// only a phrase longer than a row is broken, between words, filling rows
// as it goes. A word longer than a row, which no window that shows the
// view has, is cut. The hint's first phrase stands two blanks after the
// status. Joined by blanks, the rows read as the status and the hint.
std::vector<std::string> phraseRows(std::string_view status, std::string_view hint,
                                    std::size_t width);

// `status` and `hint` in an area of `rows` rows of `width` columns, so that
// the hint stands in one place whatever the status's length and a redraw
// need not write it again: the status's rows from the top, the hint's
// rows at the area's bottom, each ending at the last column, the hint
// sharing the status's last row where both fit on it. Where they do not
// fit so, the two as phraseRows gives them. Joined by blanks, the rows
// still read as the status and the hint.
std::vector<std::string> statusArea(std::string_view status, std::string_view hint,
                                    std::size_t width, std::size_t rows);

}  // namespace ondivar
