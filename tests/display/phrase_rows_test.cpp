// The status line and its key hint broken into rows: a table of the
// breaks a reader expects, the exact fits among them, then every width from
// 15 to 200 for every kind of status the viewer and play show.
#include "display/phrase_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay_words.h"
#include "display/replay.h"

namespace ondivar {
namespace {

using Rows = std::vector<std::string>;

const std::string kMove10 =
    "position 10/117, coup 9/116 : un rectangle debout de la ligne 4, colonne 1 monte";
const std::string kGoal =
    "position 117/117, coup 116/116 : le grand carre de la ligne 4, colonne 1 va a droite. "
    "Resolu en 116 coups!";
const std::string kHint = "Espace/b: suivant/retour  e: jouer  h: aide  q: quitter";

TEST(PhraseRows, BreakWhereAReaderExpects) {
  const struct {
    const char* name;
    std::string status;
    std::string hint;
    std::size_t width;
    Rows rows;
  } cases[] = {
      {"all on one row",
       "position 1/117 : depart",
       "q: quitter",
       80,
       {"position 1/117 : depart  q: quitter"}},
      {"the hint fits exactly after the status",
       "position 1/117 : depart",
       kHint,
       80,
       {"position 1/117 : depart  " + kHint}},
      {"one column less: the hint's last phrase on a row of its own",
       "position 1/117 : depart",
       kHint,
       79,
       {"position 1/117 : depart  Espace/b: suivant/retour  e: jouer  h: aide", "q: quitter"}},
      {"after the comma, not inside the move's words",
       kMove10,
       "",
       70,
       {"position 10/117, coup 9/116 : un rectangle debout de la ligne 4,", "colonne 1 monte"}},
      {"a phrase that exactly fills a row",
       kMove10,
       "",
       64,
       {"position 10/117, coup 9/116 : un rectangle debout de la ligne 4,", "colonne 1 monte"}},
      {"one column less: that phrase on a row of its own",
       kMove10,
       "",
       63,
       {"position 10/117,", "coup 9/116 : un rectangle debout de la ligne 4, colonne 1 monte"}},
      {"a phrase longer than a row broken between words, filling the rows",
       kMove10,
       "",
       30,
       {"position 10/117, coup 9/116 :", "un rectangle debout de la", "ligne 4, colonne 1 monte"}},
      {"the goal at 80 columns, sentence and hint on the second row",
       kGoal,
       "q: terminer  b: retour  g: debut",
       80,
       {"position 117/117, coup 116/116 : le grand carre de la ligne 4,",
        "colonne 1 va a droite. Resolu en 116 coups!  q: terminer  b: retour  g: debut"}},
      {"at 40 columns",
       kMove10,
       "q: quitter",
       40,
       {"position 10/117, coup 9/116 : un", "rectangle debout de la ligne 4,",
        "colonne 1 monte  q: quitter"}},
      {"a word that exactly fills a row",
       "un rectangle debout",
       "",
       9,
       {"un", "rectangle", "debout"}},
      {"a word longer than a row, the one place a word is cut",
       "rectangles",
       "",
       9,
       {"rectangle", "s"}},
      {"no status, a hint alone", "", "e: jouer  q: quitter", 10, {"e: jouer", "q: quitter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(phraseRows(c.status, c.hint, c.width), c.rows);
  }
}

TEST(PhraseRows, StatusPhrasesEndAtACommaOrAFullStop) {
  EXPECT_EQ(statusPhrases(kGoal),
            (std::vector<std::string_view>{"position 117/117,",
                                           "coup 116/116 : le grand carre de la ligne 4,",
                                           "colonne 1 va a droite.", "Resolu en 116 coups!"}));
  EXPECT_EQ(statusPhrases("coup 1, au mieux encore 3 coups"),
            (std::vector<std::string_view>{"coup 1,", "au mieux encore 3 coups"}));
  EXPECT_TRUE(statusPhrases("").empty());
}

// Every status the viewer can show (each kind of move each way, forward,
// back, at the goal, with either hint or a count) and play's, at every
// width: rows no wider than the window that read back as the text, each
// phrase that fits a row whole on one, and no row ended early.
TEST(PhraseRows, EveryStatusAtEveryWidthBreaksOnlyBetweenWords) {
  const ReplayWords& words = replayWords();
  std::vector<std::pair<std::string, std::string>> texts;
  for (const CellCode kind : {CellCode::Small, CellCode::Wide, CellCode::Tall, CellCode::Big}) {
    for (const Direction way :
         {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
      const PieceMove move{kind, 13, way};
      for (const ReplayStep& step : {ReplayStep{1, 117, std::nullopt}, ReplayStep{10, 117, move},
                                     ReplayStep{9, 117, move, true}, ReplayStep{117, 117, move}}) {
        const std::string status = words.status(step);
        texts.emplace_back(status, words.keyHint(step.position == step.positions));
        texts.emplace_back(status, words.countHint(42));
      }
    }
  }
  texts.emplace_back(words.playStatus({12, 40, 44, PlayNote::Hint,
                                       PieceMove{CellCode::Tall, 4, Direction::Down}, 'G', 'G'}),
                     words.playKeyHint());
  texts.emplace_back(words.playStatus({3, 0, 2, PlayNote::Taken, std::nullopt, 0, 'J'}),
                     words.playKeyHint());
  for (const auto& [status, hint] : texts) {
    // The phrases, each with what joins it to the one before.
    struct Phrase {
      std::string text;
      std::string joiner;
      std::size_t start = 0;  // in the whole text
    };
    std::vector<Phrase> phrases;
    for (const std::string_view phrase : statusPhrases(status))
      phrases.push_back({std::string(phrase), phrases.empty() ? "" : " "});
    for (std::size_t start = 0; start < hint.size();) {
      const std::size_t gap = std::min(hint.find("  ", start), hint.size());
      phrases.push_back({hint.substr(start, gap - start), phrases.empty() ? "" : "  "});
      start = gap + 2;
    }
    std::string whole;
    for (Phrase& phrase : phrases) {
      whole.append(phrase.joiner);
      phrase.start = whole.size();
      whole.append(phrase.text);
    }
    for (std::size_t width = 15; width <= 200; ++width) {
      SCOPED_TRACE(whole + " at " + std::to_string(width));
      const Rows rows = phraseRows(status, hint, width);
      ASSERT_FALSE(rows.empty());
      // Read back: each break stands where the text has a blank or two.
      std::vector<std::size_t> starts;
      std::size_t at = 0;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_LE(rows[k].size(), width);
        if (k > 0) {
          ASSERT_EQ(whole[at], ' ') << "a break inside a word, before row " << k;
          at += whole.compare(at, 2, "  ") == 0 ? 2 : 1;
        }
        ASSERT_EQ(whole.compare(at, rows[k].size(), rows[k]), 0) << "row " << k;
        starts.push_back(at);
        at += rows[k].size();
      }
      EXPECT_EQ(at, whole.size());
      // Whole phrases where they fit on a row.
      for (const Phrase& phrase : phrases) {
        if (phrase.text.size() > width) continue;
        bool onOneRow = false;
        for (const std::string& row : rows)
          onOneRow = onOneRow || row.find(phrase.text) != std::string::npos;
        EXPECT_TRUE(onOneRow) << "broken: " << phrase.text;
      }
      // A row ends only where what comes next would not fit on it: the
      // next phrase whole, or the next word of one longer than a row.
      for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        const std::string& next = rows[k + 1];
        std::string joiner = " ";
        std::string comes = next.substr(0, next.find(' '));
        for (const Phrase& phrase : phrases) {
          if (phrase.start != starts[k + 1]) continue;
          joiner = phrase.joiner;
          if (phrase.text.size() <= width) comes = phrase.text;
        }
        EXPECT_GT(rows[k].size() + joiner.size() + comes.size(), width)
            << "row " << k << " ended before " << comes;
      }
    }
  }
}

// The rows a view in place keeps for its status: as many as any status
// takes, at every width, and two at 80 columns, so that a window of 18
// rows holds the picture (16) and the status.
TEST(PhraseRows, TheTallestStatusBoundsEveryStatusAndTakesTwoRowsAt80Columns) {
  const ReplayWords& words = replayWords();
  EXPECT_EQ(tallestStatusRows(words, 80, 3), 2u);
  for (std::size_t width = 15; width <= 200; ++width) {
    const std::size_t tallest = tallestStatusRows(words, width, 3);
    for (const CellCode kind : {CellCode::Small, CellCode::Wide, CellCode::Tall}) {
      const PieceMove move{kind, 18, Direction::Left};
      for (const ReplayStep& step : {ReplayStep{116, 117, move}, ReplayStep{99, 117, move, true}}) {
        EXPECT_LE(phraseRows(words.status(step), words.keyHint(false), width).size(), tallest)
            << width;
        EXPECT_LE(phraseRows(words.status(step), words.countHint(9999), width).size(), tallest)
            << width;
      }
    }
    const PieceMove big{CellCode::Big, 12, Direction::Right};
    EXPECT_LE(phraseRows(words.status({117, 117, big}), words.keyHint(true), width).size(),
              tallest);
    EXPECT_LE(phraseRows(words.status({117, 117, big}), words.countHint(9999), width).size(),
              tallest);
    for (const PlayNote note : {PlayNote::Hint, PlayNote::NoSelection, PlayNote::Edge,
                                PlayNote::Taken, PlayNote::NothingToUndo}) {
      const PlayStatus status{
          999, 123, 456, note, big, 'L', note == PlayNote::NoSelection ? '\0' : 'K'};
      EXPECT_LE(phraseRows(words.playStatus(status), words.playKeyHint(), width).size(), tallest)
          << width;
    }
    EXPECT_GE(tallestStatusRows(words, width, 4), tallest) << "more digits, never fewer rows";
  }
}

// The status and the hint in the rows a view keeps for them: the hint at
// the bottom, ending at the last column, alone or on the status's last row.
TEST(PhraseRows, TheHintStandsAtTheAreasEnd) {
  const struct {
    const char* name;
    std::string status;
    std::string hint;
    std::size_t width;
    std::size_t rows;
    Rows expected;
  } cases[] = {
      {"a status of one row: the hint alone under it",
       "position 1/9 : depart",
       "q: fin",
       25,
       2,
       {"position 1/9 : depart", "                   q: fin"}},
      {"room to spare: blank rows between", "a b", "q: fin", 10, 3, {"a b", "", "    q: fin"}},
      {"the hint on the status's last row",
       "aaaaaaaa, bb",
       "q: x",
       10,
       2,
       {"aaaaaaaa,", "bb    q: x"}},
      {"a status broken between words, the hint after its last",
       "position 1/9 : depart",
       "q: fin",
       20,
       2,
       {"position 1/9 :", "depart        q: fin"}},
      {"an exact fit on that row, two blanks apart",
       "aaaaaaaa, bbbb",
       "q: x",
       10,
       2,
       {"aaaaaaaa,", "bbbb  q: x"}},
      {"a blank short of it: the hint follows as a reader reads it",
       "aaaaaaaa, bbbbb",
       "q: x",
       10,
       2,
       {"aaaaaaaa,", "bbbbb", "q: x"}},
      {"a hint of two rows at the bottom", "s", "aaaa  bbbb", 6, 3, {"s", "  aaaa", "  bbbb"}},
      {"no room at all: as phraseRows", "aaaaaaaa, bb", "q: x", 10, 1, {"aaaaaaaa,", "bb  q: x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(statusArea(c.status, c.hint, c.width, c.rows), c.expected);
  }
}

// At 80 columns the hint stands on the same cells at every position of a
// way to the goal but the goal, whose hint is another: a step never
// rewrites it.
TEST(PhraseRows, AtEightyColumnsTheHintNeverMovesAlongTheExample) {
  const ReplayWords& words = replayWords();
  const std::string hint(words.keyHint(false));
  const std::size_t rows = tallestStatusRows(words, 80, 3);
  for (const CellCode kind : {CellCode::Small, CellCode::Wide, CellCode::Tall, CellCode::Big}) {
    for (const Direction way :
         {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
      for (const int from : {0, 5, 18}) {
        for (const bool back : {false, true}) {
          const ReplayStep step{116, 117, PieceMove{kind, from, way}, back};
          const Rows area = statusArea(words.status(step), hint, 80, rows);
          ASSERT_EQ(area.size(), rows) << words.status(step);
          EXPECT_EQ(area.back().substr(80 - hint.size()), hint) << words.status(step);
        }
      }
    }
  }
  const Rows start = statusArea(words.status({1, 117, std::nullopt}), hint, 80, rows);
  EXPECT_EQ(start.back().substr(80 - hint.size()), hint);
}

}  // namespace
}  // namespace ondivar
