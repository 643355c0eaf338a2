#include "display/picture_style.h"

#include <cstdlib>
#include <string_view>

#include "console/output.h"

namespace ondivar {

bool takesAttributes(const char* noColor, const char* term) {
  if (noColor != nullptr && noColor[0] != '\0') return false;
  return term != nullptr && term[0] != '\0' && std::string_view(term) != "dumb";
}

PictureStyle pictureStyleFor(const Output& out) {
  if (!out.toTerminal()) return {};
  return {BlankStyle::Space, takesAttributes(std::getenv("NO_COLOR"), std::getenv("TERM"))};
}

}  // namespace ondivar
