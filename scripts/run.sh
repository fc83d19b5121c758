#!/usr/bin/env bash
# The run command: installs what is missing, builds mirrowin.exe and starts
# it under Wine on your display, in a Wine prefix of its own
# (~/.local/share/mirrowin/wineprefix, or MIRROWIN_WINEPREFIX). The program's
# profile, mirrowin.INI, lives in that prefix's C:\windows.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'MESSAGE'
Mirrowin is a Windows program: it shows a window, and there is no display
here (DISPLAY is not set). Run this from a desktop session, or use the
command-line tool, which gives the same passwords:

    cmake --preset native && cmake --build --preset native --target mirrowin-cli
    build/native/cli/mirrowin-cli --other-info example.com --login alice
    build/native/cli/mirrowin-cli --help
MESSAGE
  exit 1
fi

scripts/install-deps.sh >&2
cmake --preset native >/dev/null   # the Windows build compares with it
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target mirrowin >/dev/null

export WINEPREFIX="${MIRROWIN_WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/mirrowin/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
echo "Preparing the Wine prefix $WINEPREFIX (the first time takes a few seconds)" >&2
scripts/wine-prefix.sh --desktop
exec wine build/windows/app/mirrowin.exe
