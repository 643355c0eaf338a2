// The words of a board file's faults, and the status each one ends with.
#pragma once

#include <string>

#include "board/board_reader.h"

namespace ondivar {

// The one line that a fault of the file ends the run with, everywhere:
// "trop de B", "fichier incomplet! Il manque 2 lettres", and the like.
std::string faultLine(const BoardFault& fault);

// The exit status: 1 for a fault of the letters, -1 for a fault of shape.
int faultStatus(const BoardFault& fault);

// For a person at a terminal, the line after it that points at the mistake
// in the form that compilers use and editors jump to, "FILE:LINE:COLUMN:
// what is wrong", for the file named `path`.
std::string faultPointer(const char* path, const BoardFault& fault);

// The line for a file that cannot be opened, everywhere, and for a person
// at a terminal the one after it: "FILE: why", the reason of `error` (an
// errno) in the program's words.
std::string cannotOpenLine();
std::string cannotOpenPointer(const char* path, int error);

// For a person at a terminal, after the incomplete line of a file whose
// reading failed with `error` (a folder, say): "FILE: why".
std::string readFailedPointer(const char* path, int error);

}  // namespace ondivar
