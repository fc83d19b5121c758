#!/usr/bin/env bash
# packaging/tests/check-release-exe.sh CHECK EXE DEBUG-FILE BUDGET
#
# One property of the release mirrowin.exe (OBJDUMP names the MinGW objdump):
#   imports    a 32-bit program importing system libraries only, and no
#              manifest among its resources (no execution level asked)
#   aslr       ASLR and DEP on (DYNAMIC_BASE, NX_COMPAT), relocations kept
#   debuglink  stripped (no symbols, no debug sections), naming DEBUG-FILE
#              by name and checksum, which holds the debug information
#   timestamp  the PE header dated SOURCE_DATE_EPOCH (skipped, status 77,
#              when that is not set)
#   size       at most BUDGET bytes
set -euo pipefail
# The tools' output is read in their own words, whatever the locale.
export LC_ALL=C

check=$1
exe=$2
debug=$3
budget=$4
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

headers=$("$objdump" -p "$exe")

case $check in
imports)
  "$objdump" -f "$exe" | grep -q 'file format pei-i386' || fail "$exe is not a 32-bit Windows program"
  system='^(KERNEL32|USER32|GDI32|COMCTL32|SHELL32|ADVAPI32|MSVCRT)\.DLL$'
  imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
  [ -n "$imports" ] || fail "no imports found"
  while read -r dll; do
    [[ ${dll^^} =~ $system ]] || fail "imports $dll, which is not a system library"
  done <<<"$imports"
  # The resource types: the entries of the resource directory's first level
  # (objdump indents each level by two more spaces). A manifest is type 24.
  types=$(sed -n 's/^[0-9a-f]\+   Entry: ID: \(0x[0-9a-f]\+\),.*/\1/p' <<<"$headers")
  [ -n "$types" ] || fail "no resources found"
  if grep -qx '0x000018' <<<"$types"; then
    fail "the program carries a manifest resource"
  fi
  echo "imports: $(tr '\n' ' ' <<<"$imports"); resource types: $(tr '\n' ' ' <<<"$types")"
  ;;
aslr)
  flags=$(sed -n '/^DllCharacteristics/,/^[A-Z]/p' <<<"$headers")
  grep -qw DYNAMIC_BASE <<<"$flags" || fail "no DYNAMIC_BASE (ASLR)"
  grep -qw NX_COMPAT <<<"$flags" || fail "no NX_COMPAT (DEP)"
  if sed -n '/^Characteristics/,/^$/p' <<<"$headers" | grep -q 'relocations stripped'; then
    fail "the relocations were stripped: the system cannot move the program"
  fi
  # "Entry 5 <address> <size> Base Relocation Directory [.reloc]"
  relocs=$(awk '/Base Relocation Directory/ { print $4 }' <<<"$headers")
  [ -n "$relocs" ] && [ $((16#$relocs)) -gt 0 ] || fail "no base relocations"
  echo "DYNAMIC_BASE, NX_COMPAT, $((16#$relocs)) bytes of base relocations"
  ;;
debuglink)
  if "$objdump" -t "$exe" | grep -q '^\['; then
    fail "the program still has symbols"
  fi
  if "$objdump" -h "$exe" | grep -q ' \.debug_'; then
    fail "the program still has debug sections"
  fi
  "$objdump" -h "$debug" | grep -q ' \.debug_info ' || fail "$debug holds no debug information"
  link=$("$objdump" -Wk "$exe")
  name=$(sed -n 's/^\s*Separate debug info file: //p' <<<"$link")
  crc=$(sed -n 's/^\s*CRC value: 0x//p' <<<"$link")
  [ "$name" = "$(basename "$debug")" ] || fail "the program names '$name' as its debug file, not $(basename "$debug")"
  # gzip's trailer holds the same CRC-32 the debug link uses (little-endian).
  actual=$(gzip -c <"$debug" | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' \n')
  [ "$((16#$crc))" = "$((16#$actual))" ] || fail "debug link CRC $crc, but $debug has $actual"
  echo "stripped; debug link: $name, CRC $crc"
  ;;
timestamp)
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "SOURCE_DATE_EPOCH is not set: nothing to compare with"
    exit 77
  fi
  # objdump shows the header's time in the local zone.
  stamp=$(TZ=UTC0 "$objdump" -p "$exe" | sed -n 's/^Time\/Date\s*//p')
  [ "$(TZ=UTC0 date -d "$stamp" +%s)" = "$SOURCE_DATE_EPOCH" ] ||
    fail "the PE header says '$stamp' (UTC), not SOURCE_DATE_EPOCH $SOURCE_DATE_EPOCH"
  echo "dated $stamp"
  ;;
size)
  size=$(stat -c %s "$exe")
  [ "$size" -le "$budget" ] || fail "$size bytes, over the budget of $budget"
  echo "$size bytes (budget $budget)"
  ;;
*)
  fail "unknown check $check"
  ;;
esac
