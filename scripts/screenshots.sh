#!/usr/bin/env bash
# Takes the README's screenshots of the real program: builds mirrowin.exe,
# starts it under Wine on a private Xvfb display (Wine drawing the window
# captions itself), brings it into the state to show, and writes
# docs/main-dialog.png and docs/about-box.png cut to the windows.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
if ! command -v import >/dev/null || ! command -v convert >/dev/null || ! dpkg-query -W imagemagick >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -q --no-install-recommends imagemagick; else sudo apt-get install -y -q --no-install-recommends imagemagick; fi
fi

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target mirrowin screenshot_driver >/dev/null

work="$PWD/build/screenshots"
mkdir -p "$work/home" "$work/tmp" docs
export WINEPREFIX="$work/wineprefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
export HOME="$work/home" TMPDIR="$work/tmp"

xvfb_pid=
cleanup() {
  local status=$?
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  timeout 20 wineserver -w >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

display_file="$TMPDIR/xvfb-display"
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"

scripts/wine-prefix.sh
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d Y /f >/dev/null 2>&1
# A first run: the profile of an earlier one would change what is shown.
rm -f "$WINEPREFIX/drive_c/windows/mirrowin.INI"

wine build/windows/app/mirrowin.exe </dev/null >/dev/null 2>&1 &

shoot() { # shoot <driver argument> <output>
  local geometry
  geometry=$(timeout 60 wine build/windows/app/screenshot_driver.exe "$1" </dev/null | tr -d '\r')
  [ -n "$geometry" ] || { echo "the program's window did not show" >&2; exit 1; }
  read -r x y w h <<<"$geometry"
  import -window root "$TMPDIR/screen.png"
  convert "$TMPDIR/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$2"
  echo "wrote $2 (${w}x${h})"
}

shoot main docs/main-dialog.png
shoot about docs/about-box.png
