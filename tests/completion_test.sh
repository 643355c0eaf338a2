#!/usr/bin/env bash
# The bash completion of ondivar: the three actions first, file names after
# -f (blanks kept whole), nothing after -h or -v or after the file.
# Usage: tests/completion_test.sh path/to/completion/ondivar
set -uo pipefail
source "$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch plateau.txt 'mon plateau.txt' other.txt
mkdir boards
failed=0

# offers EXPECTED WORD...: completes the last word of `ondivar WORD...`.
offers() {
  local expected=$1
  shift
  COMP_WORDS=(ondivar "$@")
  COMP_CWORD=$#
  _ondivar
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
  if [[ $got != "$expected" ]]; then
    echo "completion of 'ondivar $*': got '$got', expected '$expected'"
    failed=1
  fi
}

offers '-f|-h|-v' ''
offers '-f|-h|-v' '-'
offers '-f' '-f'
offers '' 'x'
offers 'boards|mon plateau.txt|other.txt|plateau.txt' -f ''
offers 'mon plateau.txt' -f 'mon'
offers 'plateau.txt' -f 'pl'
offers '' -h ''
offers '' -v 'pl'
offers '' -f plateau.txt ''
complete -p ondivar | grep -q -- '-F _ondivar' || {
  echo "ondivar is not bound to its completion"
  failed=1
}
[ $failed -eq 0 ] && echo "completion ok"
exit $failed
