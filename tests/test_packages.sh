#!/usr/bin/env bash
# The Debian packages that only the tests need, before make test builds:
# as root, the missing ones are installed with apt-get; as any other user,
# one line names the command that installs them, and the run stops. Where
# there is no dpkg to ask, nothing is said, and the build reports what it
# finds.
# Usage: tests/test_packages.sh [--print]
#   --print  says what it would do and does it not (no apt-get is run).
set -uo pipefail

# Each package, and what the tests take from it.
packages=(libgtest-dev libvterm-dev groff-base)
declare -A purpose=(
  [libgtest-dev]="GoogleTest"
  [libvterm-dev]="the terminal emulator of the viewer's tests"
  [groff-base]="groff, which renders the manual page"
)

dry=false
case ${1-} in
  --print) dry=true ;;
  '') ;;
  *)
    echo "usage: $0 [--print]" >&2
    exit 2
    ;;
esac

command -v dpkg >/dev/null || exit 0
missing=()
for package in "${packages[@]}"; do
  # Installed means "install ok installed", not merely known to dpkg.
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

command="apt-get install -y ${missing[*]}"
if [[ $(id -u) != 0 ]]; then
  echo "make test needs the Debian packages ${missing[*]}: run as root \`$command\`, then make test again" >&2
  exit 1
fi
uses=()
for package in "${missing[@]}"; do uses+=("${purpose[$package]}"); done
joined=$(printf '%s, ' "${uses[@]}")
echo "Installing ${missing[*]} for the tests (${joined%, }): $command"
if $dry; then exit 0; fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet.
apt-get install -y -q "${missing[@]}" >/dev/null 2>&1 ||
  { apt-get update -q >/dev/null && apt-get install -y -q "${missing[@]}" >/dev/null; } || {
  echo "make test: \`$command\` failed" >&2
  exit 1
}
