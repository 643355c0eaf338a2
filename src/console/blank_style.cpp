/*
 * Picks the blank style: Space for a terminal, ZeroByte otherwise, also when isatty fails.
 */
#include "console/blank_style.h"

#include <unistd.h>

#include "console/output.h"

namespace ondivar {

BlankStyle blankStyleFor(const Output& out) {
  return isatty(out.fd()) != 0 ? BlankStyle::Space : BlankStyle::ZeroByte;
}

}  // namespace ondivar
