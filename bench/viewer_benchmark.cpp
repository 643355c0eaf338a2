// What the viewer writes for a step: the view of each position of a way
// to the goal redrawn over the one before, at 80 columns with reverse
// video, in bytes per step (what a slow line has to carry), beside the
// whole view written again, and the time to work it out.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/replay_words.h"
#include "display/piece_move.h"
#include "display/view_layout.h"
#include "examples.h"
#include "solver/coach.h"

namespace ondivar {
namespace {

constexpr std::size_t kWidth = 80;
constexpr std::size_t kStatusRows = 2;
constexpr std::size_t kHeight = 18;

// The view of each position of the coach's way from the example's start.
std::vector<ViewRows> viewsAlong(const std::string& name) {
  const ExampleFile example = exampleFile(name);
  const std::vector<Board> path = Coach(example.board).pathToGoal(example.board);
  const ReplayWords& words = replayWords();
  std::vector<ViewRows> views;
  BoardPicture picture;
  for (std::size_t at = 0; at < path.size(); ++at) {
    ReplayStep step{at + 1, path.size(), std::nullopt};
    Highlight moved;
    if (at > 0) {
      step.move = moveBetween(path[at - 1], path[at]);
      moved = pieceArea(step.move->kind, step.move->to());
    }
    picture.draw(path[at]);
    views.push_back(viewRows(picture, moved, BlankStyle::Space, words.status(step),
                             words.keyHint(at + 1 == path.size()), kWidth, kStatusRows, kHeight));
  }
  return views;
}

void redrawEachStep(benchmark::State& state, const std::string& name) {
  const std::vector<ViewRows> views = viewsAlong(name);
  std::size_t bytes = 0;
  std::size_t whole = 0;
  for (std::size_t at = 1; at < views.size(); ++at) {
    bytes += redrawBytes(views[at - 1], views[at]).size();
    whole += redrawBytes({}, views[at]).size();
  }
  for (auto _ : state) {
    for (std::size_t at = 1; at < views.size(); ++at)
      benchmark::DoNotOptimize(redrawBytes(views[at - 1], views[at]));
  }
  const auto steps = static_cast<double>(views.size() - 1);
  state.counters["bytes_per_step"] = static_cast<double>(bytes) / steps;
  state.counters["whole_view_bytes"] = static_cast<double>(whole) / steps;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(views.size() - 1));
}

BENCHMARK_CAPTURE(redrawEachStep, plateau, std::string("plateau.txt"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(redrawEachStep, longest_3_lying, std::string("longest-3-lying.txt"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondivar
