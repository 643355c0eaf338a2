#!/usr/bin/env bash
# The package steps of make test and make package in their dry-run mode,
# with id, dpkg-query and apt-get stood in for on PATH: what they say and
# their status, for root and a user, with the packages missing or present
# (apt-get is never run); then make test's on its real path.
# Last, make package's CPack step with a CPack that fails.
# Usage: tests/debian_packages_test.sh path/to/cmake
set -uo pipefail
script=$(realpath "$1/debian_packages.sh")
cpack_step=$(realpath "$1/cpack.sh")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# Fakes: the user id in $FAKE_UID, the installed packages in $FAKE_INSTALLED.
mkdir "$scratch/bin"
cat >"$scratch/bin/id" <<'EOF'
#!/bin/bash
echo "$FAKE_UID"
EOF
cat >"$scratch/bin/dpkg-query" <<'EOF'
#!/bin/bash
package=${*: -1}
[[ " $FAKE_INSTALLED " == *" $package "* ]] || exit 1
echo -n "install ok installed"
EOF
cat >"$scratch/bin/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get ran" >"$FAKE_LOG"
EOF
printf '#!/bin/bash\n' >"$scratch/bin/dpkg"
chmod +x "$scratch/bin/"*

all="libgtest-dev libvterm-dev groff-base"
packaging="dpkg-dev file lintian"
# target | uid | installed | status | what it must say (a fixed text)
cases=(
  "test|0|groff-base|0|Installing libgtest-dev libvterm-dev for the tests (GoogleTest; the terminal emulator of the viewer's tests): apt-get install -y libgtest-dev libvterm-dev"
  "test|0|$all|0|"
  "test|1000||1|make test needs the Debian packages libgtest-dev libvterm-dev groff-base: run as root \`apt-get install -y libgtest-dev libvterm-dev groff-base\`, then make test again"
  "test|1000|$all|0|"
  "package|1000|dpkg-dev lintian|1|make package needs the Debian packages file: run as root \`apt-get install -y file\`, then make package again"
  "package|0|dpkg-dev|0|Installing file lintian for the package (file, which CPack asks about the program; lintian, which checks the package): apt-get install -y file lintian"
  "package|1000|$packaging|0|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r target uid installed want_status want_said <<<"$case"
  rm -f "$scratch/log"
  said=$(PATH="$scratch/bin:$PATH" FAKE_UID=$uid FAKE_INSTALLED=$installed FAKE_LOG="$scratch/log" \
    "$BASH" "$script" "$target" --print 2>&1)
  status=$?
  if [[ $status != "$want_status" || $said != "$want_said" ]]; then
    echo "$target, uid $uid, installed '$installed': status $status, said:"
    echo "  $said"
    echo "expected status $want_status, and:"
    echo "  $want_said"
    failures=$((failures + 1))
  fi
  if [[ -e $scratch/log ]]; then
    echo "uid $uid, installed '$installed': --print ran apt-get"
    failures=$((failures + 1))
  fi
done

# On its real path, as root, with an apt-get that logs each call, needs its
# package lists made first where $FAKE_LISTS is not there yet, and asks
# (and fails, as no one answers) unless it is given -y; and a dpkg-query
# that answers for a package removed but still known.
cat >"$scratch/bin/apt-get" <<'EOF'
#!/bin/bash
echo "$*" >>"$FAKE_LOG"
if [[ $1 == update ]]; then touch "$FAKE_LISTS"; exit 0; fi
[[ -e $FAKE_LISTS ]] || { echo "E: Unable to locate package" >&2; exit 100; }
[[ " $* " == *" -y "* ]] || { read -r -p "Do you want to continue? [Y/n] " answer; exit 1; }
exit 0
EOF
cat >"$scratch/bin/dpkg-query" <<'EOF'
#!/bin/bash
package=${*: -1}
[[ $package == groff-base ]] && { echo -n "deinstall ok config-files"; exit 0; }
[[ " $FAKE_INSTALLED " == *" $package "* ]] || exit 1
echo -n "install ok installed"
EOF
# lists there | installed | the calls of apt-get, one a line
real_cases=(
  "yes|libgtest-dev libvterm-dev|install -y -q groff-base"
  "no|libgtest-dev libvterm-dev|install -y -q groff-base
update -q
install -y -q groff-base"
)
for case in "${real_cases[@]}"; do
  IFS='|' read -r lists installed want_calls <<<"$case"
  want_calls=${case#*|*|}
  rm -f "$scratch/log" "$scratch/lists"
  [[ $lists == yes ]] && touch "$scratch/lists"
  said=$(PATH="$scratch/bin:$PATH" FAKE_UID=0 FAKE_INSTALLED=$installed FAKE_LOG="$scratch/log" \
    FAKE_LISTS="$scratch/lists" "$BASH" "$script" test </dev/null 2>&1)
  status=$?
  calls=$(cat "$scratch/log" 2>/dev/null)
  if [[ $status != 0 || $calls != "$want_calls" ]]; then
    echo "lists $lists: status $status, said '$said', apt-get was called:"
    echo "$calls"
    echo "expected status 0 and the calls:"
    echo "$want_calls"
    failures=$((failures + 1))
  fi
  if [[ $said != "Installing groff-base for the tests (groff, which renders the manual page): apt-get install -y groff-base" ]]; then
    echo "lists $lists: said '$said'"
    failures=$((failures + 1))
  fi
done

# Without dpkg there is no one to ask: nothing is said, and the build
# reports what it finds.
mkdir "$scratch/nodpkg"
said=$(PATH="$scratch/nodpkg" "$BASH" "$script" test --print 2>&1)
status=$?
if [[ $status != 0 || -n $said ]]; then
  echo "without dpkg: status $status, said '$said'; expected status 0 and nothing"
  failures=$((failures + 1))
fi
# A CPack that fails, as without file: its own lines, one of make
# package's, and a status that is not 0, instead of a later step's
# confusing error.
mkdir "$scratch/cpackbin" "$scratch/package"
cat >"$scratch/cpackbin/cpack" <<'EOF'
#!/bin/bash
echo "CPack: Create package"
echo "CMake Error at /usr/share/cmake-3.25/Modules/Internal/CPack/CPackDeb.cmake:58 (message):"
echo "  CPackDeb: file utility is not available.  CPACK_DEBIAN_PACKAGE_SHLIBDEPS"
exit 1
EOF
chmod +x "$scratch/cpackbin/cpack"
said=$(PATH="$scratch/cpackbin:$PATH" "$BASH" "$cpack_step" "$scratch/package" 2>&1)
status=$?
want="CMake Error at /usr/share/cmake-3.25/Modules/Internal/CPack/CPackDeb.cmake:58 (message):
  CPackDeb: file utility is not available.  CPACK_DEBIAN_PACKAGE_SHLIBDEPS
make package: cpack failed (status 1): nothing was packaged"
if [[ $status == 0 || $said != "$want" ]]; then
  echo "a failing cpack: status $status, said:"
  echo "$said"
  failures=$((failures + 1))
fi
exit $((failures > 0))
