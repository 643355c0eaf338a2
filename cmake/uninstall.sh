#!/usr/bin/env bash
# Undoes one install of a build, the one made with this DESTDIR and prefix,
# from the receipt that the install wrote (cmake/install_receipt.cmake):
# removes each file it wrote that still holds what it wrote, names the
# files changed since, those reached through a symbolic link that the
# install did not make, and those that the package manager owns, and keeps
# them; then removes the folders it created that are left empty. Nothing
# else is touched. Uninstalling twice is no fault: the second time there is
# nothing left to remove.
# Usage: cmake/uninstall.sh BUILD_DIR DESTDIR PREFIX
set -euo pipefail
build=$1
source "$(dirname "$0")/install_path.sh"
prefix=$(install_path PREFIX "$3") || exit 2
destdir=$(install_path DESTDIR "$2") || exit 2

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
root="$destdir$prefix"

# Whether a symbolic link stands on the way from the install's root to
# PATH, PATH itself included: the install made none.
through_a_link() {
  local path=$1 at=$root part
  [[ $path == "$root"/* ]] || return 0
  local rest=${path#"$root"/}
  IFS=/ read -ra parts <<<"$rest"
  for part in "${parts[@]}"; do
    at="$at/$part"
    [[ -L $at ]] && return 0
  done
  return 1
}

removed=0
keep() {
  echo "kept $1: $2"
}
# The standard checker compares each file with the digest written at the
# install: "PATH: OK", or "PATH: FAILED" with why.
unchanged=()
while IFS= read -r result; do
  path=${result%: *}
  verdict=${result##*: }
  if through_a_link "$path"; then
    [[ -e $path || -L $path ]] && keep "$path" "a symbolic link that the install did not make stands on its way"
  elif [[ $verdict != OK ]]; then
    [[ -e $path ]] && keep "$path" "it changed since it was installed"
  else
    unchanged+=("$path")
  fi
done < <(sha256sum --check -- "${receipt%.txt}.sha256" 2>/dev/null || true)

# Of those, the files that the package manager owns, for an install that
# is no stage: "PACKAGE: PATH" for each.
declare -A owners=()
if [[ -z $destdir && ${#unchanged[@]} -gt 0 ]] && command -v dpkg-query >/dev/null; then
  while IFS= read -r line; do
    owners["${line#*: }"]=${line%%: *}
  done < <(dpkg-query -S -- "${unchanged[@]}" 2>/dev/null || true)
fi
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
for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
  folder=${folders[i]}
  if [[ $folder == "$root"/* ]] && through_a_link "$folder"; then continue; fi
  [[ -L $folder ]] || rmdir -- "$folder" 2>/dev/null || true
done

if [[ $removed -eq 0 ]]; then
  echo "nothing left to remove for $(describe "$destdir" "$prefix")"
else
  files=files
  [[ $removed -eq 1 ]] && files=file
  echo "removed $removed $files installed with $(describe "$destdir" "$prefix")"
fi
