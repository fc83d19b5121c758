#!/usr/bin/env bash
# packaging/tests/check-install.sh BUILD-DIR
#
# `cmake --install` puts mirrowin-cli, its manual page and its bash
# completion where the system looks for them, under the prefix asked for,
# and nothing else.
set -euo pipefail
# The tools' output is read in their own words, whatever the locale.
export LC_ALL=C

build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for prefix in /usr/local /opt/mirrowin; do
  rm -rf "${root:?}"/*
  DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
  files=$(cd "$root" && find . -type f | LC_ALL=C sort)
  expected=".$prefix/bin/mirrowin-cli
.$prefix/share/bash-completion/completions/mirrowin-cli
.$prefix/share/man/man1/mirrowin-cli.1"
  [ "$files" = "$expected" ] || fail "installed under $prefix:
$files"
  [ -x "$root$prefix/bin/mirrowin-cli" ] || fail "$prefix/bin/mirrowin-cli is not executable"
  "$root$prefix/bin/mirrowin-cli" --version >/dev/null || fail "the installed program does not run"
  grep -q '^\.TH MIRROWIN-CLI 1 ' "$root$prefix/share/man/man1/mirrowin-cli.1" || fail "no manual page header"
  grep -q '^complete -F _mirrowin_cli mirrowin-cli$' "$root$prefix/share/bash-completion/completions/mirrowin-cli" ||
    fail "the completion does not register for mirrowin-cli"
done
echo "installed as expected under /usr/local and /opt/mirrowin"
