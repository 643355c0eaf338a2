// Small helpers for looking at what the program wrote.
#pragma once

#include <sstream>
#include <string>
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

}  // namespace ondivar::testing
