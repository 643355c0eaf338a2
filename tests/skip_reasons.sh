#!/usr/bin/env bash
# Prints, after a CTest run, each test that was skipped with the reason it
# gave, which CTest's own summary leaves out: a GoogleTest skip's message,
# or the "skipped: ..." line of a test that the build could not make.
# Usage: tests/skip_reasons.sh BUILD_DIR
log="$1/Testing/Temporary/LastTest.log"
[[ -f $log ]] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $3; reason = ""; next }
  /: Skipped$/ { getline; reason = $0; next }
  /^skipped: / { reason = substr($0, 10); next }
  /^Skip regular expression found in output/ {
    if (!shown++) print "Skipped, and why:"
    printf "  %s: %s\n", name, (reason == "" ? "(no reason given)" : reason)
  }
' "$log"
