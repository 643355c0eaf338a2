#include "display/viewer_navigation.h"

#include <algorithm>
#include <utility>

namespace ondivar {

namespace {

constexpr std::uint32_t kCountLimit = 9'999;  // kCountDigits nines
static_assert(kCountDigits == 4);

bool isEnter(char character) { return character == '\r' || character == '\n'; }

}  // namespace

ViewerAct viewerKey(const KeyPress& press, ViewerPlace& place, std::size_t last) {
  if (press.character >= '0' && press.character <= '9') {
    const std::uint32_t digit = static_cast<std::uint32_t>(press.character - '0');
    const std::uint32_t typed = place.count.value_or(0);
    if (typed <= (kCountLimit - digit) / 10) place.count = typed * 10 + digit;
    return ViewerAct::Show;
  }
  const std::optional<std::uint32_t> count = std::exchange(place.count, std::nullopt);
  const std::size_t steps = std::max<std::size_t>(count.value_or(1), 1);
  if (count && (press.key == Key::Start || press.key == Key::End || isEnter(press.character))) {
    place = {std::clamp<std::size_t>(*count, 1, last + 1) - 1, false, std::nullopt};
    return ViewerAct::Show;
  }
  switch (press.key) {
    case Key::Quit:
      return ViewerAct::Leave;
    case Key::Help:
      return ViewerAct::Help;
    case Key::Redraw:
      return ViewerAct::Redraw;
    case Key::Back:
      if (place.at > 0) place = {place.at - std::min(steps, place.at), true, std::nullopt};
      return ViewerAct::Show;
    case Key::Start:
      place = {0, false, std::nullopt};
      return ViewerAct::Show;
    case Key::End:
      place = {last, false, std::nullopt};
      return ViewerAct::Show;
    case Key::Next:
    case Key::Other:
      break;
  }
  if (press.character == 'e') return ViewerAct::Play;
  if (place.at == last) return ViewerAct::Leave;
  place = {place.at + std::min(steps, last - place.at), false, std::nullopt};
  return ViewerAct::Show;
}

}  // namespace ondivar
