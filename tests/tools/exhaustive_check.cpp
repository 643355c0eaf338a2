// Runs the search on every one of the 363480 valid boards and checks it
// against the breadth-first model: the last solution announced has the
// fewest moves, each announcement is shorter than the one before, the
// solution path is a chain of single moves from the start to a goal, and a
// board without solution counts exactly its reachable positions. Too slow for
// the test suite (minutes on a few cores); run it by hand after a change to
// the search.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "support/reference_search.h"
#include "support/search_run.h"

namespace {

using ondivar::Board;
namespace model = ondivar::testing;

struct Expected {
  std::uint32_t distance;  // fewest moves to a goal; kNone without one
  std::size_t reachable;
};
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

std::string describe(const Board& board) {
  std::string text;
  for (const auto cell : board.cells)
    text += static_cast<char>('0' + static_cast<int>(cell));
  return text;
}

// Empty when the run agrees with the model, otherwise what differs.
std::string check(const Board& start, const Expected& expected) {
  const model::SearchRun run = model::runSearch(start);
  for (std::size_t k = 1; k < run.announced.size(); ++k) {
    if (run.announced[k] >= run.announced[k - 1]) return "announcements do not shrink";
  }
  if (expected.distance == kNone) {
    if (run.solved || !run.announced.empty()) return "solved a board without solution";
    if (run.positions != expected.reachable) return "wrong number of positions";
    return {};
  }
  if (!run.solved || run.announced.empty()) return "found no solution";
  if (run.announced.back() != expected.distance) return "not the fewest moves";
  if (run.path.size() != expected.distance + 1) return "path of the wrong length";
  if (run.path.front() != start) return "path does not begin at the start";
  if (!ondivar::isGoal(run.path.back())) return "path does not end at a goal";
  for (std::size_t k = 1; k < run.path.size(); ++k) {
    const auto moves = model::naiveMoves(run.path[k - 1]);
    if (std::find(moves.begin(), moves.end(), run.path[k]) == moves.end()) {
      return "path takes a step that is not one move";
    }
  }
  return {};
}

}  // namespace

int main() {
  const std::vector<Board> boards = model::allBoards();
  std::unordered_map<Board, Expected, model::BoardHash> expected;
  for (const Board& board : boards) {
    if (expected.count(board) != 0) continue;
    const model::Component component = model::componentOf(board);
    for (const Board& member : component.members) {
      const auto distance = component.goalDistance.find(member);
      expected[member] = {distance == component.goalDistance.end() ? kNone : distance->second,
                          component.members.size()};
    }
  }
  std::printf("%zu boards, model ready\n", boards.size());

  std::atomic<std::size_t> nextBoard{0};
  std::atomic<std::size_t> failures{0};
  std::mutex printing;
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      for (std::size_t k = nextBoard++; k < boards.size(); k = nextBoard++) {
        const std::string fault = check(boards[k], expected.at(boards[k]));
        if (!fault.empty()) {
          ++failures;
          const std::lock_guard<std::mutex> lock(printing);
          std::printf("board %s: %s\n", describe(boards[k]).c_str(), fault.c_str());
        }
        if (k % 20000 == 0) {
          const std::lock_guard<std::mutex> lock(printing);
          std::printf("%zu boards checked\n", k);
          std::fflush(stdout);
        }
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  std::printf("%zu boards checked, %zu failures\n", boards.size(), failures.load());
  return failures == 0 ? 0 : 1;
}
