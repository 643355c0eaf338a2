/*
 * Breaks a status and a key hint into rows of a given width. The status is cut into phrases, the
 * hint at its double blanks, and both run through one RowFiller, which holds the row in progress
 * apart from the finished ones. statusArea first lays out the two separately, to keep the hint at
 * the bottom right, and falls back to the joint flow.
 */
#include "display/phrase_rows.h"

#include <algorithm>

namespace ondivar {

namespace {

constexpr std::string_view kHintGap = "  ";

class RowFiller {
 public:
  explicit RowFiller(std::size_t width) : width_(width) {}

  // Places `phrase`, joined to the row being filled by `joiner`.
  void place(std::string_view phrase, std::string_view joiner) {
    if (fits(phrase, joiner)) {
      row_.append(joiner).append(phrase);
      return;
    }
    // A phrase that fits on a row of its own moves there whole, leaving the current row short; a
    // longer one starts on the current row.
    if (phrase.size() <= width_) {
      endRow();
      row_.assign(phrase);
      return;
    }
    // Longer than a row: word by word, the first joined as the phrase is.
    for (std::string_view rest = phrase; !rest.empty();) {
      const std::size_t blank = rest.find(' ');
      std::string_view word = rest.substr(0, blank);
      rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
      if (fits(word, joiner)) {
        row_.append(joiner).append(word);
      } else {
        endRow();
        // At width 4, a word of 10 letters gives two full rows, and its last 2 letters start the
        // row that the next word may join.
        for (; word.size() > width_; word.remove_prefix(width_))
          rows_.emplace_back(word.substr(0, width_));
        row_.assign(word);
      }
      joiner = " ";
    }
  }

  std::vector<std::string> rows() && {
    endRow();
    return std::move(rows_);
  }

 private:
  bool fits(std::string_view text, std::string_view joiner) const {
    // An empty row takes its first text by assign, so that no row begins with a joiner.
    return !row_.empty() && row_.size() + joiner.size() + text.size() <= width_;
  }
  void endRow() {
    if (!row_.empty()) rows_.push_back(std::move(row_));
    row_.clear();
  }

  std::size_t width_;
  std::string row_;
  std::vector<std::string> rows_;
};

}  // namespace

std::vector<std::string_view> statusPhrases(std::string_view status) {
  std::vector<std::string_view> phrases;
  while (!status.empty()) {
    std::size_t end = std::string_view::npos;
    for (const std::string_view mark : {", ", ". "})
      end = std::min(end, status.find(mark));
    if (end == std::string_view::npos) {
      phrases.push_back(status);
      break;
    }
    // In "position 2/117, coup 1/116" the comma is at 14: 15 characters are kept, 16 removed.
    phrases.push_back(status.substr(0, end + 1));
    status.remove_prefix(end + 2);
  }
  return phrases;
}

std::vector<std::string> phraseRows(std::string_view status, std::string_view hint,
                                    std::size_t width) {
  RowFiller filler(width);
  for (const std::string_view phrase : statusPhrases(status))
    filler.place(phrase, " ");
  while (!hint.empty()) {
    const std::size_t gap = hint.find(kHintGap);
    filler.place(hint.substr(0, gap), kHintGap);
    hint.remove_prefix(gap == std::string_view::npos ? hint.size() : gap + kHintGap.size());
  }
  return std::move(filler).rows();
}

std::vector<std::string> statusArea(std::string_view status, std::string_view hint,
                                    std::size_t width, std::size_t rows) {
  std::vector<std::string> area = phraseRows(status, "", width);
  const std::vector<std::string> hintRows = phraseRows("", hint, width);
  const auto rightAligned = [width](std::string row, std::string_view text) {
    // Needs `row` and `text` to fit in `width` together, else the unsigned subtraction wraps; both
    // uses below ensure it.
    return row.append(width - row.size() - text.size(), ' ').append(text);
  };
  if (area.size() + hintRows.size() <= rows) {
    area.resize(rows - hintRows.size());
    for (const std::string& row : hintRows)
      area.push_back(rightAligned("", row));
    return area;
  }
  // The hint on the end of the status's last row, where both fit there.
  if (hintRows.size() == 1 && area.size() == rows &&
      area.back().size() + kHintGap.size() + hintRows[0].size() <= width) {
    area.back() = rightAligned(area.back(), hintRows[0]);
    return area;
  }
  // This may give more than `rows` rows.
  return phraseRows(status, hint, width);
}

}  // namespace ondivar
