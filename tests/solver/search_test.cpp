#include "solver/search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/design_search.h"
#include "support/program_run.h"
#include "support/program_texts.h"
#include "support/reference_search.h"
#include "support/search_run.h"
#include "support/signatures.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::boardFromLetters;

const Board kExample = boardFromLetters("GLLH GLLH IJJK ICDK EABF");
const Board kSolvedStart = boardFromLetters("GHIJ GHIJ KKCD ALLE BLLF");

using testing::SearchRun;

SearchRun search(const Board& start) { return testing::runSearch(start); }

// A search whose announcements are kept.
struct Announcing {
  std::vector<std::uint32_t> announced;
  SearchForTesting search;
  explicit Announcing(const Board& start)
      : search(start, [this](std::uint32_t moves) { announced.push_back(moves); }) {}
};

TEST(Round, ABoundNotAboveTheFrontierExaminesNothing) {
  Announcing run(kSolvedStart);
  EXPECT_TRUE(run.search.runRound(0)) << "nothing left at the bound: over";
  EXPECT_TRUE(run.announced.empty());
  EXPECT_FALSE(run.search.solved());
  EXPECT_EQ(run.search.table().positionCount(), 1u);
}

TEST(Round, SuccessorsAtTheBoundAreStoredButNotExpanded) {
  Announcing run(kExample);
  EXPECT_FALSE(run.search.runRound(1)) << "the four successors are the next frontier";
  const PositionTable& table = run.search.table();
  EXPECT_EQ(table.positionCount(), 5u);
  for (const char* letters : {"GLLH GLLH IJJK IADK ECBF", "GLLH GLLH IJJK ICAK EBDF",
                              "GLLH GLLH IJJK ICDK AEBF", "GLLH GLLH IJJK ICDK EAFB"}) {
    const PositionRecord* record = table.findForTesting(boardFromLetters(letters));
    ASSERT_NE(record, nullptr) << letters;
    EXPECT_EQ(record->depth, 1u);
    EXPECT_EQ(table.parentOfForTesting(*record), kExample);
  }
  EXPECT_TRUE(run.announced.empty());
}

TEST(Round, SolvedStartIsAnnouncedAtZeroMoves) {
  Announcing run(kSolvedStart);
  EXPECT_TRUE(run.search.runRound(5));
  EXPECT_EQ(run.announced, std::vector<std::uint32_t>{0});
  EXPECT_TRUE(run.search.solved());
  EXPECT_EQ(run.search.bound(), 0u) << "lowered to the solution's depth";
  const SearchOutcome outcome = run.search.outcome();
  EXPECT_EQ(outcome.solutionPath, std::vector<Board>{kSolvedStart});
  EXPECT_EQ(outcome.positionCount, 1u);
}

TEST(Round, GoalAtTheBoundWaitsForTheNextRound) {
  // A start whose shortest solution is exactly five moves.
  const Board start = boardFromLetters("GGHH IIJJ KABC KDLL EFLL");
  ASSERT_EQ(testing::breadthFirst(start).goalDistance, 5u);
  Announcing run(start);
  EXPECT_FALSE(run.search.runRound(5));
  EXPECT_FALSE(run.search.solved());
  EXPECT_TRUE(run.announced.empty());
  std::uint32_t goalsAtTheBound = 0;
  for (std::uint32_t bucket = 0; bucket < kBucketCount; ++bucket) {
    for (const PositionRecord& record : run.search.table().chainForTesting(bucket)) {
      if (isGoal(record.board)) {
        EXPECT_EQ(record.depth, 5u);
        ++goalsAtTheBound;
      }
    }
  }
  EXPECT_GT(goalsAtTheBound, 0u);
  EXPECT_TRUE(run.search.runRound(11));
  ASSERT_FALSE(run.announced.empty()) << "the goal at the bound is found in the next round";
  EXPECT_EQ(run.announced.back(), 5u) << "shorter each time, down to the fewest";
}

// The records met at the bound that a shorter way has taken since are
// dropped whenever the list fills, before it grows: on the example, whose
// largest frontier is 710, the lists never outgrow their first room. Kept
// all, they would grow past it and cost a dozen more page faults.
TEST(Search, ItsListsKeepTheirFirstRoomOnTheExample) {
  SearchForTesting search(kExample);
  search.run();
  EXPECT_LE(search.listRoom(), 1024u);
}

