#!/usr/bin/env bash
# Undoes one install of a build, the one made with this DESTDIR and prefix
# (ONDIVAR_DESTDIR, ONDIVAR_PREFIX in the environment, as typed), from the
# receipt that the install wrote (cmake/install_receipt.cmake), both named
# by cmake/install_place.sh. Removes only what it can prove the install
# wrote, through the very path the install wrote it: each file that still
# holds what was written (or, of an install cut short, each file that was
# not there when it began and holds what the install would have written),
# within the install's place, where no symbolic link stands on its way now,
# the last part included, and that no package owns. Names every file it
# keeps, and why. Then removes, with rmdir alone, the folders the install
# created that are left empty. Nothing else is touched. Uninstalling twice
# is no fault: the second time there is nothing left to remove.
# Usage: cmake/uninstall.sh BUILD_DIR
set -euo pipefail
build=$1
place=$("$(dirname "$0")/install_place.sh") || exit 2
destdir=$(sed -n 's/^destdir //p' <<<"$place")
prefix=$(sed -n 's/^prefix //p' <<<"$place")
receipt="$build/install-receipts/$(sed -n 's/^receipt //p' <<<"$place").txt"

describe() { printf "DESTDIR='%s' PREFIX='%s'" "$1" "$2"; }
if [[ ! -f $receipt ]]; then
  {
    echo "uninstall: $build made no install with $(describe "$destdir" "$prefix"); nothing removed"
    shopt -s nullglob
    for candidate in "$build"/install-receipts/*.txt; do
      { IFS= read -r first && IFS= read -r second; } <"$candidate" || continue
      echo "  it installed with $(describe "${first#destdir }" "${second#prefix }")"
    done
  } >&2
  exit 1
fi

keep() { echo "kept $1: $2"; }
# Whether PATH is reached through no symbolic link at all now: the receipt
# holds each path with every link of the install's time resolved, so any
# link on it, the root included, was set up since.
as_written() {
  local real
  real=$(realpath -e -- "$1" 2>/dev/null) && [[ $real == "$1" ]]
}

# The place as the receipt names it, every link resolved as now: no path
# outside it is removed, whatever a receipt edited by hand may say.
base=$(realpath -m -- "$(sed -n '1s/^destdir //p' "$receipt")$(sed -n '2s/^prefix //p' "$receipt")")
inside() { [[ $base == / || $1 == "$base"/* ]]; }

# The files to remove: those written, with their digests at the end of
# the install, and those that an install cut short would have written,
# with the digests of what it would have written there; a file is removed
# only where it holds just that.
candidates=()
declare -A digests=()
if [[ -f ${receipt%.txt}.sha256 ]]; then
  while IFS= read -r line; do
    path=${line:66}
    digests[$path]=${line:0:64}
    candidates+=("$path")
  done <"${receipt%.txt}.sha256"
fi
if ! grep -qx complete "$receipt"; then
  while IFS= read -r line; do
    [[ $line == "new "* ]] || continue
    entry=${line#new }
    # "new SHA256 PATH"; a receipt of an older install has the path alone,
    # whose content no one knows.
    if [[ ${entry:0:64} =~ ^[0-9a-f]{64}$ && ${entry:64:1} == " " ]]; then
      path=${entry:65}
      digest=${entry:0:64}
    else
      path=$entry
      digest=unknown
    fi
    [[ -n ${digests[$path]+set} ]] && continue
    digests[$path]=$digest
    candidates+=("$path")
  done <"$receipt"
fi

unchanged=()
for path in "${candidates[@]}"; do
  [[ -e $path || -L $path ]] || continue
  if ! as_written "$path"; then
    keep "$path" "a symbolic link that the install did not make stands on its way"
  elif ! inside "$path"; then
    keep "$path" "it is outside $base, where the install went"
  elif [[ ${digests[$path]} == unknown ]]; then
    keep "$path" "an install cut short began to write it, and what it holds now is not known to be the install's"
  elif [[ $(sha256sum <"$path" | cut -d' ' -f1) != "${digests[$path]}" ]]; then
    keep "$path" "it does not hold what the install wrote"
  else
    unchanged+=("$path")
  fi
done

# Of those, the files that the package manager owns: "PACKAGE: PATH" each.
declare -A owners=()
if [[ ${#unchanged[@]} -gt 0 ]] && command -v dpkg-query >/dev/null; then
  while IFS= read -r line; do
    owners["${line#*: }"]=${line%%: *}
  done < <(dpkg-query -S -- "${unchanged[@]}" 2>/dev/null || true)
fi
removed=0
for path in "${unchanged[@]}"; do
  if [[ -n ${owners[$path]:-} ]]; then
    keep "$path" "it belongs to the package ${owners[$path]}"
    continue
  fi
  rm -f -- "$path"
  removed=$((removed + 1))
done

# Children before their parents; a folder that still holds anything stays,
# and so does one reached through a symbolic link.
folders=()
while IFS= read -r line; do
  [[ $line == "folder "* ]] && folders+=("${line#folder }")
done <"$receipt"
# Only the place and the folders on the way to it or within it.
for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
  folder=${folders[i]}
  [[ $folder == "$base" || $base == "$folder"/* ]] || inside "$folder" || continue
  as_written "$folder" && rmdir -- "$folder" 2>/dev/null || true
done

if [[ $removed -eq 0 ]]; then
  echo "nothing left to remove for $(describe "$destdir" "$prefix")"
else
  files=files
  [[ $removed -eq 1 ]] && files=file
  echo "removed $removed $files installed with $(describe "$destdir" "$prefix")"
fi
