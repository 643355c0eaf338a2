// Where each key of the viewer leads, from the first view, the middle and
// the goal, with and without a count.
#include "display/viewer_navigation.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text.h"

namespace ondivar {
namespace {

// Places count from 0 while typed positions count from 1, so the last place is one less than the
// number of positions.
constexpr std::size_t kLast = 116;  // the example: 117 positions

// The keys of `typed`, each press one key's bytes, from `from`.
ViewerAct typeAll(const std::vector<std::string>& typed, ViewerPlace& place) {
  // Only the last press's act is returned. What earlier presses do, such as the digits of a count,
  // reaches the next one through `place`, which is changed in place.
  ViewerAct act = ViewerAct::Show;
  for (const std::string& bytes : typed)
    act = viewerKey(pressOf(bytes), place, kLast);
  return act;
}

TEST(ViewerNavigation, EachKeyFromEachPlace) {
  const struct {
    const char* name;
    // The members are the place, whether the last step went back, and the count being typed; those
    // left out keep their defaults.
    ViewerPlace from;
    std::vector<std::string> keys;
    // A forward key leaves only if the goal was already on view: from 114 a count of 5 stops at
    // 116 and shows it, and the same key there would end.
    ViewerAct act;
    // A count before g, G, Enter or Home is a position from 1: 12 leads to place 11, 0 to place 0,
    // 999 to the last place. Before a step key it is a distance: 3 and b lead from 50 to 47. A
    // step back cut short at the start, from 2 to 0, is still marked, but b on the first view
    // undoes nothing and leaves no mark.
    ViewerPlace to;
  } cases[] = {
      {"forward", {5}, {" "}, ViewerAct::Show, {6}},
      {"any other key forward", {5}, {"x"}, ViewerAct::Show, {6}},
      {"an arrow forward, after a step back", {5, true}, {"\x1b[C"}, ViewerAct::Show, {6}},
      {"back marks the step", {5}, {"b"}, ViewerAct::Show, {4, true}},
      {"back on the first view stays there", {0}, {"b"}, ViewerAct::Show, {0}},
      {"back with a count on the first view", {0}, {"3", "\x1b[D"}, ViewerAct::Show, {0}},
      {"home", {50}, {"\x1b[H"}, ViewerAct::Show, {0}},
      {"end", {50, true}, {"G"}, ViewerAct::Show, {kLast}},
      {"forward at the goal ends", {kLast}, {"j"}, ViewerAct::Leave, {kLast}},
      {"back at the goal", {kLast}, {"k"}, ViewerAct::Show, {kLast - 1, true}},
      {"q", {50}, {"q"}, ViewerAct::Leave, {50}},
      {"Q", {50}, {"Q"}, ViewerAct::Leave, {50}},
      {"help", {50}, {"h"}, ViewerAct::Help, {50}},
      {"help, a count dropped", {50}, {"1", "2", "?"}, ViewerAct::Help, {50}},
      {"Ctrl-L", {50}, {"\x0c"}, ViewerAct::Redraw, {50}},
      {"play", {50}, {"e"}, ViewerAct::Play, {50}},
      {"play, a count dropped", {50}, {"3", "e"}, ViewerAct::Play, {50}},
      {"a count shows while it is typed", {50}, {"1", "2"}, ViewerAct::Show, {50, false, 12}},
      {"12g: position 12", {50}, {"1", "2", "g"}, ViewerAct::Show, {11}},
      {"12G: position 12", {50}, {"1", "2", "G"}, ViewerAct::Show, {11}},
      {"12 Enter: position 12", {50}, {"1", "2", "\r"}, ViewerAct::Show, {11}},
      {"12 Enter as key mode gets it", {50}, {"1", "2", "\n"}, ViewerAct::Show, {11}},
      {"0 Space still steps", {50}, {"0", " "}, ViewerAct::Show, {51}},
      {"0 Enter: the first position", {50}, {"0", "\n"}, ViewerAct::Show, {0}},
      {"e at the goal plays", {kLast}, {"e"}, ViewerAct::Play, {kLast}},
      {"Backspace as ^H", {50}, {"\b"}, ViewerAct::Show, {49, true}},
      {"12 Home: position 12", {50}, {"1", "2", "\x1b[1~"}, ViewerAct::Show, {11}},
      {"0g: the first position", {50}, {"0", "g"}, ViewerAct::Show, {0}},
      {"past the goal: the goal", {50}, {"9", "9", "9", "g"}, ViewerAct::Show, {kLast}},
      {"at most four digits", {50}, {"1", "2", "3", "4", "5"}, ViewerAct::Show, {50, false, 1234}},
      {"3 forward", {50}, {"3", " "}, ViewerAct::Show, {53}},
      {"3 back", {50}, {"3", "b"}, ViewerAct::Show, {47, true}},
      {"3 back near the start", {2}, {"3", "b"}, ViewerAct::Show, {0, true}},
      {"a count forward stops at the goal", {114}, {"5", "\x1b[B"}, ViewerAct::Show, {kLast}},
      {"a count forward at the goal ends", {kLast}, {"5", " "}, ViewerAct::Leave, {kLast}},
      {"a count, then a plain key forward", {50}, {"4", "x"}, ViewerAct::Show, {54}},
      {"Ctrl-PageUp back", {50}, {"\x1b[5;5~"}, ViewerAct::Show, {49, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, since the keys change the place and the cases are const.
    ViewerPlace place = c.from;
    // This call types the keys, so it has to come before the checks of the place.
    EXPECT_EQ(typeAll(c.keys, place), c.act);
    EXPECT_EQ(place.at, c.to.at);
    // A step forward or a jump must clear the mark, as the cases that begin with it set show.
    EXPECT_EQ(place.steppedBack, c.to.steppedBack);
    // A count lasts only while digits are typed; the key that uses or drops it clears it, or it
    // would act on the next key too. A fifth digit is ignored: 12345 stays 1234.
    EXPECT_EQ(place.count, c.to.count);
  }
}

}  // namespace
}  // namespace ondivar