// The whole search, as the program calls it: the outcome by value.
TEST(Search, SolveAnswersThePathAndTheFigures) {
  std::vector<std::uint32_t> announced;
  const SearchOutcome outcome =
      solve(kSolvedStart, [&announced](std::uint32_t moves) { announced.push_back(moves); });
  EXPECT_TRUE(outcome.solved);
  EXPECT_EQ(outcome.solutionPath, std::vector<Board>{kSolvedStart});
  EXPECT_EQ(outcome.positionCount, 1u);
  EXPECT_EQ(outcome.collisionCount, 0u);
  EXPECT_EQ(announced, std::vector<std::uint32_t>{0});
  const SearchOutcome none = solve(boardFromLetters("LLAC LLBD GGHH EIJK FIJK"));
  EXPECT_FALSE(none.solved);
  EXPECT_TRUE(none.solutionPath.empty());
}

// The example's figures fingerprint the rounds, the cell scan, first-way-
// wins and the reversed frontier: walking the frontier in scan order, for
// one, finds 118 moves first. The order of one piece's own moves barely
// moves them (a 1x1 piece's right before its left leaves every example's
// output unchanged); Moves.AgreeWithANaiveMoveFinderOnEveryBoard pins it.
TEST(Search, ExampleFingerprint) {
  const SearchRun run = search(kExample);
  EXPECT_EQ(run.announced, testing::kExampleAnnounced);
  EXPECT_EQ(run.positions, testing::kExampleSignature.positions);
  EXPECT_EQ(run.collisions, testing::kExampleSignature.collisions);
  const std::string summary = testing::summaryLines(testing::kExampleSignature);
  const std::string expected = testing::solutionLines() + summary;
  EXPECT_EQ(testing::maskTime(run.output).substr(0, expected.size()), expected);
  const SearchRun none = search(
      boardFromLetters(testing::readFile(std::string(ONDIVAR_EXAMPLES) + "/no-solution.txt")));
  EXPECT_EQ(none.positions, testing::kNoSolutionSignature.positions);
  EXPECT_EQ(none.collisions, testing::kNoSolutionSignature.collisions);
}

TEST(Search, SolvedStart) {
  const SearchRun run = search(kSolvedStart);
  EXPECT_EQ(run.announced, std::vector<std::uint32_t>{0});
  EXPECT_EQ(run.positions, 1u);
  EXPECT_EQ(run.collisions, 0u);
  EXPECT_NE(run.output.find("\n1 positions differentes envisagees.(0collisions)\n"),
            std::string::npos);
  EXPECT_NE(run.output.find("\nEstimation de la memoire utilisee: 390 ko.\n\n"), std::string::npos);
}

TEST(Search, UnreachableGoalEndsWithTheBanner) {
  // The 2x2 piece can never leave the top left corner.
  const Board start = boardFromLetters("LLAC LLBD GGHH EIJK FIJK");
  const auto reference = testing::breadthFirst(start);
  ASSERT_FALSE(reference.goalDistance.has_value());
  const SearchRun run = search(start);
  EXPECT_TRUE(run.announced.empty());
  EXPECT_FALSE(run.solved);
  EXPECT_EQ(run.positions, reference.reachableCount);
  const std::string ending = "*-*-*-*-*-*-\nPas de solutions!!\n*-*-*-*-*-*-\n";
  ASSERT_GE(run.output.size(), ending.size());
  EXPECT_EQ(run.output.substr(run.output.size() - ending.size()), ending);
  EXPECT_EQ(run.output.find("Appuyez"), std::string::npos);
}

// Checks one run of the program against the model's answer for its start.
void expectAgreement(const Board& board, std::optional<std::uint32_t> goalDistance,
                     std::size_t reachableCount) {
  const SearchRun run = search(board);
  ASSERT_EQ(run.solved, goalDistance.has_value());
  if (goalDistance) {
    ASSERT_FALSE(run.announced.empty());
    EXPECT_EQ(run.announced.back(), *goalDistance);
    for (std::size_t k = 1; k < run.announced.size(); ++k) {
      EXPECT_LT(run.announced[k], run.announced[k - 1]) << "each announcement shorter";
    }
    // The replay shows the last announced solution, not an earlier, longer one.
    EXPECT_EQ(testing::countOf(run.output, testing::kPrompt), *goalDistance + 1);
  } else {
    EXPECT_TRUE(run.announced.empty());
    EXPECT_EQ(run.positions, reachableCount);
    EXPECT_NE(run.output.find("Pas de solutions!!"), std::string::npos);
  }
}

// Every board of the examples folder: the fewest moves, or no solution and
// every reachable position counted, as the breadth-first model finds.
TEST(Search, ExampleBoardsAgreeWithBreadthFirstSearch) {
  int boards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ONDIVAR_EXAMPLES)) {
    SCOPED_TRACE(entry.path().filename().string());
    const Board start = boardFromLetters(testing::readFile(entry.path()));
    const auto reference = testing::breadthFirst(start);
    expectAgreement(start, reference.goalDistance, reference.reachableCount);
    ++boards;
  }
  EXPECT_GE(boards, 8);
}

