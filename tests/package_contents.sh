#!/usr/bin/env bash
# Checks that a Debian package of ondivar holds the program, its manual page,
# its documents and the example boards.
# Usage: tests/package_contents.sh path/to/ondivar_VERSION_ARCH.deb
set -euo pipefail
package=$1
listing=$(dpkg-deb -c "$package")
missing=0
for path in ./usr/bin/ondivar ./usr/share/man/man1/ondivar.1 ./usr/share/doc/ondivar/README.md \
  ./usr/share/doc/ondivar/LICENSE ./usr/share/doc/ondivar/examples/plateau.txt; do
  if ! grep -q " $path\$" <<<"$listing"; then
    echo "package check: $path is missing from $(basename "$package")"
    missing=1
  fi
done
[ $missing -eq 0 ] && echo "package check ok: $(basename "$package")"
exit $missing
