#!/usr/bin/env bash
# valgrind memcheck on the real program: runs that search must end with every
# heap block freed, and so must faulty files and refused output.
# Usage: tests/memcheck.sh path/to/ondivar
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
examples="$here/../examples"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0

# check FILE EXPECTED_STATUS [OUTPUT]
check() {
  local file=$1 expected=$2 output=${3:-/dev/null} status=0
  valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=all --log-file="$log" \
    "$binary" -f "$file" </dev/null >"$output" 2>/dev/null || status=$?
  local summary
  summary=$(grep -E 'in use at exit|total heap usage' "$log" | sed 's/^==[0-9]*== *//' | paste -sd ';')
  if [[ $status -eq $expected ]] && grep -q 'ERROR SUMMARY: 0 errors' "$log" &&
    grep -q 'All heap blocks were freed' "$log"; then
    echo "memcheck ok   $(basename "$file") >$output (status $status): $summary"
  else
    echo "memcheck FAIL $(basename "$file") (status $status, expected $expected)"
    cat "$log"
    failed=1
  fi
}

check "$examples/plateau.txt" 0
check "$examples/no-solution.txt" 0
check "$examples/solved.txt" 0
check "$here/fuzz/corpus/too-many" 1
check "$here/fuzz/corpus/bad-square" 255
check "$examples/plateau.txt" 74 /dev/full
exit $failed
