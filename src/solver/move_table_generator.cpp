// Writes the move table's data as C++ source, for solver/move_table.cpp:
// every move of every pair of free cells, in the search's order, as the
// move generators make them. Run at build time, so that the compiler does
// not have to work the table out.
// Usage: move_table_generator OUTPUT_FILE
#include <cstdio>
#include <vector>

#include "solver/move_table_rules.h"

int main(int argc, char** argv) {
  using namespace ondivar;
  if (argc != 2) {
    std::fputs("usage: move_table_generator OUTPUT_FILE\n", stderr);
    return 2;
  }
  std::vector<int> pairs;
  std::vector<TableMove> moves;
  move_table_rules::forEachMove([&](int pair, const TableMove& move) {
    pairs.push_back(pair);
    moves.push_back(move);
  });
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "// Written by move_table_generator at build time; not to be edited.\n");
  std::fprintf(out, "constexpr int kMoveCount = %zu;\n", moves.size());
  std::fprintf(out, "constexpr std::uint16_t kPairBegin[kFreePairCount + 1] = {");
  std::size_t at = 0;
  for (int pair = 0; pair <= kFreePairCount; ++pair) {
    while (at < pairs.size() && pairs[at] < pair)
      ++at;
    std::fprintf(out, "%s%zu", pair == 0 ? "" : ", ", at);
  }
  std::fprintf(out, "};\n");
  std::fprintf(out, "constexpr TableMove kMoves[kMoveCount] = {\n");
  for (const TableMove& move : moves) {
    std::fprintf(out, "    {%d, CellCode{%d}, %d, %d, %luu, {{", move.anchor,
                 static_cast<int>(move.code), move.nextPair, move.slide,
                 static_cast<unsigned long>(move.hashStep));
    for (int cell = 0; cell < kBoardCells; ++cell)
      std::fprintf(out, "%sCellCode{%d}", cell == 0 ? "" : ", ",
                   static_cast<int>(move.cellChange[cell]));
    std::fprintf(out, "}}},\n");
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
