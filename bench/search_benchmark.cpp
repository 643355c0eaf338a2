// Benchmarks of the search: whole runs on the example boards, an offer to a
// warm table, and the move generators.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <span>
#include <string>
#include <vector>

#include "board/board_reader.h"
#include "examples.h"
#include "solver/board_hash.h"
#include "solver/move_table.h"
#include "solver/moves.h"
#include "solver/search.h"

namespace ondivar {
namespace {

// The board is read once, outside the loop, so each iteration times a complete solve from the same
// start. Handing positionCount to DoNotOptimize keeps the result in use, so the call cannot be
// dropped as dead code.
void wholeSearch(benchmark::State& state, const std::string& name) {
  const Board start = exampleBoard(name);
  for (auto _ : state) {
    benchmark::DoNotOptimize(solve(start).positionCount);
  }
}

BENCHMARK_CAPTURE(wholeSearch, plateau, std::string("plateau.txt"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeSearch, longest_1_lying, std::string("longest-1-lying.txt"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeSearch, longest_2_lying, std::string("longest-2-lying.txt"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeSearch, longest_3_lying, std::string("longest-3-lying.txt"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeSearch, longest_4_lying, std::string("longest-4-lying.txt"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeSearch, no_solution, std::string("no-solution.txt"))
    ->Unit(benchmark::kMillisecond);

// The table as the example's search leaves it, and every board in it.
struct SolvedExample {
  SearchForTesting search{exampleBoard("plateau.txt")};
  std::vector<Board> boards;

  SolvedExample() {
    // Must come before the walk below, which copies out what this run put in the table.
    search.run();
    for (std::uint32_t bucket = 0; bucket < kBucketCount; ++bucket) {
      for (const PositionRecord& record : search.table().chainForTesting(bucket))
        boards.push_back(record.board);
    }
  }
};

// The search's commonest offer: a board already stored at a smaller
// depth, which changes nothing.
void offerOnWarmTable(benchmark::State& state) {
  const SolvedExample example;
  const std::vector<Board>& boards = example.boards;
  // A table of its own, filled with 1 where the timed loop passes 0xFFFFFFFF: the stored depth is
  // the smaller one each time, so the table stays as the fill left it, however many iterations
  // run.
  PositionTable table;
  for (const Board& board : boards)
    table.offer(board, 1, 1, boardHash(board));
  std::size_t next = 0;
  for (auto _ : state) {
    const Board& board = boards[next];
    // The hash is computed inside the timed expression, so the figure covers hashing the board as
    // well as the offer.
    benchmark::DoNotOptimize(table.offer(board, 1, 0xFFFFFFFFu, boardHash(board)));
    // Wraps by comparison, without a division: with 3 boards, next goes 0, 1, 2, 0. The board is
    // read before this test, so there must be at least one.
    if (++next == boards.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(offerOnWarmTable);

// Every generator on every anchor of every board the example's search stores.
void moveGenerators(benchmark::State& state) {
  const SolvedExample example;
  const std::vector<Board>& boards = example.boards;
  // One buffer serves all the calls; passing it to DoNotOptimize after each board keeps the
  // generators' writes to it alive.
  Successors successors;
  for (auto _ : state) {
    unsigned moves = 0;
    for (const Board& board : boards) {
      for (std::int8_t row = 0; row < kBoardRows; ++row) {
        for (std::int8_t column = 0; column < kBoardColumns; ++column) {
          moves += movesOfPiece(board[cellIndex(column, row)], column, row, board, successors);
        }
      }
      benchmark::DoNotOptimize(successors);
    }
    benchmark::DoNotOptimize(moves);
  }
  // An item here is a board, not a move: 50 iterations over 1000 boards count as 50000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boards.size()));
}
BENCHMARK(moveGenerators)->Unit(benchmark::kMicrosecond);

// The same boards through the move table, as the search takes them: every
// successor with its hash carried over from the board's.
void moveTable(benchmark::State& state) {
  const SolvedExample example;
  const std::vector<Board>& boards = example.boards;
  // Sized in advance because transform writes through begin() and does not grow the vector. The
  // pairs are found outside the loop, so their cost is not timed.
  std::vector<std::uint8_t> pairs(boards.size());
  std::transform(boards.begin(), boards.end(), pairs.begin(), freePairOf);
  for (auto _ : state) {
    std::uint32_t hashes = 0;
    for (std::size_t k = 0; k < boards.size(); ++k) {
      const std::uint32_t hash = boardHash(boards[k]);
      const TableMove* listed = movesForPair(pairs[k]).data();
      // Each set bit is an index into the list of the same pair, so mask and list must come from
      // one pair. The lowest bit is used, then cleared: 0b10100 gives entry 2, becomes 0b10000,
      // gives entry 4, becomes 0 and ends the loop.
      for (std::uint32_t found = movesOnBoard(boards[k], pairs[k]); found != 0;
           found &= found - 1) {
        const TableMove& move = listed[std::countr_zero(found)];
        Board successor = applyMove(boards[k], move);
        benchmark::DoNotOptimize(successor);
        hashes += hash + move.hashStep;
      }
    }
    // The sum may wrap, which is well defined for unsigned values; it exists only to keep each
    // hash addition in use.
    benchmark::DoNotOptimize(hashes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boards.size()));
}
BENCHMARK(moveTable)->Unit(benchmark::kMicrosecond);

// One successor's hash carried over from its board's, against the hash
// summed again over the successor's 20 cells.
void hashCarriedOver(benchmark::State& state) {
  const SolvedExample example;
  const std::vector<Board>& boards = example.boards;
  const std::span<const TableMove> moves = movesForPair(freePairOf(boards[0]));
  std::uint32_t hash = boardHash(boards[0]);
  std::size_t next = 0;
  for (auto _ : state) {
    // The steps pile up on one running value without going back to the board's hash, so it soon
    // stands for no particular board. What is timed is the addition and the walk through the list.
    hash += moves[next].hashStep;
    benchmark::DoNotOptimize(hash);
    if (++next == moves.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(hashCarriedOver);

// Moves to another board at each iteration and counts one hash per item, which makes its rate
// comparable with that of hashCarriedOver.
void hashSummedAgain(benchmark::State& state) {
  const SolvedExample example;
  const std::vector<Board>& boards = example.boards;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(boardHash(boards[next]));
    if (++next == boards.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(hashSummedAgain);

}  // namespace
}  // namespace ondivar

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
