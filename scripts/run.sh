#!/usr/bin/env bash
# The run command: installs what building and running the program needs and
# is missing (the [build] and [run] sections of scripts/debian-packages.txt,
# nothing of the tests'), builds mirrowin.exe as a release builds it and
# starts it under Wine on your display, in a Wine prefix of its own
# (~/.local/share/mirrowin/wineprefix, or MIRROWIN_WINEPREFIX). The program's
# profile, mirrowin.INI, lives in that prefix's C:\windows. Each step says
# what it does, with apt's and the build's progress.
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
  echo "No display here: building mirrowin-cli, which gives the same passwords." >&2
  {
    scripts/install-deps.sh build cli
    echo "Building mirrowin-cli (build/cli-release)"
    cmake --preset cli-release >/dev/null
    cmake --build --preset cli-release -j "$(nproc)" --target mirrowin-cli
  } >&2
  exec build/cli-release/cli/mirrowin-cli "$@"
fi

# Wine reads file names in the locale's character set; in the C locale (no
# LANG, as in a container) that is ASCII, and it keeps 7 bits of each byte.
# C.UTF-8 gives the program the same code page, 1252.
if [ "$(locale charmap 2>/dev/null)" = ANSI_X3.4-1968 ]; then
  export LC_ALL=C.UTF-8
fi
export WINEPREFIX="${MIRROWIN_WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/mirrowin/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
{
  scripts/install-deps.sh build run
  echo "Building mirrowin.exe (build/windows-release)"
  cmake --preset windows-release >/dev/null
  cmake --build --preset windows-release -j "$(nproc)" --target mirrowin
  echo "Preparing the Wine prefix $WINEPREFIX (the first time takes a few seconds)"
  scripts/wine-prefix.sh --desktop
  echo "Starting mirrowin.exe under Wine"
} >&2
exec wine build/windows-release/app/mirrowin.exe
