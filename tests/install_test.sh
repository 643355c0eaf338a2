#!/usr/bin/env bash
# Installs the build into a folder whose name has a blank and an accent, then
# moves it: help line 6 must each time be a valid file:// address of the
# README beside the program, and the completion and the compressed manual
# page must be in place.
# Usage: tests/install_test.sh path/to/build
set -euo pipefail
source "$(dirname "$0")/support/help_readme.sh"
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0

# The README that help line 6 of the program under PREFIX leads to.
check() {
  local prefix=$1 readme
  readme=$(help_readme "$prefix/bin/ondivar") || readme=
  if [[ $readme != "$prefix/share/doc/ondivar/README.md" || ! -f $readme ]]; then
    echo "help line 6 leads to '$readme', not $prefix/share/doc/ondivar/README.md"
    failed=1
  fi
}

prefix="$root/mon préfixe"
cmake --install "$build" --prefix "$prefix" >/dev/null
check "$prefix"
for path in share/bash-completion/completions/ondivar share/man/man1/ondivar.1.gz \
  share/doc/ondivar/examples/plateau.txt; do
  [[ -f $prefix/$path ]] || {
    echo "$path is not installed"
    failed=1
  }
done
mv "$prefix" "$root/déplacé ici"
check "$root/déplacé ici"
[ $failed -eq 0 ] && echo "install ok"
exit $failed
