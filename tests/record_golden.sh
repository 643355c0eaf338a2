#!/usr/bin/env bash
# Records the example's whole run again as tests/display/golden/plateau.out,
# after a change that moves its solution or pictures (the bucket count, an
# order of the search): the solution lines, the summary and each prompt
# become the placeholders that the test fills from the figures it pins.
# Usage: tests/record_golden.sh path/to/ondivar
set -euo pipefail
cd "$(dirname "$0")/.."
"$1" -f examples/plateau.txt </dev/null | LC_ALL=C awk '
  part == 0 && $0 != "" { next }             # the solution lines
  part == 0 { print "@SOLUTIONS@"; print "@SUMMARY@"; part = 1; summary = 4; next }
  part == 1 && summary > 0 { summary--; next }  # the rest of the summary
  $0 == "Appuyez sur une touche pour continuer..." { print "@PROMPT@"; next }
  { part = 2; print }
' >tests/display/golden/plateau.out
