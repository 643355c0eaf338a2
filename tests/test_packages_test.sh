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
    FAKE_LISTS="$scratch/lists" "$BASH" "$script" </dev/null 2>&1)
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
said=$(PATH="$scratch/nodpkg" "$BASH" "$script" --print 2>&1)
status=$?
if [[ $status != 0 || -n $said ]]; then
  echo "without dpkg: status $status, said '$said'; expected status 0 and nothing"
  failures=$((failures + 1))
fi
exit $((failures > 0))
