/*
 * Picks the style of blanks by asking whether the output is a terminal.
 */
#include "display/blank_style.h"

#include "console/output.h"

namespace ondivar {

BlankStyle blankStyleFor(const Output& out) {
  return out.toTerminal() ? BlankStyle::Space : BlankStyle::ZeroByte;
}

}  // namespace ondivar
