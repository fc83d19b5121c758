#!/usr/bin/env bash
# Installs what Mirrowin's commands need, skipping whatever is already there,
# and says what it installs and for what:
#
#   scripts/install-deps.sh              every section of scripts/debian-packages.txt
#                                        (the test command), a Node.js of version 20 or
#                                        later, and the locales the code-page tests start
#                                        Wine in
#   scripts/install-deps.sh SECTION...   the packages of those sections alone: "build run"
#                                        for the run command, "build cli" for mirrowin-cli
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
table=$root/scripts/debian-packages.txt

# The sections of the table, and what each is for (the rest of its line).
mapfile -t all_sections < <(awk '/^\[/ { print substr($1, 2, length($1) - 2) }' "$table")
section_purpose() {
  awk -v wanted="[$1]" '$1 == wanted { sub(/^[^]]*\][[:space:]]*/, ""); print; exit }' "$table"
}
section_packages() {
  awk -v wanted="$1" '
    /^\[/ { section = substr($1, 2, length($1) - 2); next }
    /^[[:space:]]*(#|$)/ { next }
    section == wanted { print $1 }
  ' "$table"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

everything=0
if [ $# -eq 0 ]; then
  everything=1
  sections=()
  for s in "${all_sections[@]}"; do
    [ "$s" = base ] || [ "$s" = node ] || sections+=("$s")
  done
  # Node.js: the machine's own when it is new enough and has npm, else the
  # one of scripts/node/package-lock.json in build/node, installed with
  # Debian's npm.
  . "$root/scripts/node-version.sh"
  need_node=0
  if [ -z "$(mirrowin_node)" ]; then
    need_node=1
    sections+=(node)
  fi
else
  sections=("$@")
  installable=" ${all_sections[*]} "
  installable=${installable/ base / }
  for s in "${sections[@]}"; do
    if [[ $installable != *" $s "* ]]; then
      echo "install-deps: no section [$s] to install in scripts/debian-packages.txt (there are:${installable% })" >&2
      exit 2
    fi
  done
fi

missing=()
reasons=()
for s in "${sections[@]}"; do
  section_missing=()
  for p in $(section_packages "$s"); do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || section_missing+=("$p")
  done
  if [ ${#section_missing[@]} -gt 0 ]; then
    missing+=("${section_missing[@]}")
    reasons+=("  for $(section_purpose "$s"): ${section_missing[*]}")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${#missing[@]} Debian packages, with what they depend on (the first time only):"
  printf '%s\n' "${reasons[@]}"
  # On a terminal, apt's progress as it goes; in a log, its lines alone.
  if [ -t 1 ]; then
    apt_output=(-o Dpkg::Progress-Fancy=1)
  else
    apt_output=(-q)
  fi
  if [[ " ${missing[*]} " = *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture, for 32-bit Wine (dpkg --add-architecture i386)"
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update "${apt_output[@]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${apt_output[@]}" --no-install-recommends "${missing[@]}"
fi

[ $everything -eq 1 ] || exit 0

if [ $need_node -eq 1 ]; then
  echo "Installing Node.js $MIRROWIN_NODE_PINNED into build/node (the machine's Node.js is older than $MIRROWIN_NODE_MIN)"
  mkdir -p "$root/build/node"
  cp "$root/scripts/node/package.json" "$root/scripts/node/package-lock.json" "$root/build/node/"
  (cd "$root/build/node" && timeout 900 /usr/bin/npm ci --no-audit --no-fund --loglevel=error)
  [ -n "$(mirrowin_node)" ] || { echo "install-deps: the Node.js in build/node does not run" >&2; exit 1; }
fi

# The test locales, written once for the build and this script.
mapfile -t locales_needed < <(grep -oE '^[^#[:space:]]+' "$root/cmake/test-locales.txt")
have_locales=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
regenerate=0
for l in "${locales_needed[@]}"; do
  norm=$(echo "$l" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  if ! grep -qx "$norm" <<<"$have_locales"; then
    as_root sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    regenerate=1
  fi
done
if [ $regenerate -eq 1 ]; then
  as_root locale-gen
fi
