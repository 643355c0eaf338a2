# Sourced by the install and package checks.
# help_readme PROGRAM: prints the path that help line 6 of PROGRAM leads to,
# decoded from its file:// address; fails when the address holds a byte
# that an address cannot carry unencoded.
help_readme() {
  local line address encoded
  line=$("$1" -h | sed -n 6p)
  address=${line#Pour avoir tous les details, }
  address=${address%.}
  encoded=${address#file://}
  if [[ $encoded == "$address" || $encoded =~ [^A-Za-z0-9._~/%-] ]]; then
    echo "not a valid file:// address: $address" >&2
    return 1
  fi
  printf '%b\n' "${encoded//%/\\x}"
}
