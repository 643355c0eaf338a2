/*
 * Takes the viewer from one state to the next and derives from it the step or play status to be
 * put into words. A key goes to help if it is open, else to play if that is on, else to the path,
 * so opening help loses no place. The model comes in by value and goes out changed, and the coach
 * stays in it when play ends.
 */
#include "display/viewer_model.h"

#include <algorithm>
#include <string>
#include <utility>

#include "display/key_tables.h"
#include "display/piece_letters.h"

namespace ondivar {

namespace {

std::size_t digitsOf(std::size_t number) { return std::to_string(number).size(); }

void startPlaying(ViewerModel& model) {
  if (!model.coach) model.coach = std::make_shared<const Coach>(model.path.front());
  const std::size_t at = model.place.at;
  model.play =
      startPlay(model.path[at], lettersAt(model.path, model.startLetters, at), *model.coach);
}

void takePlayKey(ViewerModel& model, const KeyPress& press) {
  switch (playKey(*model.play, press, *model.coach)) {
    case PlayExit::Stay:
      break;
    case PlayExit::Redraw:
      model.ask = ViewerAsk::Redraw;
      break;
    case PlayExit::Back:
      model.play.reset();
      break;
    case PlayExit::Solution:
      // Letters and path both come from the play state, so it is reset last. The letters must be
      // those of the board that becomes the new path's first position.
      model.startLetters = model.play->letters;
      model.path = model.coach->pathToGoal(model.play->board);
      model.digits = std::max(model.digits, digitsOf(model.path.size()));
      // The old index could lie beyond the end of the new path.
      model.place = {};
      model.fromPlay = true;
      model.play.reset();
      break;
  }
}

}  // namespace

ReplayStep stepAt(const std::vector<Board>& path, std::size_t at) {
  ReplayStep step{at + 1, path.size(), std::nullopt};
  if (at > 0) step.move = moveBetween(path[at - 1], path[at]);
  return step;
}

ViewerModel startViewer(std::vector<Board> path, const BoardLetters& letters) {
  ViewerModel model;
  // Counted before `path` is moved from below.
  model.digits = std::max<std::size_t>(3, digitsOf(path.size()));
  model.path = std::move(path);
  model.startLetters = letters;
  return model;
}

ViewerModel afterKey(ViewerModel model, const KeyPress& press) {
  // Clears the last key's request, so that a redraw is not asked for twice.
  model.ask = ViewerAsk::Show;
  if (model.helpShown) {
    const KeyRow<HelpAction>* row = rowOf(helpKeys(), press.key);
    switch (row != nullptr ? row->action : kHelpDefault) {
      case HelpAction::Close:
        model.helpShown = false;
        break;
    }
    // The key is used up here and does not reach play or the path.
    return model;
  }
  if (model.play) {
    takePlayKey(model, press);
    return model;
  }
  switch (viewerKey(press, model.place, model.last())) {
    case ViewerAct::Show:
      break;
    case ViewerAct::Redraw:
      model.ask = ViewerAsk::Redraw;
      break;
    case ViewerAct::Help:
      model.helpShown = true;
      break;
    case ViewerAct::Play:
      startPlaying(model);
      break;
    case ViewerAct::Leave:
      model.ask = ViewerAsk::Leave;
      break;
  }
  return model;
}

ViewerModel atInputEnd(ViewerModel model) {
  model.helpShown = false;
  if (!model.play) model.place = {model.last(), false, std::nullopt};
  model.ask = ViewerAsk::Leave;
  return model;
}

ReplayStep stepShown(const ViewerModel& model) {
  const ViewerPlace& place = model.place;
  ReplayStep step = stepAt(model.path, place.at);
  // At index 4 after a step back, this gives position 5 with the move from index 4 to 5. The bound
  // keeps the second index within the path.
  if (place.steppedBack && place.at + 1 < model.path.size()) {
    step = {place.at + 1, model.path.size(),
            moveBetween(model.path[place.at], model.path[place.at + 1]), true};
  }
  // Set last, as the assignment above replaces the whole step.
  step.fromPlay = model.fromPlay;
  return step;
}

PlayStatus playStatus(const ViewerModel& model, bool named) {
  const PlayState& play = *model.play;
  PlayStatus status{play.moves(), model.coach->distance(play.board), play.shortest, play.note,
                    std::nullopt};
  if (play.hint) {
    status.hint = play.hint;
    status.hintLetter = play.letters[static_cast<std::size_t>(play.hint->from)];
  }
  if (named) status.named = play.selected;
  return status;
}

}  // namespace ondivar
