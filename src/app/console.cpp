/*
 * The one-argument form passes std::cout to the other, so both write identically.
 */
#include "app/console.h"

#include <iostream>
#include <ostream>

namespace ondivar {

void writeLine(std::ostream& out, std::string_view text) { out << text << '\n' << std::flush; }

void writeLine(std::string_view text) { writeLine(std::cout, text); }

}  // namespace ondivar
