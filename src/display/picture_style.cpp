/*
 * Consults the environment only for a terminal; any other output gets the defaults of
 * PictureStyle.
 */
#include "display/picture_style.h"

#include <cstdlib>

#include "console/output.h"
#include "console/terminal.h"

namespace ondivar {

PictureStyle pictureStyleFor(const Output& out) {
  if (!out.toTerminal()) return {};
  return {BlankStyle::Space, takesAttributes(std::getenv("NO_COLOR"), std::getenv("TERM"))};
}

}  // namespace ondivar
