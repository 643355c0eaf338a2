// How the blank positions of a picture are written on a given output.
#pragma once

namespace ondivar {

class Output;

enum class BlankStyle {
  ZeroByte,  // the byte 0, as stored: what files and pipes receive
  Space,     // a space: a terminal drops the byte 0 and would bend the frame
};

// Space exactly when `out` writes to a terminal; the byte 0 everywhere else.
BlankStyle blankStyleFor(const Output& out);

}  // namespace ondivar
