#!/usr/bin/env bash
# make package's Debian package: CPack run in the package's build folder,
# showing of its lines only the warnings, the errors and the package's
# name. Its failure stops make package with CPack's own lines, a line that
# says so, and a status that is not 0.
# Usage: cmake/cpack.sh PACKAGE_DIR
set -uo pipefail
cd "$1" || exit 1
cpack 2>&1 | { grep -E -v '^CPack(Deb)?: (- (Install|Run|Generating)|Create|Install)' || true; }
status=${PIPESTATUS[0]}
if [[ $status != 0 ]]; then
  echo "make package: cpack failed (status $status): nothing was packaged" >&2
  exit 1
fi
