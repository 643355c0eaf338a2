// Arbitrary bytes as a board file. Whatever they hold, the reader answers
// either a board that keeps every rule of a valid board, or exactly one of
// its faults with that fault's status, and the same answer each time,
// whether it gets them at once or one at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <variant>

#include "board/board_reader.h"

namespace {

bool isKnownFault(const ondivar::BoardFault& fault) {
  static const std::regex kLetterFaults(
      "fichier incomplet! Il manque ([1-9]|1[0-9]|20) lettres|trop de [A-L]");
  static const std::regex kShapeFaults(
      "L'ondivar est cense etre un carre de 2x2!|Rectangle [G-K] separe en deux!");
  if (fault.exitStatus == 1) return std::regex_match(fault.message, kLetterFaults);
  if (fault.exitStatus == -1) return std::regex_match(fault.message, kShapeFaults);
  return false;
}

// The bytes in one piece, or a byte at a time as from a pipe.
ondivar::BoardReading read(const std::string& bytes, bool byteByByte) {
  if (!byteByByte) return ondivar::readBoard(bytes);
  ondivar::BoardReader reader;
  for (std::size_t at = 0; at < bytes.size() && !reader.done(); ++at)
    reader.take(std::string_view(bytes).substr(at, 1));
  return reader.result();
}

bool sameAnswer(const ondivar::BoardReading& a, const ondivar::BoardReading& b) {
  if (a.index() != b.index()) return false;
  if (const auto* board = std::get_if<ondivar::Board>(&a))
    return *board == std::get<ondivar::Board>(b);
  const auto& first = std::get<ondivar::BoardFault>(a);
  const auto& second = std::get<ondivar::BoardFault>(b);
  return first.message == second.message && first.exitStatus == second.exitStatus;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const ondivar::BoardReading reading = read(bytes, false);
  if (const auto* board = std::get_if<ondivar::Board>(&reading)) {
    if (!ondivar::findInvariantBreach(*board).empty()) std::abort();
  } else if (!isKnownFault(std::get<ondivar::BoardFault>(reading))) {
    std::abort();
  }
  if (!sameAnswer(reading, read(bytes, false)) || !sameAnswer(reading, read(bytes, true)))
    std::abort();
  return 0;
}
