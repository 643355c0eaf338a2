#!/usr/bin/env bash
# Measures the whole program on each example board, replay included, with
# standard input /dev/null and standard output a file:
#   instructions                  valgrind's callgrind, whole process
#   admits as designed            every successor the designed search offers
#   per admit                     instructions / admits as designed
#   faults                        minor page faults (/usr/bin/time %R)
#   writes                        write calls (strace -c -e trace=write)
#   peak RSS                      /usr/bin/time %M
#   CPU, CPU ratio                median user + system time of interleaved
#                                 runs, and the median of its ratios to the
#                                 solved start's run of the same round
# Usage: bench/measure.sh [path/to/ondivar] [runs] [path/to/design_admits]
set -euo pipefail
binary=${1:-build/ondivar}
runs=${2:-21}
design_admits=${3:-$(dirname "$binary")/tests/design_admits}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
examples=("$here"/../examples/*.txt)

# Median CPU milliseconds of each example, runs interleaved so that a busy
# neighbour weighs on every board alike, and the median of the ratios to the
# solved start's run of the same round, so that a drift of the machine's
# speed cancels out; one line "name ms ratio" per board.
cpu_medians() {
  python3 - "$binary" "$runs" "$scratch/out" "$@" <<'PY'
import os, statistics, sys
binary, runs, out, files = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
times = {f: [] for f in files}
for _ in range(runs):
    for f in files:
        # posix_spawn, not fork: a forked copy of this interpreter would be
        # charged to the child.
        fd_in = os.open(os.devnull, os.O_RDONLY)
        fd_out = os.open(out, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        pid = os.posix_spawn(binary, [binary, "-f", f], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, fd_in, 0),
                                           (os.POSIX_SPAWN_DUP2, fd_out, 1)])
        os.close(fd_in)
        os.close(fd_out)
        _, status, usage = os.wait4(pid, 0)
        if status != 0:
            sys.exit(f"{f}: status {status}")
        times[f].append((usage.ru_utime + usage.ru_stime) * 1000)
solved = next(f for f in files if os.path.basename(f) == "solved.txt")
for f in files:
    ratios = [a / b for a, b in zip(times[f], times[solved])]
    print(os.path.basename(f), f"{statistics.median(times[f]):.2f}",
          f"{statistics.median(ratios):.2f}")
PY
}

declare -A cpu ratio
while read -r name ms r; do
  cpu[$name]=$ms
  ratio[$name]=$r
done < <(cpu_medians "${examples[@]}")

printf '| board | instructions | admits as designed | per admit | faults | writes | peak RSS (KiB) | CPU (ms) | CPU ratio |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---:|---:|\n'
for file in "${examples[@]}"; do
  name=$(basename "$file")
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$binary" -f "$file" \
    </dev/null >"$scratch/out" 2>"$scratch/log"
  instructions=$(sed -n 's/.*Collected : //p' "$scratch/log")
  designed=$("$design_admits" "$file")
  read -r faults rss < <(/usr/bin/time -f '%R %M' "$binary" -f "$file" </dev/null 2>&1 >"$scratch/out" | tail -1)
  strace -c -e trace=write -o "$scratch/strace" "$binary" -f "$file" </dev/null >"$scratch/out"
  writes=$(awk '$NF == "write" { print $4 }' "$scratch/strace")
  per=$((designed > 1 ? instructions / designed : 0))
  printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$instructions" \
    "$designed" "$((designed > 1 ? per : 0))" "$faults" "${writes:-0}" "$rss" "${cpu[$name]}" "${ratio[$name]}"
done
