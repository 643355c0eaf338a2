// Small helpers for looking at what the program wrote.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ondivar::testing {

// The lines of `text`, without their line breaks.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// How many times `what` stands in `text`.
inline std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// Whether `bytes` hold a cursor-up sequence, ESC [ digits A.
inline bool movesTheCursorUp(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789", at + 2);
    if (end != std::string::npos && bytes[end] == 'A') return true;
  }
  return false;
}

// `line` with every byte that would not show as itself escaped: "\0" for
// the byte 0, "\xNN" for other control bytes.
inline std::string visible(const std::string& line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      shown.append("\\0");
    } else if (byte < 0x20 || byte == 0x7f) {
      shown.append("\\x");
      shown.push_back(kHex[byte >> 4]);
      shown.push_back(kHex[byte & 0xf]);
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

// `line` without the reverse-video and reset sequences that a terminal
// picture may hold, and the columns (of the line without them) written in
// reverse video. Fails the test when the line ends still reversed.
inline std::pair<std::string, std::vector<int>> strippedLine(const std::string& line) {
  static constexpr std::string_view kReverse = "\x1b[7m";
  static constexpr std::string_view kReset = "\x1b[0m";
  std::string plain;
  std::vector<int> marked;
  bool reversed = false;
  for (std::size_t at = 0; at < line.size();) {
    if (line.compare(at, kReverse.size(), kReverse) == 0) {
      reversed = true;
      at += kReverse.size();
    } else if (line.compare(at, kReset.size(), kReset) == 0) {
      reversed = false;
      at += kReset.size();
    } else {
      if (reversed) marked.push_back(static_cast<int>(plain.size()));
      plain += line[at++];
    }
  }
  EXPECT_FALSE(reversed) << "attributes reset before the end of the line";
  return {plain, marked};
}

// For EXPECT_TRUE: success when `actual` is `expected` byte for byte;
// otherwise the first line where they part, with its number and both
// versions, not the whole texts.
inline ::testing::AssertionResult sameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const std::vector<std::string> got = linesOf(actual), want = linesOf(expected);
  std::size_t line = 0;
  while (line < got.size() && line < want.size() && got[line] == want[line])
    ++line;
  const auto quoted = [](const std::vector<std::string>& lines, std::size_t at) {
    if (at >= lines.size()) return std::string("(no more lines)");
    std::string text(1, '"');
    text.append(visible(lines[at]));
    text.push_back('"');
    return text;
  };
  auto failure = ::testing::AssertionFailure();
  failure << "the texts part at line " << line + 1 << " (of " << got.size() << " and "
          << want.size() << " expected):\n  actual:   " << quoted(got, line)
          << "\n  expected: " << quoted(want, line);
  if (line == got.size() && line == want.size())
    failure << "\n  (only the last line break differs)";
  return failure;
}

}  // namespace ondivar::testing
