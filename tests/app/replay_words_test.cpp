// The help lines and the key hints name the keys of the key tables: each
// key named does what its words say, and every key of the viewer is named.
#include "app/replay_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "display/key_tables.h"
#include "support/text.h"

namespace ondivar {
namespace {

// What a person types for a key's name: the bytes of each key that the
// name stands for.
std::vector<std::string> bytesNamed(const std::string& name) {
  // One name can stand for several byte strings, and the tests check them all: "Entree" is both
  // carriage return and line feed, "Backspace" both 0x7f and \b, "fleches" the four escape
  // sequences that also have names of their own.
  static const std::map<std::string, std::vector<std::string>> kNamed = {
      {"Espace", {" "}},
      {"Entree", {"\r", "\n"}},
      {"Backspace", {"\x7f", "\b"}},
      {"Ctrl-L", {"\x0c"}},
      {"Droite", {"\x1b[C"}},
      {"Gauche", {"\x1b[D"}},
      {"Haut", {"\x1b[A"}},
      {"Bas", {"\x1b[B"}},
      {"PageUp", {"\x1b[5~"}},
      {"PageDown", {"\x1b[6~"}},
      {"Debut", {"\x1b[H"}},
      {"Fin", {"\x1b[F"}},
      {"fleches", {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D"}},
  };
  if (const auto found = kNamed.find(name); found != kNamed.end()) return found->second;
  // "a-c" gives a, A, b, B, c, C. Both ends must be lower case, since each capital is computed
  // from its distance to 'a'. Names in the table were returned above, so their hyphens never reach
  // this test.
  if (name.size() == 3 && name[1] == '-') {  // a range of letters, both cases
    std::vector<std::string> range;
    for (char letter = name[0]; letter <= name[2]; ++letter) {
      range.emplace_back(1, letter);
      range.emplace_back(1, static_cast<char>(letter - 'a' + 'A'));
    }
    return range;
  }
  // Whatever is left must be one character that stands for itself. The function returns a value,
  // so it can't use ASSERT: a longer unknown name is reported here, then goes on as literal bytes.
  EXPECT_EQ(name.size(), 1u) << "a key's name: " << name;
  return {name};
}

// Gives at least one part, even for an empty text, and keeps empty parts between neighbouring
// separators. `by` must not be empty, or `from` would never advance.
std::vector<std::string> split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

// A key without a row gets the default action. ForwardOrGoTo is folded into Forward so that one
// word in a table can match both; a check of the count must therefore read the row itself.
ViewerAction viewerAction(const std::string& bytes) {
  const KeyRow<ViewerAction>* row = rowOf(viewerKeys(), nameKey(bytes));
  const ViewerAction action = row != nullptr ? row->action : kViewerDefault;
  return action == ViewerAction::ForwardOrGoTo ? ViewerAction::Forward : action;
}

TEST(ReplayWords, TheHelpNamesEveryKeyOfTheViewerByWhatItDoes) {
  using A = ViewerAction;
  const std::map<std::string, ViewerAction> kWords = {
      {"suivante", A::Forward},
      {"precedente", A::Back},
      {"premiere position", A::First},
      {"derniere position", A::Last},
      {"jouer depuis la position montree", A::Play},
      {"cette aide", A::Help},
      {"redessiner", A::Redraw},
      {"quitter", A::Quit},
  };
  // Filled while going from the help to the key tables, then used at the end to go from the tables
  // back to the help.
  std::set<std::string> named;
  const auto& help = replayWords().help();
  ASSERT_GT(help.size(), 5u);
  for (const std::string& line : help) {
    SCOPED_TRACE(line);
    // The last ": " divides the line, so an earlier one would stay with the keys.
    const std::size_t colon = line.rfind(": ");
    if (colon == std::string::npos) continue;  // the heading
    const std::string keys = line.substr(0, colon);
    const std::string words = line.substr(colon + 2);
    // The seven characters of the prefix are cut off, then "x, y ou z" would give x, y and z.
    // These keys don't go into `named`: each still needs an ordinary line for what it does without
    // a count.
    if (keys.starts_with("N puis ")) {
      if (words != "position N") continue;
      for (const std::string& name : split(keys.substr(7), ", ")) {
        for (const std::string& part : split(name, " ou ")) {
          for (const std::string& bytes : bytesNamed(part)) {
            const KeyRow<ViewerAction>* row = rowOf(viewerKeys(), nameKey(bytes));
            ASSERT_NE(row, nullptr) << part;
            EXPECT_TRUE(goesToCount(row->action)) << part;
          }
        }
      }
      continue;
    }
    // These words name no bytes to look up, so they are compared with the very default that
    // viewerAction falls back on.
    if (keys == "toute autre touche") {
      EXPECT_EQ(kWords.at(words), kViewerDefault);
      continue;
    }
    // Checked first because at() throws on unknown words, which would hide the line's text from
    // the report.
    ASSERT_TRUE(kWords.contains(words)) << words;
    for (const std::string& name : split(keys, " ")) {
      for (const std::string& bytes : bytesNamed(name)) {
        EXPECT_EQ(viewerAction(bytes), kWords.at(words)) << name;
        named.insert(bytes);
      }
    }
  }
  // Compared as keys, not as bytes, because the rows hold single bytes and NamedKey values while
  // `named` holds whole sequences.
  const auto isNamed = [&](const KeyName& key) {
    return std::any_of(named.begin(), named.end(),
                       [&](const std::string& bytes) { return nameKey(bytes) == key; });
  };
  for (const KeyRow<ViewerAction>& row : viewerKeys()) {
    if (row.action == A::Digit) continue;  // the N of the count lines
    for (const char byte : row.bytes)
      EXPECT_TRUE(isNamed(byteKey(byte))) << testing::visible(std::string(1, byte));
    // None stands for no key, so it needs no name in the help.
    for (const NamedKey key : row.named)
      EXPECT_TRUE(key == NamedKey::None || isNamed(namedKey(key))) << static_cast<int>(key);
  }
}

// "Espace/b: suivant/retour  e: jouer": each key by the word under it.
template <typename Check>
void eachHintKey(const std::string& hint, Check check) {
  // Two spaces part the phrases, since a single one follows each colon.
  for (const std::string& phrase : split(hint, "  ")) {
    SCOPED_TRACE(phrase);
    const std::size_t colon = phrase.find(": ");
    ASSERT_NE(colon, std::string::npos);
    // Only a slash before the colon separates keys; one found later belongs to the words, and the
    // keys are then parted by ", ".
    const auto keys = split(phrase.substr(0, colon), phrase.find('/') < colon ? "/" : ", ");
    const auto words = split(phrase.substr(colon + 2), "/");
    // Keys and words are paired in order, and the last word serves the keys left over: with two
    // keys and one word, both take words[0].
    for (std::size_t k = 0; k < keys.size(); ++k) {
      for (const std::string& bytes : bytesNamed(keys[k]))
        check(bytes, words[std::min(k, words.size() - 1)]);
    }
  }
}

TEST(ReplayWords, EachKeyHintNamesKeysThatDoWhatItSays) {
  using A = ViewerAction;
  const std::map<std::string, ViewerAction> kViewer = {
      {"suivant", A::Forward}, {"retour", A::Back},   {"jouer", A::Play},  {"aide", A::Help},
      {"quitter", A::Quit},    {"terminer", A::Quit}, {"debut", A::First},
  };
  for (const bool atGoal : {false, true}) {
    eachHintKey(std::string(replayWords().keyHint(atGoal)),
                [&](const std::string& bytes, const std::string& word) {
                  // A failed ASSERT leaves only this lambda, so the remaining keys of the hint are
                  // still checked.
                  ASSERT_TRUE(kViewer.contains(word)) << word;
                  EXPECT_EQ(viewerAction(bytes), kViewer.at(word)) << testing::visible(bytes);
                });
  }
  using P = PlayAction;
  const std::map<std::string, PlayAction> kPlay = {
      {"coach", P::Coach},       {"indice", P::Hint}, {"annule", P::Undo},
      {"solution", P::Solution}, {"retour", P::Back},
  };
  eachHintKey(std::string(replayWords().playKeyHint()),
              [&](const std::string& bytes, const std::string& word) {
                // Unlike in viewerAction, no default steps in here: a hinted key without a row is
                // a failure.
                const KeyRow<PlayKey>* row = rowOf(playKeys(), nameKey(bytes));
                ASSERT_NE(row, nullptr) << testing::visible(bytes);
                // "jouer" covers two actions, so it can't be an entry of kPlay, which holds one
                // action per word.
                if (word == "jouer") {
                  EXPECT_TRUE(row->action.action == P::Select || row->action.action == P::Slide);
                } else {
                  ASSERT_TRUE(kPlay.contains(word)) << word;
                  EXPECT_EQ(row->action.action, kPlay.at(word)) << testing::visible(bytes);
                }
              });
}

// The first position of the coach's way is where play stood, not the
// start; play that begins at the goal says it is solved, once.
TEST(ReplayWords, TheStartOfACoachsWayAndPlayFromTheGoal) {
  const ReplayWords& words = replayWords();
  EXPECT_EQ(words.status({1, 3, std::nullopt}), "position 1/3 : depart");
  EXPECT_EQ(words.status({1, 3, std::nullopt, false, true}), "position 1/3 : ou vous en etiez");
  const PieceMove move{CellCode::Small, 0, Direction::Right};
  // At move 0 the text is the same with or without the Solved note; after moves, as in the last
  // case, the note adds its words at the end.
  EXPECT_EQ(words.playStatus({0, 0, 0, PlayNote::None, std::nullopt}), "coup 0, deja resolu");
  EXPECT_EQ(words.playStatus({0, 0, 0, PlayNote::Solved, std::nullopt}), "coup 0, deja resolu");
  EXPECT_EQ(words.playStatus({2, 0, 2, PlayNote::Solved, move}),
            "coup 2, resolu en 2 coups (le plus court : 2), deja resolu");
}

}  // namespace
}  // namespace ondivar
