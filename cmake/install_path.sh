# Sourced by the Makefile's install and by cmake/uninstall.sh, so that both
# take DESTDIR and PREFIX in one form: absolute, from the folder make runs
# in, without ".", ".." or doubled slashes, without a trailing slash. The
# form is worked out from the text alone, as a shell's cd does.
#
# install_path WHAT PATH prints PATH in that form, or refuses it on standard
# error and fails: CMake takes ";" for a list separator and "\" for an
# escape, and a receipt has a path per line.
install_path() {
  local what=$1 path=$2
  case $path in
    *';'* | *'\'* | *$'\n'*)
      printf '%s: %s may not hold ";", "\\" or a line break: %q\n' "$0" "$what" "$path" >&2
      return 1
      ;;
  esac
  [[ -n $path ]] || return 0
  [[ $path == /* ]] || path="$PWD/$path"
  realpath -ms -- "$path"
}
