#!/usr/bin/env bash
# scripts/wine-session.sh <build-dir> <command> [args...]
#
# Runs a command inside a private Wine session for the Windows build: a
# 32-bit prefix inside the build tree (prepared once: fonts copied, crash
# dialog off, windows unmanaged), a private Xvfb display and one persistent
# wineserver. HOME and TMPDIR point into the build tree, so nothing lands in
# the user's home. The source tree is drive M: of the prefix, so that
# programs under test name their files in ASCII (M:\build\windows\...)
# wherever the tree lies: an ANSI program cannot name a character that its
# code page lacks, and a path with one would fail in some test locale. Every
# process started here is ended on the way out.
set -euo pipefail

build=$(realpath "$1")
shift
tree=$(realpath "$(dirname "$0")/..")

# The session's own locale, whatever the caller's (a container often has
# none): Wine reads Linux file names in the locale's character set, and in a
# locale without one it keeps only 7 bits of each byte (/proc/<U+0F00> comes
# back as Z:\proc\`<); it also takes the ANSI code page of the programs from
# the locale. C.UTF-8 is in every glibc: UTF-8 names, code page 1252. A test
# that runs in another code page sets LC_ALL for itself.
while read -r variable; do
  unset "$variable"
done < <(compgen -e | grep -E '^(LC_[A-Z_]+|LANGUAGE)$')
export LANG=C.UTF-8

export WINEPREFIX="$build/wineprefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
export HOME="$build/home"
export TMPDIR="$build/tmp"
mkdir -p "$HOME" "$TMPDIR"

xvfb_pid=
cleanup() {
  local status=$?
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  timeout 20 wineserver -w >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display of our own: tests never draw on the user's desktop.
display_file="$TMPDIR/xvfb-display"
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"

"$(dirname "$0")/wine-prefix.sh"
ln -sfn "$tree" "$WINEPREFIX/dosdevices/m:"

# One server for the whole session; start Wine's own services now, outside
# ctest, so they do not inherit its output pipe.
wineserver -p
timeout 60 wine cmd /c exit >/dev/null 2>&1 || true

# Wine ends its desktop process soon after the last program with windows has
# exited, and starting it again costs each test program about a second. The
# keeper (a program of the Windows build) starts it here, outside ctest (so it
# does not inherit ctest's output pipe), and holds it for the whole session;
# stopping the server on the way out ends it.
keeper="$build/testing/wine_desktop_keeper.exe"
if [ -f "$keeper" ]; then
  ready="$TMPDIR/desktop-keeper-ready"
  rm -f "$ready"
  wine "$keeper" "$(winepath -w "$ready")" </dev/null >/dev/null 2>&1 &
  for _ in $(seq 100); do
    [ -e "$ready" ] && break
    sleep 0.1
  done
  [ -e "$ready" ] || echo "wine-session: the desktop keeper did not start; tests run slower" >&2
fi

"$@"
