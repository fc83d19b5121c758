#!/usr/bin/env bash
# Takes the documents' screenshots of the real program: builds mirrowin.exe,
# starts it under Wine in a private session (scripts/wine-session.sh: its own
# prefix, Xvfb display and wineserver) with Wine drawing the window captions
# itself, brings it into the state to show, and writes docs/main-dialog.png
# and docs/about-box.png cut to the windows.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --in-session ]; then
  scripts/install-deps.sh >&2
  if ! dpkg-query -W -f='${Status}' imagemagick 2>/dev/null | grep -q "install ok installed"; then
    if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends imagemagick
  fi
  cmake --preset native >/dev/null   # the Windows build compares with it
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$(nproc)" --target mirrowin screenshot_driver >/dev/null
  mkdir -p build/screenshots docs
  exec scripts/wine-session.sh build/screenshots bash scripts/screenshots.sh --in-session
fi

timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d Y /f >/dev/null 2>&1
# A first run: the profile of an earlier one would change what is shown.
rm -f "$WINEPREFIX/drive_c/windows/mirrowin.INI"
wine build/windows/app/mirrowin.exe </dev/null >/dev/null 2>&1 &

shoot() { # shoot <driver argument> <output>
  local geometry x y w h
  geometry=$(timeout 60 wine build/windows/app/screenshot_driver.exe "$1" </dev/null | tr -d '\r')
  [ -n "$geometry" ] || { echo "the program's window did not show" >&2; exit 1; }
  read -r x y w h <<<"$geometry"
  import -window root "$TMPDIR/screen.png"
  convert "$TMPDIR/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$2"
  echo "wrote $2 (${w}x${h})"
}

shoot main docs/main-dialog.png
shoot about docs/about-box.png
