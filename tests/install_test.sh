#!/usr/bin/env bash
# Installs the build with `make install` into a folder whose name has a
# blank and an accent, then moves it: help line 6 must each time be a valid
# file:// address of the guide beside the program, or name the manual page
# where the guide is left out, and the completion and the compressed manual
# page must be in place. Then `make uninstall` must undo exactly one
# install: a staged install over a live one of the same prefix, a private
# prefix that already held folders and files, a file changed after the
# install, a second uninstall, a DESTDIR or PREFIX that no install used,
# paths in every form, symbolic links, a clean, a package's files, and
# installs at once.
# It runs in two parts, which CTest runs side by side: one, the installs,
# their places, the links on the way, a clean and a package's files; two,
# what uninstall keeps and removes through a link at the root and after an
# install cut short, odd places, and installs at once.
# Usage: tests/install_test.sh path/to/build path/to/source [one|two]
set -euo pipefail
source "$(dirname "$0")/support/help_readme.sh"
build=$1
source=$2
root=$(mktemp -d)
# The receipts of this test's installs go with it.
forget() {
  local receipt
  while IFS= read -r receipt; do
    rm -f "${receipt%.txt}".*
  done < <(grep -lF "$root" "$build"/install-receipts/*.txt 2>/dev/null)
  rm -rf "$root"
}
trap forget EXIT
part=${3:-both}
runs() { [[ $part == both || $part == "$1" ]]; }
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

empty() { [[ -z $(find "$1" -mindepth 1 2>/dev/null) ]] || fail "$2 left: $(find "$1" -mindepth 1)"; }
# This run's receipts: the other part's installs write theirs meanwhile.
receipts() { grep -lF "$root" "$build"/install-receipts/*.txt 2>/dev/null | wc -l; }

if runs one; then

# Quiet: make's folders and the build's progress are not shown, as a user
# typing make install in the sources sees it (not as a sub-make).
prefix="$root/mon préfixe"
out=$(cd "$source" && env -u MAKELEVEL -u MAKEFLAGS -u MFLAGS make install BUILD_DIR="$build" \
  PREFIX="$prefix" 2>&1) || fail "install failed: $out"
grep -E "(Entering|Leaving) directory|^\[ *[0-9]+%\]" <<<"$out" && fail "the install is not quiet"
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

# Everything an install wrote and made goes with one uninstall: `empty`
# fails unless the folder holds nothing at all.

# The count of the first uninstall, and a reinstall over the same place
# undone by one uninstall.
counted="$root/compte"
install PREFIX="$counted"
install PREFIX="$counted"
out=$(uninstall PREFIX="$counted") || fail "uninstalling a reinstall failed: $out"
[[ $out == "removed 13 files installed with DESTDIR='' PREFIX='$counted'" ]] ||
  fail "the first uninstall says: $out"
[[ -e $counted ]] && fail "a reinstall and one uninstall left: $(find "$counted")"
# One file left to remove is one file.
install PREFIX="$counted"
find "$counted" -type f ! -path '*/bin/ondivar' -delete
out=$(uninstall PREFIX="$counted") || fail "uninstalling one file failed: $out"
[[ $out == "removed 1 file installed with DESTDIR='' PREFIX='$counted'" ]] ||
  fail "the uninstall of one file says: $out"

# ";" and "\" cannot stand in a path that CMake is given: refused before
# anything is written, as is a line break.
mkdir "$root/odd"
for wrong in "PREFIX=$root/odd/a;b" "DESTDIR=$root/odd/c;d" "PREFIX=$root/odd/e\\f"; do
  out=$(make -s -C "$source" install BUILD_DIR="$build" "$wrong" 2>&1) && fail "install $wrong was not refused"
  [[ $out == *"may not hold"* ]] || fail "install $wrong says: $out"
done
# Straight through CMake too, and with ".." there.
for wrong in "$root/odd/g;h" "$root/odd/i/../j"; do
  out=$(cmake --install "$build" --prefix "$wrong" 2>&1) && fail "cmake --install $wrong was not refused"
  [[ $out == *"install: "*"nothing installed"* ]] || fail "cmake --install $wrong says: $out"
  [[ $out == *"install: install:"* ]] && fail "cmake --install $wrong says install twice: $out"
done
# The refusal's own line, its ";" kept.
line=$(cmake --install "$build" --prefix "$root/odd/g;h" 2>&1 | grep '^install: ') || true
[[ $line == "install: PREFIX may not hold \";\", \"\\\" or a line break: "* ]] ||
  fail "cmake --install with a \";\" says: $line"
empty "$root/odd" "a refused install"

# A place that the user may not write: one line that says to run as root or
# to give another PREFIX, nothing written, no receipt left. Root writes
# everywhere: there the install runs as nobody, as make install runs it
# once the build is made.
locked="$root/verrou"
mkdir "$locked"
as_user=()
if [[ $(id -u) == 0 ]]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod 555 "$locked"
fi
receipts_before=$(receipts)
out=$(ONDIVAR_PREFIX="$locked/p" "${as_user[@]}" "$source/cmake/install.sh" "$build" 2>&1) &&
  fail "an install into a place the user may not write was not refused"
[[ $out == "install: "*" may not be written by you: run the install as root (sudo make install), or give a PREFIX that you can write, as PREFIX=\$HOME/.local" ]] ||
  fail "an install into a place the user may not write says: $out"
[[ $(receipts) == "$receipts_before" ]] ||
  fail "a refused install left a receipt"
chmod 755 "$locked"
empty "$locked" "an install refused for its place"

# A PREFIX with "..", "//", or relative to where make runs, and a DESTDIR
# with ".." or a trailing slash: each uninstalled with the same words, and
# nothing left, not even a folder that ".." passed through.
mkdir "$root/forms"
relative=$(realpath --relative-to="$source" -m "$root/forms/relatif")
for words in "PREFIX=$root/forms/x/../haut" "PREFIX=$root/forms//double" "PREFIX=$relative" \
  "DESTDIR=$root/forms/y/../stage PREFIX=/usr/local" "DESTDIR=$root/forms/stage2/ PREFIX=/opt"; do
  read -ra given <<<"$words"
  install "${given[@]}" || fail "install $words failed"
  out=$(uninstall "${given[@]}") || fail "uninstall $words failed: $out"
  empty "$root/forms" "install and uninstall $words"
done

# A PREFIX reached through a symbolic link: installed and uninstalled
# through it, the folder it leads to left empty, the link kept.
mkdir "$root/target"
ln -s "$root/target" "$root/lien"
install PREFIX="$root/lien/p"
[[ -f $root/target/p/bin/ondivar ]] || fail "the install through a link is not where it leads"
uninstall PREFIX="$root/lien/p" >/dev/null || fail "uninstalling through a link failed"
empty "$root/target" "uninstalling through a link"
[[ -L $root/lien ]] || fail "the link itself was removed"

# share replaced by a link to a user's own folder, whose empty folders
# bear the install's names: uninstall removes none of them.
install PREFIX="$root/partage"
theirs="$root/leur partage"
mkdir -p "$theirs/man/man1" "$theirs/doc/ondivar/examples" "$theirs/bash-completion/completions"
rm -r "$root/partage/share"
ln -s "$theirs" "$root/partage/share"
uninstall PREFIX="$root/partage" >/dev/null || true
for folder in man/man1 doc/ondivar/examples bash-completion/completions; do
  [[ -d $theirs/$folder ]] || fail "uninstall removed the user's folder $folder through a link"
done
[[ -L $root/partage/share ]] || fail "uninstall removed the user's link"
rm -rf "$root/partage" "$theirs"

# Installed folders and files replaced by symbolic links to a user's own
# copies, and a file replaced by a dangling link: all kept and named.
linked="$root/liens"
install PREFIX="$linked"
mine="$root/mes documents"
cp -r "$linked/share/doc/ondivar" "$mine"
rm -r "$linked/share/doc/ondivar"
ln -s "$mine" "$linked/share/doc/ondivar"
rm "$linked/share/man/man1/ondivar.1.gz"
ln -s "$root/nowhere" "$linked/share/man/man1/ondivar.1.gz"
out=$(uninstall PREFIX="$linked") || fail "uninstall with links failed: $out"
[[ $(find "$mine" -type f | wc -l) -eq 10 ]] || fail "the user's copies went: $(ls -R "$mine")"
[[ $out == *"kept $linked/share/doc/ondivar/README.md: a symbolic link"* ]] ||
  fail "a file through a link is not named: $out"
[[ $out == *"kept $linked/share/man/man1/ondivar.1.gz: "* ]] ||
  fail "the dangling link is not named: $out"
[[ -L $linked/share/man/man1/ondivar.1.gz ]] || fail "the dangling link was removed"


# After a clean the receipts stay, and uninstall still works.
kept="$root/garde"
install PREFIX="$kept"
mkdir "$root/clean-build"
cp -r "$build/install-receipts" "$root/clean-build/"
echo "built" >"$root/clean-build/artifact"
make -s -C "$source" clean BUILD_DIR="$root/clean-build" SANITIZE_DIR="$root/no" \
  FUZZ_DIR="$root/no" PACKAGE_DIR="$root/no" >/dev/null
[[ -e $root/clean-build/artifact ]] && fail "make clean left the build"
out=$(make -s -C "$source" uninstall BUILD_DIR="$root/clean-build" PREFIX="$kept" 2>&1) ||
  fail "uninstall after a clean failed: $out"
[[ -e $kept ]] && fail "uninstall after a clean left: $(find "$kept")"

# Over a place where the package manager owns the files: refused, the
# package named, nothing written; with FORCE=1 installed, and uninstall
# keeps the package's files. A stand-in for dpkg-query owns everything
# under the prefix.
owned="$root/paquet"
mkdir -p "$root/fake" "$owned/bin"
echo "the package's own" >"$owned/bin/ondivar"
cat >"$root/fake/dpkg-query" <<FAKE
#!/bin/sh
shift 2
found=1
for path; do
  case \$path in "$owned"/bin/*) echo "ondivar: \$path"; found=0 ;; esac
done
exit \$found
FAKE
chmod +x "$root/fake/dpkg-query"
before=$(tree "$owned")
out=$(PATH="$root/fake:$PATH" make -s -C "$source" install BUILD_DIR="$build" PREFIX="$owned" 2>&1) &&
  fail "an install over a package's files was not refused"
[[ $out == *"$owned/bin/ondivar belongs to the package ondivar"* ]] ||
  fail "the refusal does not name the package: $out"
[[ $out == *"CMake Error"* || $out == *"Call Stack"* ]] && fail "the refusal shows CMake's own lines: $out"
[[ $(tree "$owned") == "$before" ]] || fail "a refused install wrote: $(tree "$owned")"
PATH="$root/fake:$PATH" install PREFIX="$owned" FORCE=1 || fail "FORCE=1 did not install"
out=$(PATH="$root/fake:$PATH" uninstall PREFIX="$owned") || fail "uninstall over a package failed"
[[ $out == *"kept $owned/bin/ondivar: it belongs to the package ondivar"* ]] ||
  fail "uninstall does not keep the package's file: $out"
[[ -f $owned/bin/ondivar ]] || fail "uninstall removed the package's file"

# The package's file as the forced install and its uninstall left it.
before=$(tree "$owned")
# The same package seen through a link to its folder: the check asks about
# the real path, in install and in uninstall alike.
ln -s "$owned" "$root/usrlink"
out=$(PATH="$root/fake:$PATH" make -s -C "$source" install BUILD_DIR="$build" \
  PREFIX="$root/usrlink" 2>&1) && fail "an install through a link to a package's files was not refused"
[[ $out == *"$owned/bin/ondivar belongs to the package ondivar"* ]] ||
  fail "the refusal through a link does not name the package: $out"
# DESTDIR=/ is no stage: the package check holds, and its receipt is the
# one without DESTDIR.
out=$(PATH="$root/fake:$PATH" make -s -C "$source" install BUILD_DIR="$build" DESTDIR=/ \
  PREFIX="$owned" 2>&1) && fail "DESTDIR=/ over a package's files was not refused"
[[ $(tree "$owned") == "$before" ]] || fail "a refused install wrote: $(tree "$owned")"
slash="$root/slash-stage"
install DESTDIR=/ PREFIX="$slash" || fail "DESTDIR=/ did not install"
out=$(uninstall PREFIX="$slash") || fail "DESTDIR=/ is not undone without DESTDIR: $out"
empty "$slash" "uninstalling DESTDIR=/"
# A stage beside the installed package: its files are the stage's own.
PATH="$root/fake:$PATH" install DESTDIR="$root/beside" PREFIX="$owned" ||
  fail "a stage of the package's prefix was refused"
[[ -f $root/beside$owned/bin/ondivar ]] || fail "the stage beside the package is not installed"
out=$(PATH="$root/fake:$PATH" uninstall DESTDIR="$root/beside" PREFIX="$owned") ||
  fail "uninstalling the stage beside the package failed: $out"
empty "$root/beside" "uninstalling the stage beside the package"
[[ $(tree "$owned") == "$before" ]] || fail "the stage's uninstall touched the package"

fi # one

if runs two; then
# The install's root replaced by a link to a user's copy, with a stage and
# without: the copy is the user's, every file of it kept and named.
for staged in no yes; do
  top="$root/racine-$staged"
  if [[ $staged == yes ]]; then
    install DESTDIR="$top" PREFIX=/usr
    given=(DESTDIR="$top" PREFIX=/usr)
  else
    install PREFIX="$top"
    given=(PREFIX="$top")
  fi
  copy="$root/copie-$staged"
  cp -r "$top" "$copy"
  rm -r "$top"
  ln -s "$copy" "$top"
  copied=$(tree "$copy")
  out=$(uninstall "${given[@]}") || fail "uninstall through a root link ($staged stage) failed: $out"
  [[ $(tree "$copy") == "$copied" ]] || fail "the user's copy behind a root link lost files ($staged stage)"
  [[ $(grep -c '^kept .*a symbolic link' <<<"$out") -eq 13 ]] ||
    fail "the files behind the root link are not all named ($staged stage): $out"
  rm "$top"
  mv "$copy" "$top"
  rm -r "$top"
done

# An install cut short after its first file (a file stands where the
# manual's folder would go, for root as for a user): what it wrote is
# undone, what stood there before stays.
cut="$root/interrompu"
mkdir -p "$cut/share"
echo "not a folder" >"$cut/share/man"
install PREFIX="$cut" 2>/dev/null && fail "the install under a file did not fail"
[[ -f $cut/bin/ondivar ]] || fail "the cut install did not write its first file"
out=$(uninstall PREFIX="$cut") || fail "uninstalling a cut install failed: $out"
[[ -e $cut/bin ]] && fail "the cut install's first file or folder stayed: $(find "$cut/bin")"
[[ -f $cut/share/man ]] || fail "the file that stood there went"
rm -r "$cut"

# The same cut install, then files of the user's where the install would
# have gone, and receipt lines edited by hand that name a file outside its
# place: what uninstall cannot prove the install wrote stays, and says why.
mkdir -p "$cut/share"
echo "not a folder" >"$cut/share/man"
install PREFIX="$cut" 2>/dev/null && fail "the install under a file did not fail"
mkdir -p "$cut/share/doc/ondivar"
echo "mon guide" >"$cut/share/doc/ondivar/README.md"
outside="$root/dehors.txt"
echo "a user's file" >"$outside"
receipt=$(ONDIVAR_PREFIX=$cut "$source/cmake/install_place.sh" | sed -n 's/^receipt //p')
# And a line as an older install wrote it, without the digest: what the
# file holds is not known to be the install's.
legacy="$cut/share/doc/ondivar/ancien.txt"
echo "written before" >"$legacy"
printf 'new %s %s\nnew %s\nnew %s\n' "$(sha256sum <"$outside" | cut -d' ' -f1)" "$outside" \
  "$outside" "$legacy" >>"$build/install-receipts/$receipt.txt"
out=$(uninstall PREFIX="$cut") || fail "uninstalling the cut install failed: $out"
[[ $(cat "$cut/share/doc/ondivar/README.md") == "mon guide" ]] ||
  fail "uninstall removed a file the user wrote after a cut install"
[[ $out == *"kept $cut/share/doc/ondivar/README.md: it does not hold what the install wrote"* ]] ||
  fail "the user's file after a cut install is not named: $out"
[[ -f $outside ]] || fail "uninstall removed a file outside the install's place"
[[ $out == *"kept $outside: it is outside $cut, where the install went"* ]] ||
  fail "the file outside the place is not named: $out"
[[ -f $legacy && $out == *"kept $legacy: an install cut short began to write it"* ]] ||
  fail "a receipt line without its digest was trusted: $out"
[[ -e $cut/bin ]] && fail "the cut install's first file stayed: $(find "$cut/bin")"
rm -r "$cut" "$outside"

# Places with a quote, backticks, a dollar, make's own $(shell ...), ": ",
# "/./" and a trailing slash: taken as written, nothing in them run, by a
# shell or by any make the install runs, each undone whole; "/./" and the
# slash straight through CMake too.
mkdir "$root/odd2"
for prefix in "$root/odd2/q\"&&touch $root/PWNED&&echo \"" "$root/odd2/\`touch $root/PWNED\`" \
  "$root/odd2/\$(touch $root/PWNED)" "$root/odd2/\$(shell touch $root/PWNED)" \
  "$root/odd2/deux: points"; do
  install PREFIX="$prefix" || fail "install PREFIX=$prefix failed"
  [[ -f $prefix/bin/ondivar ]] || fail "PREFIX=$prefix did not install where written"
  out=$(uninstall PREFIX="$prefix") || fail "uninstall PREFIX=$prefix failed: $out"
  [[ $out == "removed 13 files"* ]] || fail "uninstall PREFIX=$prefix says: $out"
done
stage="$root/odd2/\$(shell touch $root/PWNED)"
install DESTDIR="$stage" PREFIX=/opt || fail "install DESTDIR=$stage failed"
[[ -f $stage/opt/bin/ondivar ]] || fail "DESTDIR=$stage did not install where written"
out=$(uninstall DESTDIR="$stage" PREFIX=/opt) || fail "uninstall DESTDIR=$stage failed: $out"
[[ $out == "removed 13 files"* ]] || fail "uninstall DESTDIR=$stage says: $out"
[[ -e $root/PWNED ]] && fail "a character of PREFIX or DESTDIR was run"
cmake --install "$build" --prefix "$root/odd2/x/./y" >/dev/null || fail "cmake --install with /./ failed"
out=$(uninstall PREFIX="$root/odd2/x/y") || fail "uninstalling the /./ install failed: $out"
DESTDIR="$root/odd2/st/" cmake --install "$build" --prefix /opt >/dev/null ||
  fail "cmake --install with a trailing slash in DESTDIR failed"
out=$(uninstall DESTDIR="$root/odd2/st" PREFIX=/opt) || fail "uninstalling the trailing slash failed: $out"
install DESTDIR="$root/odd2/racine" PREFIX=/ || fail "PREFIX=/ in a stage failed"
[[ -f $root/odd2/racine/bin/ondivar ]] || fail "PREFIX=/ did not install under the stage"
uninstall DESTDIR="$root/odd2/racine" PREFIX=/ >/dev/null || fail "uninstalling PREFIX=/ failed"
empty "$root/odd2" "the odd places"

# Two installs of one place at once, then one uninstall: nothing left.
# Straight through CMake, for the installs to overlap as closely as they
# can.
together="$root/ensemble"
for round in 1 2 3; do
  cmake --install "$build" --prefix "$together" >/dev/null &
  cmake --install "$build" --prefix "$together" >/dev/null &
  wait
  uninstall PREFIX="$together" >/dev/null || fail "uninstall after parallel installs failed"
  [[ -e $together ]] && fail "round $round of parallel installs left: $(find "$together")"
done

# An install waits for one of the same place that holds the receipt's lock
# (here a CMake script that takes it for two seconds) and writes nothing
# meanwhile.
waiting="$root/attente"
receipt=$(ONDIVAR_PREFIX=$waiting "$source/cmake/install_place.sh" | sed -n 's/^receipt //p')
lock="$build/install-receipts/$receipt.txt.lock"
printf 'file(LOCK "%s" GUARD PROCESS)\nexecute_process(COMMAND sleep 2)\n' "$lock" >"$root/hold.cmake"
cmake -P "$root/hold.cmake" &
holder=$!
sleep 0.5
cmake --install "$build" --prefix "$waiting" >/dev/null &
installer=$!
sleep 1
[[ -e $waiting ]] && fail "an install did not wait for the one that holds the place"
wait "$holder" "$installer" || fail "the waiting install failed"
[[ -f $waiting/bin/ondivar ]] || fail "the waiting install did not install"
uninstall PREFIX="$waiting" >/dev/null

fi # two

[ $failed -eq 0 ] && echo "install ok"
exit $failed
