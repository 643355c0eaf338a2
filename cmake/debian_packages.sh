#!/usr/bin/env bash
# The Debian packages that a make target needs beyond the build's own, before
# it starts: as root, the missing ones are installed with apt-get; as any
# other user, one line names the command that installs them, and the run
# stops. Where there is no dpkg to ask, nothing is said, and the target
# reports what it finds.
# Usage: cmake/debian_packages.sh test|package [--print]
#   test     the tests': GoogleTest, libvterm, groff
#   package  the Debian package's: dpkg-dev, file, lintian
#   --print  says what it would do and does it not (no apt-get is run).
set -uo pipefail

target=${1-}
case $target in
  test)
    packages=(libgtest-dev libvterm-dev groff-base)
    what="the tests"
    ;;
  package)
    packages=(dpkg-dev file lintian)
    what="the package"
    ;;
  *)
    echo "usage: $0 test|package [--print]" >&2
    exit 2
    ;;
esac
# What each package is for.
declare -A purpose=(
  [libgtest-dev]="GoogleTest"
  [libvterm-dev]="the terminal emulator of the viewer's tests"
  [groff-base]="groff, which renders the manual page"
  [dpkg-dev]="dpkg-buildflags and dpkg-shlibdeps"
  [file]="file, which CPack asks about the program"
  [lintian]="lintian, which checks the package"
)

dry=false
case ${2-} in
  --print) dry=true ;;
  '') ;;
  *)
    echo "usage: $0 test|package [--print]" >&2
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
  echo "make $target needs the Debian packages ${missing[*]}: run as root \`$command\`, then make $target again" >&2
  exit 1
fi
uses=()
for package in "${missing[@]}"; do uses+=("${purpose[$package]}"); done
joined=$(printf '%s; ' "${uses[@]}")
echo "Installing ${missing[*]} for $what (${joined%; }): $command"
if $dry; then exit 0; fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet.
apt-get install -y -q "${missing[@]}" >/dev/null 2>&1 ||
  { apt-get update -q >/dev/null && apt-get install -y -q "${missing[@]}" >/dev/null; } || {
  echo "make $target: \`$command\` failed" >&2
  exit 1
}
