#!/usr/bin/env bash
# Installs the build with `make install` into a folder whose name has a
# blank and an accent, then moves it: help line 6 must each time be a valid
# file:// address of the guide beside the program, or name the manual page
# where the guide is left out, and the completion and the compressed manual
# page must be in place. Then `make uninstall` must undo exactly one
# install: a staged install over a live one of the same prefix, a private
# prefix that already held folders and files, a file changed after the
# install, a second uninstall, a DESTDIR or PREFIX that no install used.
# Usage: tests/install_test.sh path/to/build path/to/source
set -euo pipefail
source "$(dirname "$0")/support/help_readme.sh"
build=$1
source=$2
root=$(mktemp -d)
# The receipts of this test's installs go with it.
trap 'grep -lZF "$root" "$build"/install-receipts/*.txt 2>/dev/null | xargs -0 -r rm -f; rm -rf "$root"' EXIT
failed=0
fail() {
  echo "install: $*"
  failed=1
}
install() { make -s -C "$source" install BUILD_DIR="$build" "$@" >/dev/null; }
uninstall() { make -s -C "$source" uninstall BUILD_DIR="$build" "$@" 2>&1; }
# Every path under a folder, with the checksum of every file.
tree() { (cd "$1" && find . -printf '%y %p\n' -type f -exec sha256sum {} + | sort); }

# The guide that help line 6 of the program under PREFIX leads to.
check() {
  local prefix=$1 readme
  readme=$(help_readme "$prefix/bin/ondivar") || readme=
  if [[ $readme != "$prefix/share/doc/ondivar/README.md" || ! -f $readme ]]; then
    fail "help line 6 leads to '$readme', not $prefix/share/doc/ondivar/README.md"
  fi
}

prefix="$root/mon préfixe"
install PREFIX="$prefix"
check "$prefix"
for path in share/bash-completion/completions/ondivar share/man/man1/ondivar.1.gz \
  share/doc/ondivar/examples/plateau.txt; do
  [[ -f $prefix/$path ]] || fail "$path is not installed"
done
# The installed guide is the user's: developer matter stays in the sources.
guide="$prefix/share/doc/ondivar/README.md"
grep -E '^#+ (Tests|Layout|Performance|Make targets)' "$guide" &&
  fail "the installed guide holds a developer's section"
[[ -e $prefix/share/doc/ondivar/DEVELOPING.md ]] && fail "the developer's document is installed"
mv "$prefix" "$root/déplacé ici"
check "$root/déplacé ici"
# Without the guide (a package installed without its documents), line 6
# names the manual page, unless the configured prefix has a guide.
rm "$root/déplacé ici/share/doc/ondivar/README.md"
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
if [[ ! -f $configured/share/doc/ondivar/README.md ]]; then
  line=$("$root/déplacé ici/bin/ondivar" -h | sed -n 6p)
  [[ $line == "Pour avoir tous les details, man:ondivar(1)." ]] ||
    fail "without the guide help line 6 is '$line'"
fi

# A staged install over a live one of the same prefix: uninstalling the
# stage leaves the live install byte for byte as it was.
live="$root/live"
install PREFIX="$live"
before=$(tree "$live")
install DESTDIR="$root/stage" PREFIX="$live"
out=$(uninstall DESTDIR="$root/stage" PREFIX="$live") || fail "the staged uninstall failed: $out"
[[ $(tree "$live") == "$before" ]] || fail "uninstalling the stage changed the live install"
[[ -e $root/stage ]] && fail "uninstalling the stage left: $(find "$root/stage")"

# A DESTDIR or a PREFIX that no install used: refused, nothing removed.
for wrong in "DESTDIR=$root/elsewhere PREFIX=$live" "PREFIX=$live/other"; do
  read -ra words <<<"$wrong"
  out=$(uninstall "${words[@]}") && fail "uninstall $wrong was not refused"
  [[ $out == *"nothing removed"* ]] || fail "uninstall $wrong says: $out"
  [[ $(tree "$live") == "$before" ]] || fail "uninstall $wrong changed the live install"
done

# Uninstalled, then uninstalled again: the second time is no fault.
out=$(uninstall PREFIX="$live") || fail "uninstall failed: $out"
[[ -e $live ]] && fail "uninstall left: $(find "$live")"
out=$(uninstall PREFIX="$live") || fail "a second uninstall failed: $out"
[[ $out == "nothing left to remove"* ]] || fail "a second uninstall says: $out"

# A private prefix that held folders and a file of its own is left as it
# was: the folders that existed stay, those the install made go.
private="$root/privé"
mkdir -p "$private/bin" "$private/share/doc"
echo mine >"$private/bin/autre"
before=$(tree "$private")
install PREFIX="$private"
uninstall PREFIX="$private" >/dev/null || fail "uninstalling the private prefix failed"
[[ $(tree "$private") == "$before" ]] || fail "the private prefix is not as it was: $(tree "$private")"

# A file changed after the install is kept and named, with its folder.
install PREFIX="$private"
changed="$private/share/doc/ondivar/README.md"
echo "replaced" >"$changed"
out=$(uninstall PREFIX="$private") || fail "uninstall with a changed file failed: $out"
[[ $out == *"kept $changed"* ]] || fail "the changed file is not named: $out"
[[ $(cat "$changed") == replaced ]] || fail "the changed file was not kept"
[[ -e $private/bin/ondivar ]] && fail "an unchanged file was kept"

[ $failed -eq 0 ] && echo "install ok"
exit $failed
