#include "app/board_file.h"

#include <cerrno>
#include <fstream>
#include <new>
#include <variant>

#include "board/board_reader.h"
#include "console/output.h"

namespace ondivar {

std::optional<int> readBoardFile(const char* path, Board& board, Output& out) {
  // A buffer of our own, so that opening allocates nothing but the C
  // library's handle; a handle that could not be allocated is exhausted
  // memory, not a file that cannot be opened.
  char buffer[4096];
  std::ifstream file;
  file.rdbuf()->pubsetbuf(buffer, sizeof buffer);
  errno = 0;
  file.open(path, std::ios::binary);
  if (!file) {
    if (errno == ENOMEM) throw std::bad_alloc();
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
