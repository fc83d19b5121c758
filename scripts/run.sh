#!/usr/bin/env bash
# The run command: installs what is missing, builds mirrowin.exe and starts
# it under Wine on your display, in a Wine prefix of its own
# (~/.local/share/mirrowin/wineprefix, or MIRROWIN_WINEPREFIX). The program's
# profile, mirrowin.INI, lives in that prefix's C:\windows.
#
# Without a display (DISPLAY not set) but on a terminal, it builds
# mirrowin-cli instead and runs it with the arguments given, which gives the
# same passwords: bash scripts/run.sh --other-info example.com --login alice
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  if [ ! -t 0 ] && [ ! -t 1 ]; then
    cat >&2 <<'MESSAGE'
Mirrowin is a Windows program: it shows a window, but there is no display
here (DISPLAY is not set) and no terminal to run the command-line tool on in
its place. Run this from a desktop session or a terminal, or build and use
the command-line tool, mirrowin-cli, which gives the same passwords:

    cmake --preset cli-release && cmake --build --preset cli-release --target mirrowin-cli
    build/cli-release/cli/mirrowin-cli --other-info example.com --login alice
    build/cli-release/cli/mirrowin-cli --help
MESSAGE
    exit 1
  fi
  echo "No display here: building mirrowin-cli, which gives the same passwords (the first time takes a minute)." >&2
  log=build/cli-release.log
  mkdir -p build
  if ! { scripts/install-deps.sh --cli &&
    cmake --preset cli-release &&
    cmake --build --preset cli-release -j "$(nproc)" --target mirrowin-cli; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "Building mirrowin-cli failed (the log above is in $log)." >&2
    exit 1
  fi
  exec build/cli-release/cli/mirrowin-cli "$@"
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