// The program against a plain breadth-first search, on boards reached by
// random walks from every mix of pieces.
TEST(Search, AgreesWithBreadthFirstSearchAlongRandomWalks) {
  std::mt19937 random(2026);
  for (const auto& letters : testing::startsOfEveryMix()) {
    SCOPED_TRACE(letters);
    const Board start = boardFromLetters(letters);
    const testing::Component component = testing::componentOf(start);
    for (int walk = 0; walk < 20; ++walk) {
      const Board board = testing::randomWalk(start, 1 + walk * 9, random);
      const auto distance = component.goalDistance.find(board);
      expectAgreement(board,
                      distance == component.goalDistance.end()
                          ? std::nullopt
                          : std::optional<std::uint32_t>(distance->second),
                      component.members.size());
    }
  }
}

// The same on boards laid at random, many of them in components without a
// goal position.
TEST(Search, AgreesWithBreadthFirstSearchOnRandomBoards) {
  std::mt19937 random(13);
  int unsolvable = 0;
  for (int k = 0; k < 30; ++k) {
    const Board board = testing::randomBoard(random);
    const auto reference = testing::breadthFirst(board);
    if (!reference.goalDistance) ++unsolvable;
    expectAgreement(board, reference.goalDistance, reference.reachableCount);
  }
  EXPECT_GT(unsolvable, 5) << "the sample should hold boards without solution";
}

// The whole table after the search, bucket by bucket and link by link, with
// every record's parent and depth, against the search as designed. This holds
// every shortcut of the search at once: the move table, the hash carried from
// parent to successor, the move back that is not offered, the frontier
// kept from the records met at the bound, the collisions counted as they
// come. The model keeps its own rounds (bounds 5, 11, 17, ...) on purpose:
// a change to the search's rounds shows here as a table that differs from
// the design's.
// The boards fill the table from bucket 0 to the last.
TEST(Search, TableEqualsTheDesignedSearchLinkByLink) {
  std::mt19937 random(7);
  std::vector<std::pair<std::string, Board>> starts;
  for (const char* name : {"plateau.txt", "no-solution.txt", "longest-2-lying.txt"}) {
    starts.emplace_back(
        name, boardFromLetters(testing::readFile(std::string(ONDIVAR_EXAMPLES "/") + name)));
  }
  for (int k = 0; k < 4; ++k)
    starts.emplace_back("random board " + std::to_string(k), testing::randomBoard(random));
  // Two frontier records of one bucket whose walks reach the same boards:
  // their order within the bucket shows in the table.
  starts.emplace_back("two frontier records of one bucket",
                      boardFromLetters("ACDBGHLLGHLLIIJJEKKF"));
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name + ", start " + testing::codesOf(start));
    const testing::DesignSearch design = testing::designSearch(start);
    Announcing run(start);
    const SearchOutcome outcome = run.search.run();
    ASSERT_EQ(outcome.positionCount, design.positions);
    EXPECT_EQ(outcome.collisionCount, design.collisions);
    EXPECT_EQ(outcome.solved, design.solved);
    EXPECT_EQ(run.announced, design.announced);
    const PositionTable& table = run.search.table();
    std::string firstDifference;
    std::uint32_t differing = 0;
    bool lowBucketsUsed = false, highBucketsUsed = false;
    for (std::uint32_t bucket = 0; bucket < kBucketCount; ++bucket) {
      const auto& chain = design.buckets[bucket];
      if (!chain.empty()) {
        lowBucketsUsed |= bucket < 64;
        highBucketsUsed |= bucket >= kBucketCount - 64;
      }
      std::size_t link = 0;
      for (const PositionRecord& record : table.chainForTesting(bucket)) {
        const bool same = link < chain.size() && record.board == chain[link].board &&
                          table.parentOfForTesting(record) == chain[link].parent &&
                          record.depth == chain[link].depth;
        if (!same && differing++ == 0) {
          firstDifference = "bucket " + std::to_string(bucket) + ", link " + std::to_string(link) +
                            ": the program has " + testing::codesOf(record.board) + " at depth " +
                            std::to_string(record.depth);
          if (link < chain.size()) {
            firstDifference += ", the design " + testing::codesOf(chain[link].board) +
                               " at depth " + std::to_string(chain[link].depth);
          }
        }
        ++link;
      }
      if (link != chain.size() && differing++ == 0) {
        firstDifference = "bucket " + std::to_string(bucket) + " holds " + std::to_string(link) +
                          " records, the design's " + std::to_string(chain.size());
      }
    }
    EXPECT_EQ(differing, 0u) << "first: " << firstDifference;
    if (design.positions > 20000) {
      EXPECT_TRUE(lowBucketsUsed && highBucketsUsed) << "a large table reaches both ends";
    }
  }
}

}  // namespace
}  // namespace ondivar
