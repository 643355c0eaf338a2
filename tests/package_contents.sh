#!/usr/bin/env bash
# Checks a Debian package of ondivar: what it installs, its control fields,
# a stripped program that runs from wherever the package is unpacked and
# finds its README there, that this program is the tested Release build (no
# assertions, the same output on every example, the same cost), and
# lintian's verdict (no error, no warning).
# Usage: tests/package_contents.sh path/to/ondivar_VERSION_ARCH.deb path/to/release/ondivar
set -euo pipefail
source "$(dirname "$0")/support/help_readme.sh"
examples="$(dirname "$0")/../examples"
package=$1
release=$2
name=$(basename "$package")
failed=0
fail() {
  echo "package check: $*"
  failed=1
}

listing=$(dpkg-deb -c "$package")
for path in ./usr/bin/ondivar ./usr/share/man/man1/ondivar.1.gz \
  ./usr/share/bash-completion/completions/ondivar ./usr/share/doc/ondivar/README.md \
  ./usr/share/doc/ondivar/copyright ./usr/share/doc/ondivar/changelog.gz \
  ./usr/share/doc/ondivar/examples/plateau.txt; do
  grep -q " $path\$" <<<"$listing" || fail "$path is missing from $name"
done

field() { dpkg-deb -f "$package" "$1"; }
[[ $(field Maintainer) =~ \<[^@\>]+@[^@\>]+\> ]] || fail "the maintainer has no e-mail address"
[[ $(field Section) == utils ]] || fail "section $(field Section), expected utils for /usr/bin"
[[ $(field Description | wc -l) -ge 3 ]] || fail "the description has no extended part"
[[ -n $(field Depends) ]] || fail "no dependencies on the libraries the program links"

# Unpacked somewhere else, the program still names its own README.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
unpacked="$root/ailleurs à part"
dpkg-deb -x "$package" "$unpacked"
program="$unpacked/usr/bin/ondivar"
readelf -S "$program" | grep -q '\.symtab' && fail "the program is not stripped"
readme=$(help_readme "$program") || readme=
[[ $readme == "$unpacked/usr/share/doc/ondivar/README.md" ]] ||
  fail "help line 6 leads to '$readme', not the unpacked README"
# Installed without its documents (dpkg --path-exclude), it names the
# manual page, unless this machine has the package's guide itself.
if [[ ! -e /usr/share/doc/ondivar/README.md ]]; then
  mv "$unpacked/usr/share/doc/ondivar/README.md" "$root/guide"
  line=$("$program" -h | sed -n 6p)
  [[ $line == "Pour avoir tous les details, man:ondivar(1)." ]] ||
    fail "without its guide, help line 6 is '$line'"
  mv "$root/guide" "$unpacked/usr/share/doc/ondivar/README.md"
fi
gzip -t "$unpacked/usr/share/man/man1/ondivar.1.gz" || fail "the manual page is not gzip"
# The page marks where a long path may break (\:): the path is read without the marks.
zcat "$unpacked/usr/share/man/man1/ondivar.1.gz" | sed 's/\\://g' |
  grep -q '^\.I /usr/share/doc/ondivar/README\.md$' ||
  fail "the manual page does not name /usr/share/doc/ondivar/README.md"

# The tested program: built without assertions, it writes what the Release
# build writes on every example (the time line aside) at about its cost.
readelf --dyn-syms --wide "$program" | grep -q '__assert_fail' &&
  fail "the packaged program imports __assert_fail: it was built with assertions"
run() { "$1" -f "$2" </dev/null | sed -E 's/^[0-9.e+-]+ s$/<time> s/'; }
for board in "$examples"/*.txt; do
  cmp -s <(run "$program" "$board") <(run "$release" "$board") ||
    fail "the packaged program and the Release build differ on $(basename "$board")"
done
if command -v valgrind >/dev/null; then
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" -f "$examples/plateau.txt" \
      </dev/null 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
  }
  packaged=$(instructions "$program")
  tested=$(instructions "$release")
  ((packaged * 10 <= tested * 11)) ||
    fail "the packaged program takes $packaged instructions on plateau.txt, the Release build $tested"
fi

# lintian warns when run as root, rightly: it unpacks what it checks. As
# root it runs as nobody, on a copy that nobody can read.
lint() {
  if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
    local copy
    copy=$(mktemp -d)
    chmod 755 "$copy"
    cp "$package" "$copy/"
    chmod 644 "$copy/$(basename "$package")"
    HOME=$copy setpriv --reuid=nobody --regid=nogroup --clear-groups \
      lintian --pedantic --tag-display-limit 0 "$copy/$(basename "$package")" 2>&1 || true
    rm -rf "$copy"
  else
    lintian --pedantic --tag-display-limit 0 "$package" 2>&1 || true
  fi
}
if command -v lintian >/dev/null; then
  report=$(lint)
  [[ -n $report ]] && echo "$report"
  grep -qE '^[EW]: ' <<<"$report" && fail "lintian reports errors or warnings"
else
  fail "$package is built but not checked: lintian is not installed (Debian: apt-get install lintian)"
fi

[ $failed -eq 0 ] && echo "package check ok: $name"
exit $failed
