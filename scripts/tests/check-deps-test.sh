#!/usr/bin/env bash
# scripts/check-deps.sh: it passes on the project's table and gives a PATH of
# packaged programs alone; it fails, naming the package, on a package that is
# not installed, a program its package does not provide and a [base] package
# that is not part of the base system; and a command outside the packages is
# reported with the package it comes from. The run command's sections alone
# ([build] and [run]) give a PATH without the tests' tools, on which the
# program builds as the run command builds it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

check() { # table-text [section...] -> the check's status; its output in $work/out, $work/err
  printf '%s\n' "$1" >"$work/table"
  MIRROWIN_PACKAGE_TABLE=$work/table MIRROWIN_TOOLS_BIN=$work/bin \
    bash "$root/scripts/check-deps.sh" "${@:2}" >"$work/out" 2>"$work/err"
}

# A program of this machine that no package provides, first on the PATH.
mkdir -p "$work/own"
printf '#!/bin/sh\necho own\n' >"$work/own/mirrowin-own-tool" && chmod +x "$work/own/mirrowin-own-tool"
export PATH=$work/own:$PATH

if MIRROWIN_TOOLS_BIN=$work/bin bash "$root/scripts/check-deps.sh" >"$work/out" 2>"$work/err"; then
  [ "$(cat "$work/out")" = "$work/bin" ] || fail "the check printed '$(cat "$work/out")', not its PATH"
  for program in cmake ctest wasm-ld-14 chromium wine node npm sed; do
    [ -x "$work/bin/$program" ] || fail "the PATH lacks $program"
  done
  [ ! -e "$work/bin/mirrowin-own-tool" ] || fail "the PATH holds a program of no package"
else
  fail "the project's table fails the check: $(cat "$work/err")"
fi

expect_failure() { # description table-text words-of-the-message...
  local what=$1 table=$2
  shift 2
  if check "$table" ${sections:-}; then
    fail "$what: the check passed"
    return
  fi
  for word in "$@"; do
    grep -qF -- "$word" "$work/err" || fail "$what: the message does not name '$word': $(cat "$work/err")"
  done
}
expect_failure "a package not installed" $'[all]\nmirrowin-no-such-package  mirrowin-no-such-program' \
  "package mirrowin-no-such-package is not installed"
expect_failure "a program of another package" $'[all]\ncoreutils  wasm-ld-14' \
  "wasm-ld-14 is not a program of package coreutils" "package lld-14"
expect_failure "a base package that is not base" $'[base]\nlld-14  wasm-ld-14' \
  "package lld-14 is not part of Debian's base system"
sections="build nope" expect_failure "a section the table lacks" $'[build]\ncmake  cmake' \
  "no section [nope]"
sections=run expect_failure "a package not installed, in the section asked for" \
  $'[run]\nmirrowin-no-such-package  -\n[all]\ncmake  cmake' "package mirrowin-no-such-package is not installed"
# A section not asked for is not checked.
check $'[run]\ncmake  cmake\n[all]\nmirrowin-no-such-package  -' run ||
  fail "a package of a section not asked for fails the check: $(cat "$work/err")"

# The run command's sections: what it starts, and nothing of the tests.
if MIRROWIN_TOOLS_BIN=$work/run-bin bash "$root/scripts/check-deps.sh" build run >"$work/out" 2>"$work/err"; then
  for program in cmake make i686-w64-mingw32-g++-win32 i686-w64-mingw32-windres wine wineboot wineserver sed; do
    [ -x "$work/run-bin/$program" ] || fail "the run command's PATH lacks $program"
  done
  for program in clang chromium firefox-esr lintian node wasm-ld-14 Xvfb i686-w64-mingw32-g++-posix g++; do
    [ ! -e "$work/run-bin/$program" ] || fail "the run command's PATH holds $program, a tool of the tests"
  done
  # The program builds as the run command builds it, from those packages alone.
  if ! PATH=$work/run-bin bash -c "cmake --preset windows-release -S '$root' -B '$work/run-build' &&
      cmake --build '$work/run-build' -j 4 --target mirrowin" >"$work/build.log" 2>&1; then
    fail "mirrowin.exe does not build from the run command's packages alone: $(tail -n 20 "$work/build.log")"
  fi
else
  fail "the run command's sections fail the check: $(cat "$work/err")"
fi

# A command the packages of the table do not provide, started by a script
# under that PATH, is reported with its package.
printf '[cli]\ncmake  cmake\n' >"$work/table"
if output=$(MIRROWIN_PACKAGE_TABLE=$work/table MIRROWIN_TOOLS_BIN=$work/bin \
  bash -c ". '$root/scripts/packaged-path.sh' && bash -c 'wasm-ld-14 --version'" 2>&1); then
  fail "a program outside the table's packages ran: $output"
else
  grep -qF "wasm-ld-14: not a program of the packages in scripts/debian-packages.txt" <<<"$output" &&
    grep -qF "of package lld-14" <<<"$output" || fail "the missing command is not reported with its package: $output"
fi

[ $failures -eq 0 ] || exit 1
echo "check-deps: all cases behave"
