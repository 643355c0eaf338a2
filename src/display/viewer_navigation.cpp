/*
 * Turns a key into a new place on the path and tells the caller what is left to do. Digits gather
 * a count in `place`; the next other key takes it out, to serve as a position, a number of steps
 * or nothing.
 */
#include "display/viewer_navigation.h"

#include <algorithm>
#include <utility>

#include "display/key_tables.h"

namespace ondivar {

namespace {

constexpr std::uint32_t kCountLimit = 9'999;  // kCountDigits nines
static_assert(kCountDigits == 4);

}  // namespace

ViewerAct viewerKey(const KeyPress& press, ViewerPlace& place, std::size_t last) {
  const KeyRow<ViewerAction>* row = rowOf(viewerKeys(), press.key);
  const ViewerAction action = row != nullptr ? row->action : kViewerDefault;
  if (action == ViewerAction::Digit) {
    const std::uint32_t digit = static_cast<std::uint32_t>(press.key.character - '0');
    const std::uint32_t typed = place.count.value_or(0);
    // With 999 typed a 9 still fits, giving 9999; with 1000 typed the digit is dropped and the
    // count stays.
    if (typed <= (kCountLimit - digit) / 10) place.count = typed * 10 + digit;
    return ViewerAct::Show;
  }
  const std::optional<std::uint32_t> count = std::exchange(place.count, std::nullopt);
  const std::size_t steps = std::max<std::size_t>(count.value_or(1), 1);
  if (count && goesToCount(action)) {
    // With `last` 116, a count of 500 gives index 116 and 0 gives index 0.
    place = {std::clamp<std::size_t>(*count, 1, last + 1) - 1, false, std::nullopt};
    return ViewerAct::Show;
  }
  switch (action) {
    case ViewerAction::Quit:
      return ViewerAct::Leave;
    case ViewerAction::Help:
      return ViewerAct::Help;
    case ViewerAction::Redraw:
      return ViewerAct::Redraw;
    case ViewerAction::Play:
      return ViewerAct::Play;
    case ViewerAction::Back:
      if (place.at > 0) place = {place.at - std::min(steps, place.at), true, std::nullopt};
      return ViewerAct::Show;
    case ViewerAction::First:
      place = {0, false, std::nullopt};
      return ViewerAct::Show;
    case ViewerAction::Last:
      place = {last, false, std::nullopt};
      return ViewerAct::Show;
    case ViewerAction::Forward:
    case ViewerAction::ForwardOrGoTo:
    case ViewerAction::Digit:
      break;
  }
  // Only the forward actions get here. Twenty steps from 110 with `last` 116 stop at 116, and
  // leaving takes another key.
  if (place.at == last) return ViewerAct::Leave;
  place = {place.at + std::min(steps, last - place.at), false, std::nullopt};
  return ViewerAct::Show;
}

}  // namespace ondivar
