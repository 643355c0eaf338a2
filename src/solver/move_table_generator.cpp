// Writes the move table's data as C++ source, for solver/move_table.cpp:
// every move of every pair of free cells, in the search's order, as the
// move generators make them, and each pair's anchors with the moves of each
// code there. Run at build time, so that the compiler does not have to work
// the table out. Fails, and so fails the build, when a move has no single
// move back among its successor's moves, a pair has too many moves for a
// MoveSet, or one anchor's moves do not come together.
// Usage: move_table_generator OUTPUT_FILE
#include <array>
#include <cstdio>
#include <vector>

#include "solver/move_table_rules.h"

namespace {

using namespace ondivar;

struct PairMoves {
  std::vector<TableMove> moves;
  std::vector<int> slides;
  std::vector<AnchorProbe> probes;
};

bool fail(const char* what, int pair) {
  std::fprintf(stderr, "move_table_generator: %s (pair %d)\n", what, pair);
  return false;
}

bool fillUndoAndProbes(std::array<PairMoves, kFreePairCount>& pairs) {
  for (int pair = 0; pair < kFreePairCount; ++pair) {
    PairMoves& here = pairs[pair];
    if (here.moves.size() > kMostMovesOfAPair) return fail("more moves than a MoveSet holds", pair);
    for (std::size_t k = 0; k < here.moves.size(); ++k) {
      TableMove& move = here.moves[k];
      const PairMoves& next = pairs[move.nextPair];
      int backs = 0;
      for (std::size_t j = 0; j < next.moves.size(); ++j) {
        if (next.slides[j] != here.slides[k]) continue;
        move.undo = static_cast<std::uint8_t>(j);
        ++backs;
      }
      if (backs != 1) return fail("a move without a single move back", pair);
      // The moves of one anchor come together, each generator's in a row.
      if (here.probes.empty() || here.probes.back().anchor != move.anchor) {
        for (const AnchorProbe& probe : here.probes) {
          if (probe.anchor == move.anchor) return fail("an anchor met twice", pair);
        }
        here.probes.push_back(AnchorProbe{move.anchor, {}});
      }
      here.probes.back().movesByCode[static_cast<int>(move.code)] |= static_cast<MoveSet>(1u << k);
    }
  }
  return true;
}

void writeBegins(std::FILE* out, const char* name,
                 const std::array<PairMoves, kFreePairCount>& pairs,
                 std::size_t (*sizeOf)(const PairMoves&)) {
  std::fprintf(out, "constexpr std::uint16_t %s[kFreePairCount + 1] = {0", name);
  std::size_t at = 0;
  for (const PairMoves& pair : pairs) {
    at += sizeOf(pair);
    std::fprintf(out, ", %zu", at);
  }
  std::fprintf(out, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: move_table_generator OUTPUT_FILE\n", stderr);
    return 2;
  }
  static std::array<PairMoves, kFreePairCount> pairs;
  std::size_t moveCount = 0;
  move_table_rules::forEachMove([&](int pair, const TableMove& move, int slide) {
    pairs[pair].moves.push_back(move);
    pairs[pair].slides.push_back(slide);
    ++moveCount;
  });
  if (!fillUndoAndProbes(pairs)) return 1;
  std::size_t probeCount = 0;
  for (const PairMoves& pair : pairs)
    probeCount += pair.probes.size();

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "// Written by move_table_generator at build time; not to be edited.\n");
  writeBegins(out, "kMoveBegin", pairs, [](const PairMoves& pair) { return pair.moves.size(); });
  std::fprintf(out, "constexpr TableMove kMoves[%zu] = {\n", moveCount);
  for (const PairMoves& pair : pairs) {
    for (const TableMove& move : pair.moves) {
      std::fprintf(out, "    {%d, CellCode{%d}, %d, %d, %luu, {{", move.anchor,
                   static_cast<int>(move.code), move.nextPair, move.undo,
                   static_cast<unsigned long>(move.hashStep));
      for (int cell = 0; cell < kBoardCells; ++cell)
        std::fprintf(out, "%sCellCode{%d}", cell == 0 ? "" : ", ",
                     static_cast<int>(move.cellChange[cell]));
      std::fprintf(out, "}}},\n");
    }
  }
  std::fprintf(out, "};\n");
  writeBegins(out, "kProbeBegin", pairs, [](const PairMoves& pair) { return pair.probes.size(); });
  std::fprintf(out, "constexpr AnchorProbe kProbes[%zu] = {\n", probeCount);
  for (const PairMoves& pair : pairs) {
    for (const AnchorProbe& probe : pair.probes) {
      std::fprintf(out, "    {%d, {{", probe.anchor);
      for (int code = 0; code < kCellCodeCount; ++code)
        std::fprintf(out, "%s%d", code == 0 ? "" : ", ", probe.movesByCode[code]);
      std::fprintf(out, "}}},\n");
    }
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
