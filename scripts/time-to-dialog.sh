#!/usr/bin/env bash
# bash scripts/time-to-dialog.sh [MAX_SECONDS]
#
# Measures the run command as a user meets it: the seconds from the start of
# `bash scripts/run.sh` to the dialog on the screen. It starts a virtual
# display of its own (Xvfb), runs the command there with a new Wine prefix in
# a temporary folder (the user's own prefix is left alone; set
# MIRROWIN_WINEPREFIX to time a run in a prefix made before), waits at most
# MAX_SECONDS (default 1800) for the "Mirrowin" window to be shown, prints
# the time (and that of the command's first line of output), then ends the program, its Wine server and the display. What the
# run command printed is kept in build/time-to-dialog.log. A measurement,
# not a test; it needs Xvfb (package xvfb) and xwininfo (x11-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
max=${1:-1800}
work=$(mktemp -d)
log=build/time-to-dialog.log
mkdir -p build

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
run=
export MIRROWIN_WINEPREFIX=${MIRROWIN_WINEPREFIX:-$work/wineprefix}
end() {
  if [ -n "$run" ]; then
    kill -- -"$run" 2>/dev/null || true
    WINEPREFIX=$MIRROWIN_WINEPREFIX timeout 30 wineserver -k 2>/dev/null || true
  fi
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap end EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "time-to-dialog: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

# A window named "Mirrowin" that is shown (not merely created).
dialog_shown() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Mirrowin"/ { print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}

since_start() { awk -v s="$start" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", now - s }'; }
start=$(date +%s.%N)
first_output=
set -m  # the command in a process group of its own, to end it whole
bash scripts/run.sh >"$log" 2>&1 </dev/null &
run=$!
set +m
while ! dialog_shown; do
  [ -n "$first_output" ] || [ ! -s "$log" ] || first_output=$(since_start)
  if ! kill -0 "$run" 2>/dev/null; then
    echo "time-to-dialog: the run command ended before the dialog was shown (its output: $log)" >&2
    exit 1
  fi
  if [ "$(awk -v elapsed="$(since_start)" -v max="$max" 'BEGIN { print (elapsed > max) }')" = 1 ]; then
    echo "time-to-dialog: no dialog after $max seconds (the run command's output: $log)" >&2
    exit 1
  fi
  sleep 0.2
done
shown=$(since_start)
echo "the dialog was shown $shown s after the run command started (its first line of output after ${first_output:-$shown} s)"
