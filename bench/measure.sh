#!/usr/bin/env bash
# Measures the whole program on each example board, replay included, output
# discarded: instructions and admits (valgrind's callgrind), the median wall
# time of several runs, the peak heap with the allocator's overhead
# (valgrind's massif) and the peak resident memory (/usr/bin/time).
# Usage: bench/measure.sh [path/to/ondivar] [runs]
set -euo pipefail
binary=${1:-build/ondivar}
runs=${2:-11}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The number of calls of Solver::admit recorded in a callgrind profile.
admits() {
  awk '
    /^c?fn=\(/ {
      id = $0; sub(/^c?fn=\(/, "", id); sub(/\).*/, "", id)
      rest = $0
      if (sub(/^c?fn=\([0-9]+\) /, "", rest)) name[id] = rest
      if ($0 ~ /^cfn=/) callee = name[id]
      next
    }
    /^calls=/ && callee ~ /Solver::admit/ { split($0, c, /[= ]/); total += c[2] }
    END { print total + 0 }' "$1"
}

median_ms() {
  local file=$1 times=()
  for ((k = 0; k < runs; ++k)); do
    local start end
    start=$(date +%s%N)
    "$binary" -f "$file" </dev/null >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

printf '| board | instructions | admits | instructions per admit | wall median (ms) | peak heap (KiB) | peak RSS (KiB) |\n'
printf '|---|---:|---:|---:|---:|---:|---:|\n'
for file in "$here"/../examples/*.txt; do
  valgrind --tool=callgrind --callgrind-out-file="$scratch/cg" "$binary" -f "$file" \
    </dev/null >/dev/null 2>"$scratch/log"
  instructions=$(sed -n 's/.*Collected : //p' "$scratch/log")
  calls=$(admits "$scratch/cg")
  valgrind --tool=massif --massif-out-file="$scratch/massif" "$binary" -f "$file" \
    </dev/null >/dev/null 2>&1
  heap=$(awk -F= '/^mem_heap_B/ { h = $2 } /^mem_heap_extra_B/ { if (h + $2 > m) m = h + $2 } END { printf "%d", m / 1024 }' "$scratch/massif")
  rss=$(/usr/bin/time -f %M "$binary" -f "$file" </dev/null 2>&1 >/dev/null | tail -1)
  per=$((calls > 0 ? instructions / calls : 0))
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$(basename "$file")" "$instructions" "$calls" \
    "$per" "$(median_ms "$file")" "$heap" "$rss"
done
