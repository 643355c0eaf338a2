// The viewer's model: what each key makes of it in the viewer, in help and
// in play, and the end of input, on the example's shortest way.
#include "display/viewer_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_reader.h"
#include "solver/coach.h"
#include "support/reference_search.h"

namespace ondivar {
namespace {

// Five rows of four cells, one letter to a cell. The text is the one the BoardReader test feeds
// in, so the letters read there fit the path worked out from this board.
const Board kStart = testing::boardFromLetters("GLLH GLLH IJJK ICDK EABF");

// The coach's search runs once, on the first call, and the tests share its result by reference.
// The path holds both ends: 116 moves make 117 positions, numbered 0 to 116.
const std::vector<Board>& examplePath() {
  static const std::vector<Board> path = Coach(kStart).pathToGoal(kStart);
  return path;
}

TEST(ViewerModel, EachKeyInEachMode) {
  const struct {
    const char* name;
    // Each string is the bytes of one press, fed in order.
    std::vector<std::string> keys;
    std::size_t at;  // the place on the path shown, from 0
    bool help;
    bool play;
    ViewerAsk ask;
    // Only the case with s replaces the path. There "6", "g" shows position 6, which is place 5;
    // the way from that board to the goal keeps positions 6 to 117, so 112 of them, and the place
    // starts again at 0.
    std::size_t positions = 117;  // of the path shown
  } cases[] = {
      {"a step", {" "}, 1, false, false, ViewerAsk::Show},
      {"help", {"5", "h"}, 0, true, false, ViewerAsk::Show},
      {"help closed by a key that does nothing more", {"h", " "}, 0, false, false, ViewerAsk::Show},
      {"help closed by q, which does not leave", {"h", "q"}, 0, false, false, ViewerAsk::Show},
      {"Ctrl-L", {"\f"}, 0, false, false, ViewerAsk::Redraw},
      {"q", {"9", "q"}, 0, false, false, ViewerAsk::Leave},
      {"forward at the goal", {"G", " "}, 116, false, false, ViewerAsk::Leave},
      {"e plays where it stands", {"4", "g", "e"}, 3, false, true, ViewerAsk::Show},
      {"in play q is play's", {"e", "q"}, 0, false, false, ViewerAsk::Show},
      {"in play h is a piece", {"e", "h"}, 0, false, true, ViewerAsk::Show},
      {"in play Ctrl-L", {"e", "\f"}, 0, false, true, ViewerAsk::Redraw},
      {"s: the coach's way from where play stood",
       {"6", "g", "e", "s"},
       0,
       false,
       false,
       ViewerAsk::Show,
       112},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerModel model = startViewer(examplePath(), {});
    // Each key consumes the model and gives the next one, so the ask checked below is the answer
    // to the last key alone.
    for (const std::string& key : c.keys)
      model = afterKey(std::move(model), pressOf(key));
    EXPECT_EQ(model.place.at, c.at);
    EXPECT_EQ(model.helpShown, c.help);
    EXPECT_EQ(model.play.has_value(), c.play);
    EXPECT_EQ(model.ask, c.ask);
    EXPECT_EQ(model.path.size(), c.positions);
    // Play has a board only while it is open. It must start from the board on view, not from the
    // start of the path: "4", "g", "e" gives place 3.
    if (c.play) {
      EXPECT_EQ(model.play->board, examplePath()[c.at]);
    }
  }
}

// The coach's way from where play stood starts on the board play reached,
// its pieces under the letters they had there.
TEST(ViewerModel, TheCoachsWayStartsWherePlayStood) {
  BoardReader reader;
  reader.take("GLLH GLLH IJJK ICDK EABF");
  ViewerModel model = startViewer(examplePath(), reader.letters());
  // The e opens play, then each blank plays one move of the coach's.
  for (const char* key : {"e", " ", " "})
    model = afterKey(std::move(model), pressOf(key));
  // Board and letters are copied out first, because the next key consumes the model that holds
  // them.
  const Board reached = model.play->board;
  const BoardLetters letters = model.play->letters;
  model = afterKey(std::move(model), pressOf("s"));
  EXPECT_EQ(model.path.front(), reached);
  // Were the letters still those of the start, the next check could not tell carried letters from
  // the file's.
  EXPECT_NE(letters, reader.letters()) << "two moves moved two letters";
  EXPECT_EQ(model.startLetters, letters);
  // Two best moves off 116 leave 114, which is 115 positions with the first.
  EXPECT_EQ(model.path.size(), 115u);
  EXPECT_TRUE(stepShown(model).fromPlay) << "its first position is where play stood";
  EXPECT_FALSE(stepShown(startViewer(examplePath(), {})).fromPlay);
}

TEST(ViewerModel, TheEndOfInputShowsTheGoalFromTheViewerAndThePlayFromPlay) {
  // Help is open when the input ends, so this also shows that the end closes it.
  ViewerModel viewer = atInputEnd(afterKey(startViewer(examplePath(), {}), pressOf("h")));
  EXPECT_EQ(viewer.place.at, 116u);
  EXPECT_FALSE(viewer.helpShown);
  EXPECT_EQ(viewer.ask, ViewerAsk::Leave);
  ViewerModel play = afterKey(startViewer(examplePath(), {}), pressOf("e"));
  // One move is made before the end, to show that play is kept as it stood while the viewer's
  // place under it stays at 0.
  play = atInputEnd(afterKey(std::move(play), pressOf(" ")));
  ASSERT_TRUE(play.play.has_value());
  EXPECT_EQ(play.play->moves(), 1u);
  EXPECT_EQ(play.place.at, 0u);
}

}  // namespace
}  // namespace ondivar
