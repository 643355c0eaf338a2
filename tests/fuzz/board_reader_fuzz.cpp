// Arbitrary bytes as a board file. The reader must answer what a plain
// model of the board rules says (the board, or the one fault with its
// status), and the same whether it gets the bytes at once or one at a time.
// The library is built with the fuzzer's coverage, the sanitizers and the
// standard library's assertions, so a slip inside the reader shows too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/board_reader.h"
#include "support/board_rules.h"

namespace {

// The bytes a byte at a time, as from a pipe.
ondivar::BoardReading readByteByByte(std::string_view bytes) {
  ondivar::BoardReader reader;
  for (std::size_t at = 0; at < bytes.size() && !reader.done(); ++at)
    reader.take(bytes.substr(at, 1));
  return reader.result();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ondivar::BoardReading expected = ondivar::testing::expectedReading(bytes);
  if (!ondivar::testing::sameReading(ondivar::readBoard(bytes), expected)) std::abort();
  if (!ondivar::testing::sameReading(readByteByByte(bytes), expected)) std::abort();
  return 0;
}
