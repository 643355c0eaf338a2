#!/usr/bin/env bash
# Undoes one install of a build, the one made with this DESTDIR and prefix,
# from the receipt that the install wrote (cmake/install_receipt.cmake):
# removes each file it wrote that still holds what it wrote, names the
# files changed since and keeps them, then removes the folders it created
# that are left empty. Nothing else is touched. Uninstalling twice is no
# fault: the second time there is nothing left to remove.
# Usage: cmake/uninstall.sh BUILD_DIR DESTDIR PREFIX
set -euo pipefail
build=$1
destdir=$2
prefix=$3

# Both as the install took them: absolute, without a trailing slash.
absolute() {
  local path=$1
  [[ $path == /* ]] || path="$PWD/$path"
  realpath -ms -- "$path"
}
prefix=$(absolute "$prefix")
[[ -z $destdir ]] || destdir=$(absolute "$destdir")

receipt=
shopt -s nullglob
for candidate in "$build"/install-receipts/*.txt; do
  { IFS= read -r first && IFS= read -r second; } <"$candidate" || continue
  if [[ $first == "destdir $destdir" && $second == "prefix $prefix" ]]; then
    receipt=$candidate
  fi
done

describe() { printf "DESTDIR='%s' PREFIX='%s'" "$1" "$2"; }
if [[ -z $receipt ]]; then
  {
    echo "uninstall: $build made no install with $(describe "$destdir" "$prefix"); nothing removed"
    for candidate in "$build"/install-receipts/*.txt; do
      { IFS= read -r first && IFS= read -r second; } <"$candidate" || continue
      echo "  it installed with $(describe "${first#destdir }" "${second#prefix }")"
    done
  } >&2
  exit 1
fi

removed=0
kept=0
folders=()
while IFS= read -r line; do
  case $line in
    "file "*)
      line=${line#file }
      digest=${line%% *}
      path=${line#* }
      [[ -e $path || -L $path ]] || continue
      if [[ -f $path && ! -L $path ]] && [[ $(sha256sum <"$path") == "$digest  -" ]]; then
        rm -f -- "$path"
        removed=$((removed + 1))
      else
        echo "kept $path: it changed since it was installed"
        kept=$((kept + 1))
      fi
      ;;
    "folder "*) folders+=("${line#folder }") ;;
  esac
done <"$receipt"

# Children before their parents; a folder that still holds anything stays.
for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
  rmdir -- "${folders[i]}" 2>/dev/null || true
done

if [[ $removed -eq 0 ]]; then
  echo "nothing left to remove for $(describe "$destdir" "$prefix")"
else
  echo "removed $removed files installed with $(describe "$destdir" "$prefix")"
fi
