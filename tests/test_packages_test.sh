#!/usr/bin/env bash
# make test's package step in its dry-run mode, with id, dpkg-query and
# apt-get stood in for on PATH: what it says and its status, for root and
# a user, with the packages missing or present. apt-get is never run.
# Usage: tests/test_packages_test.sh tests/test_packages.sh
set -uo pipefail
script=$(realpath "$1")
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
# uid | installed | status | what it must say (a fixed text)
cases=(
  "0|groff-base|0|Installing libgtest-dev libvterm-dev for the tests (GoogleTest, the terminal emulator of the viewer's tests): apt-get install -y libgtest-dev libvterm-dev"
  "0|$all|0|"
  "1000||1|make test needs the Debian packages libgtest-dev libvterm-dev groff-base: run as root \`apt-get install -y libgtest-dev libvterm-dev groff-base\`, then make test again"
  "1000|$all|0|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r uid installed want_status want_said <<<"$case"
  rm -f "$scratch/log"
  said=$(PATH="$scratch/bin:$PATH" FAKE_UID=$uid FAKE_INSTALLED=$installed FAKE_LOG="$scratch/log" \
    "$BASH" "$script" --print 2>&1)
  status=$?
  if [[ $status != "$want_status" || $said != "$want_said" ]]; then
    echo "uid $uid, installed '$installed': status $status, said:"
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

# Without dpkg there is no one to ask: nothing is said, and the build
# reports what it finds.
mkdir "$scratch/nodpkg"
said=$(PATH="$scratch/nodpkg" "$BASH" "$script" --print 2>&1)
status=$?
if [[ $status != 0 || -n $said ]]; then
  echo "without dpkg: status $status, said '$said'; expected status 0 and nothing"
  failures=$((failures + 1))
fi
exit $((failures > 0))
