#include "app/board_file.h"

#include <fstream>
#include <variant>

#include "board/board_reader.h"
#include "console/output.h"

namespace ondivar {

std::optional<int> readBoardFile(const char* path, Board& board, Output& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    out.writeLine("impossible d'ouvrir le fichier");
    return 1;
  }
  BoardReading reading = readBoard(file);
  if (const auto* fault = std::get_if<BoardFault>(&reading)) {
    out.writeLine(fault->message);
    return fault->exitStatus;
  }
  board = std::get<Board>(reading);
  return std::nullopt;
}

}  // namespace ondivar
