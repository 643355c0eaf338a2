#include "solver/move_table.h"

namespace ondivar {

namespace move_table_detail {

// The table's data, written at build time by move_table_generator from the
// generators themselves: kMoveBegin, kMoves, kProbeBegin and kProbes.
// Worked out by the compiler instead, the table cost seconds and a gigabyte
// to compile.
#include "solver/move_table_data.inc"

}  // namespace move_table_detail

}  // namespace ondivar
