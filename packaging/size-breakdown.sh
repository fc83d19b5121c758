#!/usr/bin/env bash
# bash packaging/size-breakdown.sh
#
# Where the bytes of the release mirrowin.exe go: builds the program as the
# windows-release preset does, with a link map (in build/size-breakdown),
# and sums the map's input sections by where they come from. A measurement,
# not a test (the release tests hold the program to its size budget).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build/size-breakdown
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export LC_ALL=C

cmake --preset windows-release -B "$build" -DMIRROWIN_RELEASE_LINK_MAP="$build/mirrowin.map" >/dev/null
cmake --build "$build" -j "$(nproc)" --target win32-zip >/dev/null
exe=$build/packaging/win32/mirrowin.exe

# The map lists each input section as " name address size object", the
# name alone on the line before when it is long.
awk '
  function hex(text,   n, i) {
    text = tolower(text); sub(/^0x/, "", text); n = 0
    for (i = 1; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return n
  }
  /^Linker script and memory map/ { started = 1; next }
  !started { next }
  /^ \.[^ ]+$/ { pending = $1; next }
  {
    if ($0 ~ /^ \./ && $2 ~ /^0x/ && $3 ~ /^0x/) { name = $1; address = $2; size = $3; $1 = $2 = $3 = "" }
    else if (pending != "" && $0 ~ /^  +0x/ && $1 ~ /^0x/ && $2 ~ /^0x/ && NF >= 3) { name = pending; address = $1; size = $2; $1 = $2 = "" }
    else { pending = ""; next }
    pending = ""
    object = $0; sub(/^ +/, "", object); sub(/.*\//, "", object)
    bytes = hex(size)
    if (bytes == 0 || hex(address) == 0 || name ~ /^\.(debug|bss|gnu_debuglink)/) next
    section = name; sub(/\$.*/, "", section); sub(/^\.text\..*/, ".text", section); sub(/^\.rdata\..*/, ".rdata", section)
    if (object ~ /ltrans|\.cpp\.obj/) what = "the program'"'"'s own code and data (after link-time optimization)"
    else if (object ~ /\.rc\.res/ || section == ".rsrc") what = "resources: dialogs, icon, strings, version"
    else if (section == ".idata") what = "import tables"
    else if (section == ".reloc" || object ~ /dll stuff/) what = "base relocations (ASLR)"
    else if (object ~ /unwind-dw2/) what = "the unwinder (libgcc_eh)"
    else if (object ~ /libstdc\+\+\.a\((eh_|new_|del_|class_type|si_class|tinfo|dyncast|bad_|guard_error|functional)/) what = "C++ exceptions, new/delete, type information (libstdc++)"
    else if (object ~ /emutls|gthr-win32|atexit_thread|guard\.o|tls/) what = "thread-local data, thread-safe statics"
    else if (object ~ /hashtable/) what = "hash table sizes (libstdc++)"
    else what = "MinGW start-up and C library glue"
    total[what] += bytes; part[what, section] += bytes; sections[section] = 1; counted += bytes
  }
  END {
    for (what in total) {
      detail = ""
      for (section in sections) if ((what, section) in part) detail = detail sprintf(" %s %d", section, part[what, section])
      printf "%7d  %s  (%s )\n", total[what], what, detail
    }
  }' "$build/mirrowin.map" | sort -rn
printf '%7d  bytes of the stripped program (%s)\n' "$(stat -c %s "$exe")" "$exe"
echo "  (the rest: the PE headers and the padding of each section to 512 bytes)"
