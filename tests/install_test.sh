#!/usr/bin/env bash
# Installs the build with `make install` into a folder whose name has a
# blank and an accent, then moves it: help line 6 must each time be a valid
# file:// address of the README beside the program, and the completion and
# the compressed manual page must be in place. Then `make uninstall` from a
# second install must leave no file behind.
# Usage: tests/install_test.sh path/to/build path/to/source
set -euo pipefail
source "$(dirname "$0")/support/help_readme.sh"
build=$1
source=$2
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
make -s -C "$source" install BUILD_DIR="$build" PREFIX="$prefix" >/dev/null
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

again="$root/encore une fois"
make -s -C "$source" install BUILD_DIR="$build" PREFIX="$again" >/dev/null
make -s -C "$source" uninstall BUILD_DIR="$build" >/dev/null
left=$(find "$again" -type f)
if [[ -n $left ]]; then
  echo "make uninstall left: $left"
  failed=1
fi
[[ -d $again/share/doc/ondivar ]] && {
  echo "make uninstall left the documents folder"
  failed=1
}
[ $failed -eq 0 ] && echo "install ok"
exit $failed
