// Benchmarks of play: entering it (the coach works out every position
// reachable from the start), and the keys of a game, each with the count
// its status line shows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "display/play.h"
#include "examples.h"
#include "solver/coach.h"

namespace ondivar {
namespace {

void enterPlay(benchmark::State& state, const std::string& name) {
  const ExampleFile example = exampleFile(name);
  for (auto _ : state) {
    const Coach coach(example.board);
    benchmark::DoNotOptimize(startPlay(example.board, example.letters, coach).shortest);
  }
}

BENCHMARK_CAPTURE(enterPlay, plateau, std::string("plateau.txt"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enterPlay, longest_2_lying, std::string("longest-2-lying.txt"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enterPlay, longest_3_lying, std::string("longest-3-lying.txt"))
    ->Unit(benchmark::kMillisecond);

// 200 keys as a player might press them: hints and the arrows that follow
// them, the coach's moves, undos, pieces chosen and moves refused.
std::vector<KeyPress> aGame() {
  const char* const round[] = {"?", "\x1b[A", "\x1b[B", "\x1b[D", "\x1b[C", " ", " ",
                               "u", "g",      "\x1b[A", "c",      "\x1b[B", "u", "?",
                               " ", "l",      "\x1b[C", " ",      "u",      " "};
  std::vector<KeyPress> keys;
  while (keys.size() < 200) {
    for (const char* key : round)
      keys.push_back(pressOf(key));
  }
  keys.resize(200);
  return keys;
}

// Per key: what it does, then the fewest moves that its status shows.
void playAGame(benchmark::State& state, const std::string& name) {
  const ExampleFile example = exampleFile(name);
  const Coach coach(example.board);
  const std::vector<KeyPress> keys = aGame();
  for (auto _ : state) {
    PlayState play = startPlay(example.board, example.letters, coach);
    for (const KeyPress& key : keys) {
      playKey(play, key, coach);
      benchmark::DoNotOptimize(coach.distance(play.board));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}

BENCHMARK_CAPTURE(playAGame, plateau, std::string("plateau.txt"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(playAGame, longest_2_lying, std::string("longest-2-lying.txt"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(playAGame, longest_3_lying, std::string("longest-3-lying.txt"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondivar
