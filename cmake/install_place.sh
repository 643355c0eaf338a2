#!/usr/bin/env bash
# The one owner of where an install goes: every step of make install, of
# the install's receipt (cmake/install_receipt.cmake) and of make uninstall
# asks it, so that they cannot disagree.
#
# Usage: ONDIVAR_DESTDIR=... ONDIVAR_PREFIX=... install_place.sh [FILE...]
# The two places come as data, from the environment, exactly as typed:
# nothing in them is ever run. FILE is a path relative to the prefix.
# Prints, a line each:
#   destdir D   DESTDIR absolute from the current folder, without ".", ".."
#               or doubled slashes, without a trailing slash; empty for no
#               stage: unset, empty, or a place that is the root itself
#   prefix P    PREFIX in the same form
#   receipt N   the name of the install's receipt, from D and P
#   real R      for each FILE, where the install writes it, every symbolic
#               link resolved, folders that do not exist yet as written
# A place that cannot be carried is refused with one line on standard
# error, and the exit status 1: a line break (a receipt has a path a line),
# ";" or "\" (CMake takes them for a list separator and an escape), or an
# empty PREFIX.
set -euo pipefail

refuse() {
  printf 'install: %s\n' "$1" >&2
  exit 1
}

# PATH absolute and plain, links kept as they are, as a shell's cd takes it.
plain() {
  local path=$1
  [[ $path == /* ]] || path="$PWD/$path"
  realpath -ms -- "$path"
}

destdir=${ONDIVAR_DESTDIR-}
prefix=${ONDIVAR_PREFIX-}
for what in DESTDIR PREFIX; do
  [[ $what == DESTDIR ]] && path=$destdir || path=$prefix
  case $path in
    *$'\n'* | *';'* | *'\'*)
      refuse "$what may not hold \";\", \"\\\" or a line break: $(printf '%q' "$path")"
      ;;
  esac
done
[[ -n $prefix ]] || refuse "PREFIX is empty: give the folder to install under, as PREFIX=/usr/local"

prefix=$(plain "$prefix")
if [[ -n $destdir ]]; then
  destdir=$(plain "$destdir")
  # A stage that is the root is no stage: the files go where they would
  # without one, and the package check holds.
  [[ $(realpath -m -- "$destdir") == / ]] && destdir=
fi
printf 'destdir %s\nprefix %s\n' "$destdir" "$prefix"
printf 'receipt %s\n' "$(printf '%s\n%s' "$destdir" "$prefix" | sha256sum | cut -d' ' -f1)"
for file; do
  printf 'real %s\n' "$(realpath -m -- "$destdir$prefix/$file")"
done
