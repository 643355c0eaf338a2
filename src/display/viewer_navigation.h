// Where the viewer's keys lead on a path of positions: a pure function of
// the key and the place, so that every edge can be tried without a screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/keys.h"

namespace ondivar {

// The digits of a count typed before a key: at most kCountDigits of them,
// more than any path has positions; further digits are not taken.
inline constexpr int kCountDigits = 4;

// The view on a path: the position shown, counted from 0, how it was
// reached, and a count being typed.
struct ViewerPlace {
  std::size_t at = 0;
  // Reached by a step back: the move to show is the one from here to the
  // next position, just undone. Otherwise the one that led here.
  bool steppedBack = false;
  std::optional<std::uint32_t> count = std::nullopt;

  bool operator==(const ViewerPlace&) const = default;
};

enum class ViewerAct {
  Show,    // show `place`, changed or not
  Help,    // show the keys until the next key
  Redraw,  // draw the whole view again
  Play,    // start play at the position shown
  Leave,   // end the viewer
};

// What `press` does to `place` on a path whose last position is `last`,
// by the viewer's key table (key_tables.h): a move within the path, never
// before the first position; forward at the last, the end. A count goes to
// its position, from 1, within the path, or moves by it; every key but a
// digit drops it.
ViewerAct viewerKey(const KeyPress& press, ViewerPlace& place, std::size_t last);

}  // namespace ondivar
