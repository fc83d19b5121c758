#!/usr/bin/env bash
# scripts/check-deps.sh [SECTION...]
#
# Checks that what the build and the tests start comes from the packages that
# scripts/install-deps.sh installs, or from Debian's base system, and prints a
# PATH made of those programs alone (build/tools/bin), for the tests to run
# with:
#   - every package of scripts/debian-packages.txt is installed, and each
#     program named there is a file of its package (or a system alternative
#     that leads to one);
#   - a package of the [base] section is part of Debian's base system;
#   - the Node.js is of version 20 or later, with its npm;
#   - build/tools/bin holds the programs of those packages, of the packages
#     they depend on and of the base system, and no other: a tool that is on
#     this machine but would not be on a new one is not found by the tests.
# Given sections, it checks those and [base] alone, and their PATH holds their
# programs alone (the Node.js only with [node]). Each failure names the
# package. Run by scripts/test.sh after install-deps.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The table and the PATH's folder (other ones for the check's own test).
table=${MIRROWIN_PACKAGE_TABLE:-$root/scripts/debian-packages.txt}
bin=${MIRROWIN_TOOLS_BIN:-$root/build/tools/bin}
. "$root/scripts/node-version.sh"

failures=()
fail() { failures+=("$*"); }

# "section package program..." for each line of the table, of the sections
# asked for.
mapfile -t rows < <(awk -v wanted=" $* " '
  /^\[/ { section = substr($1, 2, length($1) - 2); next }
  /^[[:space:]]*(#|$)/ { next }
  wanted == "  " || section == "base" || index(wanted, " " section " ") { print section, $0 }
' "$table")
for section in "$@"; do
  grep -q "^\[$section\]" "$table" || fail "no section [$section] in $table"
done
check_node=1
[ $# -eq 0 ] || [[ " $* " = *" node "* ]] || check_node=0

# One line per installed package: name (with :arch for a foreign one),
# priority, essential, provides, pre-depends, depends.
installed=$(dpkg-query -W -f='${db:Status-Abbrev}\t${binary:Package}\t${Priority}\t${Essential}\t${Provides}\t${Pre-Depends}\t${Depends}\n' |
  awk -F'\t' '$1 ~ /^ii/' | cut -f2-)
# A name without an architecture stands for the package of any.
named() { awk -F'\t' -v p="$1" '{ n = $1; if (p !~ /:/) sub(/:.*/, "", n) } n == p' <<<"$installed"; }
is_installed() { [ -n "$(named "$1")" ]; }
in_base() { named "$1" | awk -F'\t' '$2 == "required" || $3 == "yes" { found = 1 } END { exit !found }'; }
dir_of_bins='^/(usr/)?s?bin/[^/]+$'

# A program is a file of its package when the package installs it in a bin
# directory, or when a bin directory's entry of that name (an alternative,
# such as cc or wine) leads to one of the package's files.
is_program_of() { # program package
  local files entry target
  files=$(dpkg-query -L "$2" 2>/dev/null | grep -E "$dir_of_bins" || true)
  grep -qE "/$1\$" <<<"$files" && return 0
  for entry in /usr/bin/"$1" /usr/sbin/"$1" /bin/"$1" /sbin/"$1"; do
    [ -e "$entry" ] || continue
    target=$(readlink -f "$entry")
    while read -r f; do
      [ -n "$f" ] && [ "$(readlink -f "$f")" = "$target" ] && return 0
    done <<<"$files"
  done
  return 1
}

owner_of() { # program: the package that installs the program found for it
  local path
  path=$(command -v "$1" 2>/dev/null) || return 0
  dpkg-query -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1 || true
}

allowed=()
node_packages=()
for row in "${rows[@]}"; do
  read -r section package programs <<<"$row"
  if [ "$section" = node ]; then
    is_installed "$package" && node_packages+=("$package")
    continue
  fi
  if ! is_installed "$package"; then
    fail "package $package is not installed (scripts/install-deps.sh installs it)"
    continue
  fi
  if [ "$section" = base ] && ! in_base "$package"; then
    fail "package $package is not part of Debian's base system: move it out of [base] in scripts/debian-packages.txt, so that scripts/install-deps.sh installs it"
  fi
  allowed+=("$package")
  for program in $programs; do
    [ "$program" = - ] && continue
    if ! is_program_of "$program" "$package"; then
      other=$(owner_of "$program")
      fail "$program is not a program of package $package${other:+ (here it comes from package $other)}"
    fi
  done
done

if [ $check_node -eq 1 ]; then
  node=$(mirrowin_node)
  if [ -z "$node" ]; then
    fail "no Node.js $MIRROWIN_NODE_MIN or later with npm: scripts/install-deps.sh installs Debian's nodejs and npm and, with them, Node.js $MIRROWIN_NODE_PINNED into build/node"
  fi
  npm=$(command -v npm || true)
  [ -n "$npm" ] || fail "no npm: Debian's package npm provides it (scripts/install-deps.sh installs it)"
fi

if [ ${#failures[@]} -gt 0 ]; then
  printf 'check-deps: %s\n' "${failures[@]}" >&2
  exit 1
fi

# The packages the tests may use: those of the table, what they depend on,
# the base system and apt. An alternative ("a | b") counts by its first
# installed choice; a virtual name by every package that provides it.
mapfile -t usable < <(awk -F'\t' -v roots="${allowed[*]} ${node_packages[*]}" '
  function bare(name) { sub(/:.*/, "", name); sub(/[[:space:]]*\(.*/, "", name); gsub(/[[:space:]]/, "", name); return name }
  {
    name = bare($1); installed[name] = 1; full[name] = full[name] " " $1
    depends[name] = $5 ", " $6
    if ($2 == "required" || $3 == "yes" || name == "apt") queue[++n] = name
    count = split($4, provided, ",")
    for (i = 1; i <= count; i++) providers[bare(provided[i])] = providers[bare(provided[i])] " " name
  }
  END {
    count = split(roots, listed, " ")
    for (i = 1; i <= count; i++) queue[++n] = bare(listed[i])
    for (head = 1; head <= n; head++) {
      p = queue[head]
      if (p == "" || seen[p]++) continue
      groups = split(depends[p], group, ",")
      for (g = 1; g <= groups; g++) {
        choices = split(group[g], choice, "|")
        for (c = 1; c <= choices; c++) {
          d = bare(choice[c])
          if (d in installed) { queue[++n] = d; break }
          if (d in providers) { k = split(providers[d], by, " "); for (j = 1; j <= k; j++) queue[++n] = by[j]; break }
        }
      }
    }
    for (p in seen) { k = split(full[p], names, " "); for (j = 1; j <= k; j++) print names[j] }
  }
' <<<"$installed")

rm -rf "$bin"
mkdir -p "$bin"
files=$(dpkg-query -L "${usable[@]}" 2>/dev/null | grep -E "$dir_of_bins" | sort -u)
while read -r f; do
  [ -e "$f" ] && [ ! -e "$bin/${f##*/}" ] && ln -s "$f" "$bin/${f##*/}"
done <<<"$files"
# System alternatives (cc, awk, wine, ...) that lead to one of those files.
declare -A usable_target=()
while read -r f; do usable_target[$(readlink -f "$f")]=1; done <<<"$files"
for entry in /usr/bin/* /usr/sbin/* /bin/* /sbin/*; do
  [ -L "$entry" ] && [ ! -e "$bin/${entry##*/}" ] || continue
  [[ $(readlink "$entry") = /etc/alternatives/* ]] || continue
  [ -n "${usable_target[$(readlink -f "$entry")]:-}" ] && ln -s "$entry" "$bin/${entry##*/}"
done
# The Node.js chosen, and the npm found with it.
if [ $check_node -eq 1 ]; then
  for program in node npm npx; do rm -f "$bin/$program"; done
  ln -s "$(readlink -f "$node")" "$bin/node"
  ln -s "$npm" "$bin/npm"
  npx=$(command -v npx || true)
  [ -z "$npx" ] || ln -s "$npx" "$bin/npx"
fi

echo "$bin"
