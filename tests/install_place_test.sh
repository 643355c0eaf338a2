#!/usr/bin/env bash
# The one owner of the install's place, cmake/install_place.sh, on a table
# of cases: each DESTDIR and PREFIX as a user may type them, from a known
# folder, and what it answers: their plain forms, where a file really goes,
# or its one-line refusal. Links stand at every level of a scratch tree.
# Usage: tests/install_place_test.sh path/to/install_place.sh
set -euo pipefail
place=$(realpath "$1")
root=$(realpath "$(mktemp -d)")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/here" "$root/real/usr/bin" "$root/deep/inner"
ln -s "$root/real" "$root/rootlink"        # a link standing for a whole stage
ln -s "$root/real/usr" "$root/usrlink"     # a link for a prefix
ln -s "$root/deep/inner" "$root/deep/mid"  # a link halfway down
ln -s / "$root/slash"                      # a stage that is the root
failed=0

# ask DESTDIR PREFIX: the owner's answer for bin/ondivar, from $root/here.
ask() { (cd "$root/here" && ONDIVAR_DESTDIR=$1 ONDIVAR_PREFIX=$2 "$place" bin/ondivar 2>&1); }

# Each case: a name, DESTDIR, PREFIX, then the expected destdir, prefix and
# real path of bin/ondivar; or "refused" and what the refusal says.
check() {
  local name=$1 destdir=$2 prefix=$3 want_destdir=$4 want_prefix=$5 want_real=$6 answer
  answer=$(ask "$destdir" "$prefix") || { echo "install_place: $name: refused: $answer"; failed=1; return; }
  local want
  want=$(printf 'destdir %s\nprefix %s\n' "$want_destdir" "$want_prefix")
  [[ $answer == "$want"$'\n'receipt\ *$'\n'"real $want_real" ]] ||
    { printf 'install_place: %s: answered\n%s\nnot\n%s ... real %s\n' "$name" "$answer" "$want" "$want_real"; failed=1; }
}
refused() {
  local name=$1 destdir=$2 prefix=$3 says=$4 answer
  if answer=$(ask "$destdir" "$prefix"); then
    echo "install_place: $name was not refused: $answer"
    failed=1
  elif [[ $answer != "install: "*"$says"* || $answer == *$'\n'* ]]; then
    echo "install_place: $name: refused with: $answer"
    failed=1
  fi
}

r=$root
check "plain" "" /usr/local "" /usr/local /usr/local/bin/ondivar
check "dot" "" "$r/a/./b" "" "$r/a/b" "$r/a/b/bin/ondivar"
check "dot dot" "" "$r/a/../b" "" "$r/b" "$r/b/bin/ondivar"
check "doubled slashes" "//$r//s" "/usr//x" "$r/s" /usr/x "$r/s/usr/x/bin/ondivar"
check "trailing slashes" "$r/s/" "/opt/" "$r/s" /opt "$r/s/opt/bin/ondivar"
check "relative" "stage" "p" "$r/here/stage" "$r/here/p" "$r/here/stage$r/here/p/bin/ondivar"
check "the root as prefix" "" / "" / "$(realpath -m /bin/ondivar)"
check "the root as stage" / /usr "" /usr /usr/bin/ondivar
check "a stage that is a link to the root" "$r/slash" /usr "" /usr /usr/bin/ondivar
check "a stage that is a link" "$r/rootlink" /usr "$r/rootlink" /usr "$r/real/usr/bin/ondivar"
check "a prefix that is a link" "" "$r/usrlink" "" "$r/usrlink" "$r/real/usr/bin/ondivar"
check "a link halfway down" "" "$r/deep/mid/p" "" "$r/deep/mid/p" "$r/deep/inner/p/bin/ondivar"
check "a quote" "" "$r/q\"&&touch $r/PWNED&&echo \"" "" "$r/q\"&&touch $r/PWNED&&echo \"" \
  "$r/q\"&&touch $r/PWNED&&echo \"/bin/ondivar"
check "backticks" "" "$r/\`touch $r/PWNED\`" "" "$r/\`touch $r/PWNED\`" \
  "$r/\`touch $r/PWNED\`/bin/ondivar"
check "a dollar" "" "$r/\$HOME/\$(id)" "" "$r/\$HOME/\$(id)" "$r/\$HOME/\$(id)/bin/ondivar"
check "a colon and a blank" "$r/a: b" "/c: d" "$r/a: b" "/c: d" "$r/a: b/c: d/bin/ondivar"
check "blanks" "" "$r/mon préfixe  à deux" "" "$r/mon préfixe  à deux" \
  "$r/mon préfixe  à deux/bin/ondivar"
refused "a semicolon" "" "$r/a;b" 'PREFIX may not hold'
refused "a backslash in DESTDIR" "$r/a\\b" /usr 'DESTDIR may not hold'
refused "a line break" "" "$r/a"$'\n'"b" 'PREFIX may not hold'
refused "an empty prefix" "" "" 'PREFIX is empty'
[[ -e $r/PWNED ]] && { echo "install_place: a path was run as a command"; failed=1; }

# The receipt's name depends on the plain forms alone, and tells two
# places apart.
name() { ask "$1" "$2" | sed -n 's/^receipt //p'; }
[[ $(name "" "$r/a/./b/") == "$(name "" "$r/a/b")" ]] ||
  { echo "install_place: two forms of one place have two receipts"; failed=1; }
[[ $(name "" "$r/a") != "$(name "$r/a" /)" ]] ||
  { echo "install_place: two places share a receipt"; failed=1; }
[[ $(name / /usr) == "$(name "" /usr)" ]] ||
  { echo "install_place: DESTDIR=/ has a receipt of its own"; failed=1; }

[ $failed -eq 0 ] && echo "install place ok"
exit $failed
