#!/usr/bin/env bash
# make install: the build's install under DESTDIR and PREFIX, which come
# from the environment as data (ONDIVAR_DESTDIR, ONDIVAR_PREFIX, as typed),
# in the form that install_place.sh gives them. Shows CMake's lines of where
# each file went; a refusal shows its own line alone, without CMake's.
# Usage: cmake/install.sh BUILD_DIR
set -euo pipefail
build=$1
place=$("$(dirname "$0")/install_place.sh") || exit 1
destdir=$(sed -n 's/^destdir //p' <<<"$place")
prefix=$(sed -n 's/^prefix //p' <<<"$place")
if said=$(DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix" 2>&1); then
  printf '%s\n' "$said"
else
  grep '^install: ' <<<"$said" >&2 || printf '%s\n' "$said" >&2
  exit 1
fi
