// How the pictures of a board are written on a given output.
#pragma once

namespace ondivar {

class Output;

enum class BlankStyle {
  ZeroByte,  // the byte 0, as stored: what files and pipes receive
  Space,     // a space: a terminal drops the byte 0 and would bend the frame
};

struct PictureStyle {
  BlankStyle blanks = BlankStyle::ZeroByte;
  // True where the piece that moved may be shown in reverse video.
  bool highlights = false;
};

// For `out`: on a terminal spaces for blanks, and highlights where the
// terminal takes attributes; files and pipes get the byte 0 and nothing
// but the picture's own characters.
PictureStyle pictureStyleFor(const Output& out);

}  // namespace ondivar
