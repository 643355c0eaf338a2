// The example boards, read as the program reads them.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <variant>

#include "board/board_reader.h"

namespace ondivar {

struct ExampleFile {
  Board board;
  BoardLetters letters;
};

// A file that does not open gives an empty text, in which the reader finds no board, so a missing
// name and a faulty board both end in the same std::runtime_error. ONDIVAR_EXAMPLES is joined to
// the name with a slash.
inline ExampleFile exampleFile(const std::string& name) {
  std::ifstream file(std::string(ONDIVAR_EXAMPLES) + "/" + name);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  BoardReader reader;
  reader.take(text);
  BoardReading reading = reader.result();
  if (!std::holds_alternative<Board>(reading)) throw std::runtime_error("bad example " + name);
  return {std::get<Board>(reading), reader.letters()};
}

inline Board exampleBoard(const std::string& name) { return exampleFile(name).board; }

}  // namespace ondivar
