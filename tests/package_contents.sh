#!/usr/bin/env bash
# Checks a Debian package of ondivar: what it installs, its control fields,
# a stripped program that runs from wherever the package is unpacked and
# finds its README there, and lintian's verdict (no error, no warning).
# Usage: tests/package_contents.sh path/to/ondivar_VERSION_ARCH.deb
set -euo pipefail
source "$(dirname "$0")/support/help_readme.sh"
package=$1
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
gzip -t "$unpacked/usr/share/man/man1/ondivar.1.gz" || fail "the manual page is not gzip"

if command -v lintian >/dev/null; then
  report=$(lintian --pedantic --tag-display-limit 0 "$package" 2>&1 || true)
  [[ -n $report ]] && echo "$report"
  grep -qE '^[EW]: ' <<<"$report" && fail "lintian reports errors or warnings"
else
  fail "lintian is not installed"
fi

[ $failed -eq 0 ] && echo "package check ok: $name"
exit $failed
