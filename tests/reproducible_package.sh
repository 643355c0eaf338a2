#!/usr/bin/env bash
# Builds the Debian package of the last commit in two fresh clones, in
# folders of different names and depths, and checks that the two packages
# are the same byte for byte.
# Usage: tests/reproducible_package.sh
set -euo pipefail
source=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
first="$root/un"
second="$root/deux/ailleurs"
mkdir -p "$root/deux"
for clone in "$first" "$second"; do
  git clone -q "$source" "$clone"
  make -s -C "$clone" deb >/dev/null
done
one=$(echo "$first"/build-package/ondivar_*.deb)
two=$(echo "$second"/build-package/ondivar_*.deb)
if cmp "$one" "$two"; then
  echo "reproducible: $(basename "$one") is the same from both clones"
else
  echo "the packages of two clones differ"
  exit 1
fi
